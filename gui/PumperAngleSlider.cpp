#include "PumperAngleSlider.h"

#include "TwoThumbLayout.h"

namespace Gui
{
PumperAngleSlider::PumperAngleSliderLookAndFeel::PumperAngleSliderLookAndFeel()
    : bar (Artwork::image (Artwork::Role::angleBar)),
      thumb (Artwork::image (Artwork::Role::angleThumb))
{
}

void PumperAngleSlider::PumperAngleSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width,
                                                                         int height, float sliderPos, float minPos,
                                                                         float maxPos, juce::Slider::SliderStyle style,
                                                                         juce::Slider& slider)
{
    const auto h = (float) height;
    const auto barHeight = (float) Artwork::entry (Artwork::Role::angleBar).height;
    TwoThumbLayout::drawStretched (g, bar, { minPos - 0.36f * h, (float) -(height / 5), maxPos - minPos + 0.72f * h, barHeight });
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minPos, maxPos, style, slider);
}

void PumperAngleSlider::PumperAngleSliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int height,
                                                                              float, float minPos, float maxPos,
                                                                              juce::Slider::SliderStyle, juce::Slider&)
{
    const auto h = (float) height;
    TwoThumbLayout::drawStretched (g, thumb, { minPos - 0.5f * h, -4.0f, h - 2.0f, h + 2.0f });
    TwoThumbLayout::drawStretched (g, thumb, { maxPos - 0.4f * h, -4.0f, h - 2.0f, h + 2.0f });
}

juce::Slider::SliderLayout PumperAngleSlider::PumperAngleSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return TwoThumbLayout::horizontalTravel (slider);
}

PumperAngleSlider::PumperAngleSlider (juce::AudioProcessorValueTreeState& stateToUse, juce::Range<double> range)
    : popup (*this, NumberPopup::Layout::minimumToMaximum),
      state (stateToUse)
{
    setSliderStyle (juce::Slider::TwoValueHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 10, 10);
    setRange (range, 0.0);
    setLookAndFeel (&lookAndFeel);
    setSliderSnapsToMousePosition (false);
}

PumperAngleSlider::~PumperAngleSlider()
{
    setLookAndFeel (nullptr);
}

void PumperAngleSlider::setParams (const juce::String& lowId, const juce::String& highId)
{
    binding.bind (state, lowId, highId);
}

void PumperAngleSlider::mouseEnter (const juce::MouseEvent&)
{
    popup.show();
}

void PumperAngleSlider::mouseExit (const juce::MouseEvent&)
{
    popup.hide();
}
} // namespace Gui
