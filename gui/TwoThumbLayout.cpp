/*
 * Gives two-thumb sliders a horizontal travel inset in proportion to their height, and draws a
 * picture stretched over an area.
 */
#include "TwoThumbLayout.h"

namespace Gui
{
juce::Slider::SliderLayout TwoThumbLayout::horizontalTravel (const juce::Slider& slider)
{
    const auto h = slider.getHeight();
    auto travel = slider.getLocalBounds();
    // For example, a slider 200 wide and 20 high gives a width of 200 − 12 = 188, then loses 10 on
    // the left, so the travel runs from x 10 to x 188. The jmax and jmin keep the width at zero or
    // above for a narrow slider.
    travel.setWidth (juce::jmax (travel.getWidth() - (int) (0.6 * h), 0));
    travel.removeFromLeft (juce::jmin ((int) (0.5 * h), travel.getWidth()));

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = travel;
    return layout;
}

void TwoThumbLayout::drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    if (picture.isValid())
        g.drawImage (picture, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace Gui
