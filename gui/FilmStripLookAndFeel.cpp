#include "FilmStripLookAndFeel.h"

namespace Gui
{
FilmStripLookAndFeel::FilmStripLookAndFeel (std::optional<Artwork::Role> role)
{
    if (! role.has_value())
        return;

    strip = Artwork::image (*role);
    numFrames = Artwork::entry (*role).numFrames;
    rule = Artwork::entry (*role).rule;
}

int FilmStripLookAndFeel::frameFor (const juce::Slider& slider) const
{
    if (! strip.isValid())
        return -1;

    return FilmStrip::frameFor (rule, FilmStrip::fractionOf (slider), numFrames);
}

void FilmStripLookAndFeel::drawFrame (juce::Graphics& g, const juce::Slider& slider, juce::Rectangle<int> area) const
{
    FilmStrip::drawFrame (g, strip, numFrames, frameFor (slider), area);
}
} // namespace Gui
