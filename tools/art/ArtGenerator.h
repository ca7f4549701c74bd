#pragma once

#include "gui/Artwork.h"

/** Draws every picture of the art table at its size and frame layout and
    writes it under its file name. Deterministic: the same code always writes
    the same bytes. */
class ArtGenerator
{
public:
    /** Draws the picture of one role. */
    static juce::Image draw (const Gui::Artwork::Entry& entry);

    /** Draws every picture into the folder; returns the number written, or
        -1 when a file could not be written. */
    static int writeAll (const juce::File& folder);

private:
    static void drawFilmStrip (juce::Graphics& g, const Gui::Artwork::Entry& entry);
    static void drawFrame (juce::Graphics& g, Gui::Artwork::Role role, juce::Rectangle<float> area, double p);
    static void drawTwoState (juce::Graphics& g, const Gui::Artwork::Entry& entry);
    static void drawPicture (juce::Graphics& g, const Gui::Artwork::Entry& entry);
};
