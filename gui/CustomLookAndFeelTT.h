#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's tooltip look: white 12-point text on black, centred, cut
    with an ellipsis when it does not fit.

    The text is set in the plug-in's embedded typeface, which every system
    has; a face looked up by family name draws nothing where it is missing.

    Threading: message thread only.
*/
class CustomLookAndFeelTT : public juce::LookAndFeel_V4
{
public:
    /** [message thread; allocates the typeface] */
    CustomLookAndFeelTT();

    /** [message thread] */
    ~CustomLookAndFeelTT() override;

    /** [message thread] */
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

private:
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelTT)
};
