#pragma once

#include <juce_graphics/juce_graphics.h>

/** Draws the large pictures: the editor's background with its legends, the
    racks' backgrounds and the rack frame. Coordinates are the editor's and
    the racks' own design units, scaled to the picture. */
class PanelPainter
{
public:
    /** The editor background, drawn over a 1066 by 528 design grid. */
    static void paintEditor (juce::Graphics& g, juce::Rectangle<float> area);

    /** A legend printed on a rack: its text, centred in a box of the rack's design grid. */
    struct Legend
    {
        juce::String text;
        juce::Rectangle<float> box;
    };

    /** A rack background with its name in the header and its controls'
        legends, over a 210 by 400 design grid. */
    static void paintRack (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, juce::Colour accent,
                           const std::vector<Legend>& legends);

    /** The rack's outline alone. */
    static void paintRackFrame (juce::Graphics& g, juce::Rectangle<float> area);

private:
    static void paintGrain (juce::Graphics& g, juce::Rectangle<float> area, int seed);
    static void paintScrew (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void paintLegend (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height,
                             juce::Colour colour);
    static void paintGroup (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& caption, float scale);
};
