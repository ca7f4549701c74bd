#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The save dialog's look: warm brown and dark olive colours, and button
    texts in the embedded typeface at 55 % of the button's height.

    (The editor's own look is Gui::BaseLookAndFeel; this one belongs to the
    save dialog only.)

    Threading: message thread only.
*/
class BaseLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** [message thread; allocates the typeface] */
    BaseLookAndFeel();

    /** [message thread] */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    static ColourScheme colourScheme();

    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseLookAndFeel)
};
