/*
 * Builds the save dialog's look from a fixed colour scheme handed to LookAndFeel_V4, overrides the
 * slider thumb and text button colours, and sizes the embedded typeface for button texts.
 */
#include "presets/BaseLookAndFeel.h"

#include "gui/Artwork.h"

BaseLookAndFeel::BaseLookAndFeel()
    : juce::LookAndFeel_V4 (colourScheme()),
      font (Gui::Artwork::createTypeface())
{
    setColour (juce::Slider::thumbColourId, juce::Colours::black);
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff26231a));
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff625841));
    setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    setColour (juce::TextButton::textColourOffId, juce::Colours::whitesmoke);
}

juce::Font BaseLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A 40-pixel button gets text 22 pixels high.
    return font.withHeight ((float) buttonHeight * 0.55f);
}

juce::LookAndFeel_V4::ColourScheme BaseLookAndFeel::colourScheme()
{
    // The nine colours fill the scheme's slots in order; the first is brown at alpha 0xbf, about
    // three-quarters opaque.
    return { juce::Colours::brown.withAlpha ((juce::uint8) 0xbf),
             juce::Colour (0xe626231a),
             juce::Colour (0xff2b261a),
             juce::Colours::whitesmoke,
             juce::Colours::whitesmoke,
             juce::Colours::grey,
             juce::Colours::white,
             juce::Colour (0xff2b261a),
             juce::Colours::white };
}
