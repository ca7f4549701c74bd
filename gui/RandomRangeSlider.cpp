#include "RandomRangeSlider.h"

#include "TwoThumbLayout.h"

namespace Gui
{
RandomRangeSlider::RandomRangeSliderLookAndFeel::RandomRangeSliderLookAndFeel()
    : bar (Artwork::image (Artwork::Role::rangeBar)),
      thumb (Artwork::image (Artwork::Role::rangeThumb))
{
}

void RandomRangeSlider::RandomRangeSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width,
                                                                         int height, float sliderPos, float minPos,
                                                                         float maxPos, juce::Slider::SliderStyle style,
                                                                         juce::Slider& slider)
{
    const auto h2 = height / 2;
    const auto h5 = height / 5;
    TwoThumbLayout::drawStretched (g, bar, { minPos - (float) h2, (float) -h5, maxPos - minPos + (float) h2, (float) h2 });
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minPos, maxPos, style, slider);
}

void RandomRangeSlider::RandomRangeSliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int height,
                                                                              float, float minPos, float maxPos,
                                                                              juce::Slider::SliderStyle, juce::Slider&)
{
    const auto h = (float) height;
    TwoThumbLayout::drawStretched (g, thumb, { minPos - 0.5f * h, 0.0f, h - 2.0f, h + 2.0f });
    TwoThumbLayout::drawStretched (g, thumb, { maxPos - 0.4f * h, 0.0f, h - 2.0f, h + 2.0f });
}

juce::Slider::SliderLayout RandomRangeSlider::RandomRangeSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return TwoThumbLayout::horizontalTravel (slider);
}

RandomRangeSlider::RandomRangeSlider (juce::AudioProcessorValueTreeState& stateToUse, juce::Range<double> range)
    : state (stateToUse)
{
    setSliderStyle (juce::Slider::TwoValueHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 10, 10);
    setRange (range, 0.01);
    setSliderSnapsToMousePosition (false);
    setLookAndFeel (&lookAndFeel);
}

RandomRangeSlider::~RandomRangeSlider()
{
    setLookAndFeel (nullptr);
}

void RandomRangeSlider::setParams (const juce::String& lowId, const juce::String& highId)
{
    binding.bind (state, lowId, highId);
}
} // namespace Gui
