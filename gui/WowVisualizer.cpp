/*
 * Computes the wow picture's wave with static functions and paints it: stripFor sizes the drawing
 * area, offsetAt gives each column's height, wavePath joins the columns, and advanced moves the
 * scroll phase. The two private overrides serve AnimatedPicture: motionAfterTick gives the phase
 * one tick on, and areaDrawn bounds the wave for the current settings and motion, using the same
 * offsets that paint uses.
 */
#include "WowVisualizer.h"

#include "Backdrop.h"

#include <cmath>

namespace Gui
{
bool WowSettings::operator== (const WowSettings& other) const
{
    return isActive == other.isActive && drift == other.drift && variance == other.variance && rate == other.rate
           && depth == other.depth;
}

WowVisualizer::Strip WowVisualizer::stripFor (int componentWidth, int componentHeight)
{
    Strip strip;
    // A 160 by 70 component gives W 150, H 60 and middle 35; a component smaller than 10 gives 0
    // and middle 5.
    strip.width = juce::jmax (componentWidth - 10, 0);
    strip.height = juce::jmax (componentHeight - 10, 0);
    strip.middle = strip.height / 2 + 5;
    return strip;
}

float WowVisualizer::offsetAt (int i, Strip strip, const Settings& s, float phase)
{
    const auto w = (float) strip.width;
    const auto halfWidth = 0.5f * w;

    // A triangle: rising from the left edge to 1 in the middle, falling again.
    const auto envelope = i < strip.width / 2 ? (float) i / halfWidth : (w - (float) i) / halfWidth;
    // Depth plus variance's share of what depth leaves: depth 0.5 and variance 0.4 give 0.7 of H
    // at the envelope's peak.
    const auto amplitude = (s.depth + (1.0f - s.depth) * s.variance) * envelope * (float) strip.height;
    const auto cycles = 8.0f * s.rate;

    // Half the amplitude each way, so the wave spans the whole amplitude; each third of a phase
    // unit shifts the wave by one column.
    return 0.5f * amplitude * std::sin (juce::MathConstants<float>::twoPi * cycles * (3.0f * phase + (float) i) / w);
}

juce::Path WowVisualizer::wavePath (Strip strip, const Settings& s, float phase)
{
    juce::Path path;
    path.startNewSubPath (0.0f, (float) strip.middle);

    // A strip narrower than 2 gives only the start point.
    if (strip.width >= 2)
        for (int i = 1; i < strip.width; ++i)
            path.lineTo ((float) (i + 5), (float) strip.middle + offsetAt (i, strip, s, phase));

    return path;
}

float WowVisualizer::advanced (float phase, float drift)
{
    phase += drift;
    // The phase is reset rather than wrapped: 9.98 plus a drift of 0.06 gives 0, not 0.04.
    return phase >= 10.0f ? 0.0f : phase;
}

juce::Rectangle<int> WowVisualizer::areaDrawn() const
{
    // With nothing painted, the area is empty.
    if (! settings.isActive)
        return {};

    const auto strip = stripFor (getWidth(), getHeight());
    float reach = 0.0f;

    // Every column is checked, since the tallest offset depends on rate, phase and the envelope
    // together.
    for (int i = 1; i < strip.width; ++i)
        reach = juce::jmax (reach, std::abs (offsetAt (i, strip, settings, motion)));

    // A mitred corner reaches at most three half-widths past the line, and
    // smoothing a pixel more.
    const auto margin = 3.0f * lineWidth / 2.0f + 1.0f;
    // With a line width of 5 the margin is 8.5, so a reach of 20 around middle 35 covers y from
    // 6.5 to 63.5 before rounding outwards.
    return juce::Rectangle<float> (0.0f, (float) strip.middle - reach, (float) strip.width + 5.0f, 2.0f * reach)
        .expanded (margin)
        .getSmallestIntegerContainer();
}

float WowVisualizer::motionAfterTick() const
{
    return advanced (motion, settings.drift);
}

void WowVisualizer::paint (juce::Graphics& g)
{
    // The backdrop is painted first, so the parent's picture shows even when the unit is bypassed.
    Backdrop::paintParentBehind (*this, g);

    if (! settings.isActive)
        return;

    g.setColour (juce::Colour (lineColour));
    g.strokePath (wavePath (stripFor (getWidth(), getHeight()), settings, motion),
                  juce::PathStrokeType (lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace Gui
