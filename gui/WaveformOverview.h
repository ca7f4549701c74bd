#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace Gui
{
/** The sampler rack's overview of the loaded sample: channel 0 of the file's
    thumbnail, drawn over the whole component.

    The thumbnail is computed by JUCE's thumbnail cache on its own background
    thread; the overview repaints itself, and only itself, when the thumbnail
    says it has more to show.

    Threading: message thread only (the thumbnail's change messages arrive there).
*/
class WaveformOverview : public juce::Component,
                         private juce::ChangeListener
{
public:
    /** [message thread; allocates] */
    WaveformOverview();

    /** Stops listening to the thumbnail. [message thread] */
    ~WaveformOverview() override;

    /** Shows the file's waveform; the same file again changes nothing.
        [message thread; allocates] */
    void setSource (const juce::File& file);

    /** Shows nothing. [message thread] */
    void clear();

    /** The file shown, or none. [message thread] */
    const juce::File& getSource() const noexcept { return source; }

    /** The thumbnail, for its length and channel count. [message thread] */
    const juce::AudioThumbnail& getThumbnail() const noexcept { return thumbnail; }

    /** Draws channel 0 over the whole length, when there is one. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The waveform colour. */
    static constexpr juce::uint32 waveColour = 0xffc1f6ff;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::AudioFormatManager formatManager;
    juce::AudioThumbnailCache thumbnailCache { 20 };
    juce::AudioThumbnail thumbnail { 16, formatManager, thumbnailCache };
    juce::File source;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformOverview)
};
} // namespace Gui
