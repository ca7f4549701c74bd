#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The bit crusher rack's two large numbers: the bit depth and the sample
    rate the divider leaves of 44100 Hz.

    Its owner hands it the controls' values whenever they move; it repaints
    itself, and only itself, when a text changes.

    Threading: message thread only.
*/
class CrusherReadouts : public juce::Component
{
public:
    /** The bit depth as a whole number: 18 shows "18". [any thread; allocates] */
    static juce::String bitDepthText (double bits);

    /** The divider's fraction of 44100 Hz, to the nearest hertz: 0.5 shows
        "22050", 0.01 shows "441". [any thread; allocates] */
    static juce::String sampleRateText (double fraction);

    /** The readouts' areas in the rack. */
    static constexpr int rackX = 28, rackY = 54, rackWidth = 158, rackHeight = 60;

    /** [message thread] */
    CrusherReadouts();

    /** Shows the values; repaints when a text changed. [message thread; allocates] */
    void setValues (double bits, double sampleRateFraction);

    /** The two texts shown, the bit depth first. [message thread] */
    juce::StringArray textsShown() const { return { bitText, rateText }; }

    /** Draws both numbers; changes nothing. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The numbers' colour. */
    static constexpr juce::uint32 textColour = 0xffffefc1;

private:
    juce::String bitText, rateText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrusherReadouts)
};
} // namespace Gui
