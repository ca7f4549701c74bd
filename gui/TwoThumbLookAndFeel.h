#pragma once

#include "Artwork.h"

namespace Gui
{
/** The look of a two-thumb slider: a bar picture stretched over the span
    between the thumbs, then the minimum thumb and the maximum thumb over it.
    Each kind gives its pictures and its shape: where the bar and the thumbs
    go and where the thumbs travel.

    Threading: message thread only.
*/
class TwoThumbLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Where a kind draws and how its thumbs travel. */
    struct Shape
    {
        /** The bar's area for thumbs at these positions. */
        juce::Rectangle<float> (*barArea) (int width, int height, float minPos, float maxPos);

        /** A thumb's area at its position. */
        juce::Rectangle<float> (*thumbArea) (int height, float position, bool isMaximum);

        /** The thumb travel; no text box. */
        juce::Slider::SliderLayout (*travel) (const juce::Slider& slider);
    };

    /** Loads both pictures through the image cache. [message thread; may allocate] */
    TwoThumbLookAndFeel (Artwork::Role barRole, Artwork::Role thumbRole, Shape shape);

    /** The bar, then the thumbs. [message thread] */
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;

    /** The minimum thumb, then the maximum thumb over it. [message thread] */
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                juce::Slider&) override;

    /** The kind's thumb travel. [message thread] */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    /** A horizontal slider's thumb: h - 2 wide and h + 2 high from the top
        given, its left 0.5 h (minimum) or 0.4 h (maximum) before its position. */
    static juce::Rectangle<float> horizontalThumb (int height, float position, bool isMaximum, float top);

    /** The horizontal thumb travel: (0, 0, W, H) trimmed on the right by the
        whole part of 0.6 H, then on the left by the whole part of 0.5 H;
        no text box. [message thread] */
    static juce::Slider::SliderLayout horizontalTravel (const juce::Slider& slider);

private:
    static void drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area);

    juce::Image bar, thumb;
    Shape shape;
};
} // namespace Gui
