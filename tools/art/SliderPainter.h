#pragma once

#include <juce_graphics/juce_graphics.h>

/** Draws the linear controls: fader frames, the level meter's frames, and the
    bars and thumbs of the two-thumb sliders. */
class SliderPainter
{
public:
    /** A horizontal fader standing for fraction p. */
    static void paintHorizontalFader (juce::Graphics& g, juce::Rectangle<float> area, double p);

    /** A vertical fader standing for fraction p, the minimum at the bottom. */
    static void paintVerticalFader (juce::Graphics& g, juce::Rectangle<float> area, double p);

    /** A segmented level bar with the lit fraction p of its lamps. */
    static void paintMeter (juce::Graphics& g, juce::Rectangle<float> area, double p);

    /** A band stretched between two thumbs: a translucent lamp glow with edges. */
    static void paintSpanBar (juce::Graphics& g, juce::Rectangle<float> area, bool vertical);

    /** A thumb: a cream cap with a notch pointing at its position. */
    static void paintThumb (juce::Graphics& g, juce::Rectangle<float> area, bool pointsDown);

private:
    static void paintFaderCap (juce::Graphics& g, juce::Rectangle<float> cap, bool vertical);
};
