#pragma once

#include <juce_graphics/juce_graphics.h>

/** Draws one frame of a knob strip: a turned body with a pointer, a tick
    scale and a lamp-coloured arc that shows the value. */
class KnobPainter
{
public:
    struct Style
    {
        juce::Colour accent;
        bool fromCentre = false;   ///< the arc grows from the top centre both ways
        bool showsReadoutBar = false; ///< a frame taller than wide also gets a small level bar under the knob
        bool plain = false;        ///< no scale and no shading: for strips no control shows, to keep them small
    };

    /** Paints the knob standing for fraction p (0 to 1) into the area. */
    static void paint (juce::Graphics& g, juce::Rectangle<float> area, double p, const Style& style);

private:
    static void paintScale (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void paintArc (juce::Graphics& g, juce::Point<float> centre, float radius, double p, const Style& style);
    static void paintBody (juce::Graphics& g, juce::Point<float> centre, float radius, double p);
    static void paintPointer (juce::Graphics& g, juce::Point<float> centre, float radius, double p);
    static void paintReadoutBar (juce::Graphics& g, juce::Rectangle<float> area, double p, juce::Colour accent);
};
