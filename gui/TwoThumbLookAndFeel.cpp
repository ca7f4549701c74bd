/*
 * Draws two-thumb sliders from two pictures loaded once, leaving all geometry to the Shape's three
 * function pointers. drawLinearSlider paints the bar, then calls drawLinearSliderThumb, so both
 * thumbs cover it. horizontalThumb and horizontalTravel are ready-made geometry that a kind can
 * put into its Shape.
 */
#include "TwoThumbLookAndFeel.h"

namespace Gui
{
// A picture that is not valid is kept as it is; drawStretched skips it at every draw.
TwoThumbLookAndFeel::TwoThumbLookAndFeel (Artwork::Role barRole, Artwork::Role thumbRole, Shape shapeToUse)
    : bar (Artwork::image (barRole)),
      thumb (Artwork::image (thumbRole)),
      shape (shapeToUse)
{
}

void TwoThumbLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float minPos, float maxPos, juce::Slider::SliderStyle style,
                                            juce::Slider& slider)
{
    // The bar's area comes from the size and the two thumb positions only; x and y are not passed
    // to it.
    drawStretched (g, bar, shape.barArea (width, height, minPos, maxPos));
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minPos, maxPos, style, slider);
}

void TwoThumbLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int height, float, float minPos,
                                                 float maxPos, juce::Slider::SliderStyle, juce::Slider&)
{
    // The maximum thumb is drawn second so it covers the minimum thumb where they overlap;
    // sliderPos is not used.
    drawStretched (g, thumb, shape.thumbArea (height, minPos, false));
    drawStretched (g, thumb, shape.thumbArea (height, maxPos, true));
}

juce::Slider::SliderLayout TwoThumbLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return shape.travel (slider);
}

juce::Rectangle<float> TwoThumbLookAndFeel::horizontalThumb (int height, float position, bool isMaximum, float top)
{
    const auto h = (float) height;
    // Height 20 at position 100 gives an 18 by 22 thumb whose left edge is at 92 for the maximum
    // and 90 for the minimum.
    return { position - (isMaximum ? 0.4f : 0.5f) * h, top, h - 2.0f, h + 2.0f };
}

juce::Slider::SliderLayout TwoThumbLookAndFeel::horizontalTravel (const juce::Slider& slider)
{
    const auto h = slider.getHeight();
    auto travel = slider.getLocalBounds();
    // A 200 by 20 slider loses 12 on the right, then 10 on the left, giving x 10 and width 178;
    // the jmax and jmin keep a narrow slider's width at 0 or more.
    travel.setWidth (juce::jmax (travel.getWidth() - (int) (0.6 * h), 0));
    travel.removeFromLeft (juce::jmin ((int) (0.5 * h), travel.getWidth()));

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = travel;
    return layout;
}

void TwoThumbLookAndFeel::drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    if (picture.isValid())
        g.drawImage (picture, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace Gui
