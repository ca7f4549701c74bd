/*
 * Shows the envelope as a white polyline, one ring value per pixel column, newest at the right.
 * resized sizes both buffers to the width. Each frame-clock tick reads into latest, and only when
 * the read differs does it rebuild the path and repaint. paint just strokes the prebuilt path.
 */
#include "DynamicDisplay.h"

namespace Gui
{
DynamicDisplay::DynamicDisplay (SingleFifo& ring) : fifo (ring)
{
    setInterceptsMouseClicks (false, false);
}

DynamicDisplay::~DynamicDisplay() = default;

void DynamicDisplay::buildLine (juce::Path& path, const std::vector<float>& points, float height)
{
    path.clear();

    const auto n = points.size();
    if (n == 0)
        return;

    // Height 40: value 1 lies at y 4 and value 0.5 at y 24.
    auto yFor = [height] (float value) { return (1.1f - value) * height; };

    path.startNewSubPath (0.0f, yFor (points[n - 1]));

    for (std::size_t i = 1; i <= n; ++i)
        path.lineTo ((float) i, yFor (points[n - i]));
}

void DynamicDisplay::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.strokePath (path, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void DynamicDisplay::resized()
{
    height = getHeight();

    const auto columns = (std::size_t) juce::jmax (0, getWidth());
    points.assign (columns, 0.0f);
    latest.assign (columns, 0.0f);
    path.preallocateSpace ((int) columns * 3 + 3);
    buildLine (path, points, (float) height);
}

void DynamicDisplay::timerCallback()
{
    if (latest.empty())
        return;

    fifo.readAveraged (latest.data(), (int) latest.size());

    // A read skipped while the audio thread held the ring leaves the points as they were.
    if (latest == points)
        return;

    points.swap (latest);
    // Restores latest to equal points, so a skipped read compares equal.
    latest = points;
    buildLine (path, points, (float) height);
    repaint();
}
} // namespace Gui
