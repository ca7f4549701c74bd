/*
 * Shows a sample file's waveform through an AudioThumbnail that is fed by a FileInputSource and
 * repaints on each change message from the thumbnail.
 */
#include "WaveformOverview.h"

namespace Gui
{
WaveformOverview::WaveformOverview()
{
    formatManager.registerBasicFormats();
    // The thumbnail broadcasts as its background reading progresses; each message repaints the
    // component.
    thumbnail.addChangeListener (this);
    setInterceptsMouseClicks (false, false);
}

WaveformOverview::~WaveformOverview()
{
    thumbnail.removeChangeListener (this);
}

void WaveformOverview::setSource (const juce::File& file)
{
    // The same file returns early, so the thumbnail is not restarted.
    if (file == source)
        return;

    source = file;
    // A path that is not an existing file gives a null source, which empties the thumbnail.
    thumbnail.setSource (file.existsAsFile() ? new juce::FileInputSource (file) : nullptr);
    repaint();
}

void WaveformOverview::clear()
{
    setSource ({});
}

void WaveformOverview::paint (juce::Graphics& g)
{
    const auto length = thumbnail.getTotalLength();
    // An empty or channel-less thumbnail draws nothing.
    if (length <= 0.0 || thumbnail.getNumChannels() == 0)
        return;

    g.setColour (juce::Colour (waveColour));
    thumbnail.drawChannel (g, getLocalBounds(), 0.0, length, 0, 1.0f);
}

void WaveformOverview::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}
} // namespace Gui
