/*
 * Turns the bit depth and the divider's fraction into whole-number texts and draws them 32 pixels
 * high in two fixed areas. setValues compares the new texts with those shown and repaints only
 * when one changed.
 */
#include "CrusherReadouts.h"

namespace Gui
{
namespace
{
constexpr double fullSampleRate = 44100.0;

// In the readouts' own coordinates: the rack's 28, 54, 35, 60 and 75, 54, 111, 60.
const juce::Rectangle<int> bitArea { 0, 0, 35, 60 };
// The rate area starts at 47, the rack's 75 less the readouts' offset of 28.
const juce::Rectangle<int> rateArea { 47, 0, 111, 60 };
} // namespace

juce::String CrusherReadouts::bitDepthText (double bits)
{
    // roundToInt rounds to the nearest whole number: 7.6 shows "8".
    return juce::String (juce::roundToInt (bits));
}

juce::String CrusherReadouts::sampleRateText (double fraction)
{
    // The parameter holds single-precision values: 0.01 arrives as 0.0099999998.
    return juce::String (juce::roundToInt (fraction * fullSampleRate));
}

CrusherReadouts::CrusherReadouts()
{
    // Clicks pass through to the controls under the numbers.
    setInterceptsMouseClicks (false, false);
}

void CrusherReadouts::setValues (double bits, double sampleRateFraction)
{
    auto newBitText = bitDepthText (bits);
    auto newRateText = sampleRateText (sampleRateFraction);

    // Comparing texts, not values, means a move that leaves the rounded numbers alone costs no
    // repaint.
    if (newBitText == bitText && newRateText == rateText)
        return;

    bitText = std::move (newBitText);
    rateText = std::move (newRateText);
    repaint();
}

void CrusherReadouts::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (textColour));
    g.setFont (g.getCurrentFont().withHeight (32.0f));
    g.drawFittedText (bitText, bitArea, juce::Justification::centred, 1, 0.0f);
    g.drawFittedText (rateText, rateArea, juce::Justification::centred, 1, 0.0f);
}
} // namespace Gui
