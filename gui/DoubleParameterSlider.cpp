#include "DoubleParameterSlider.h"

#include "TwoThumbLayout.h"

namespace Gui
{
namespace
{
    constexpr int thumbSize = 23;
}

DoubleParameterSlider::HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel()
    : bar (Artwork::image (Artwork::Role::bandBar)),
      thumb (Artwork::image (Artwork::Role::bandThumb))
{
}

void DoubleParameterSlider::HorizontalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width,
                                                                            int height, float sliderPos, float minPos,
                                                                            float maxPos, juce::Slider::SliderStyle style,
                                                                            juce::Slider& slider)
{
    TwoThumbLayout::drawStretched (g, bar, { 0.0f, maxPos + 10.0f, (float) width, minPos - maxPos });
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minPos, maxPos, style, slider);
}

void DoubleParameterSlider::HorizontalSliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int,
                                                                                 float, float minPos, float maxPos,
                                                                                 juce::Slider::SliderStyle, juce::Slider&)
{
    TwoThumbLayout::drawStretched (g, thumb, { 3.0f, minPos, (float) thumbSize, (float) thumbSize });
    TwoThumbLayout::drawStretched (g, thumb, { 3.0f, maxPos, (float) thumbSize, (float) thumbSize });
}

juce::Slider::SliderLayout DoubleParameterSlider::HorizontalSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, slider.getWidth(), juce::jmax (0, slider.getHeight() - thumbSize) };
    return layout;
}

DoubleParameterSlider::DoubleParameterSlider (juce::AudioProcessorValueTreeState& stateToUse, Type,
                                              juce::Range<double> range)
    : popup (*this, NumberPopup::Layout::maximumOverMinimum),
      state (stateToUse)
{
    setSliderStyle (juce::Slider::TwoValueVertical);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 10, 10);
    setRange (range, 0.0);
    setSkewFactor ((double) 0.4f, false);
    setLookAndFeel (&lookAndFeel);
    setSliderSnapsToMousePosition (false);
}

DoubleParameterSlider::~DoubleParameterSlider()
{
    setLookAndFeel (nullptr);
}

void DoubleParameterSlider::setParams (const juce::String& lowId, const juce::String& highId)
{
    binding.bind (state, lowId, highId);
}

void DoubleParameterSlider::mouseEnter (const juce::MouseEvent&)
{
    popup.show();
}

void DoubleParameterSlider::mouseExit (const juce::MouseEvent&)
{
    popup.hide();
}
} // namespace Gui
