#pragma once

#include "Artwork.h"

namespace Gui
{
/** The part shared by every film-strip control's look: it holds a strip with
    its frame count and rule, and draws the frame that a slider's value picks.

    Threading: message thread only.
*/
class FilmStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Loads the strip of the role through the image cache; with no role
        the look has no strip and draws nothing. [message thread; may allocate] */
    explicit FilmStripLookAndFeel (std::optional<Artwork::Role> role);

    /** The frame the slider's value picks, -1 when nothing is drawn. [message thread] */
    int frameFor (const juce::Slider& slider) const;

    /** The loaded strip; null when the look has none. [message thread] */
    const juce::Image& getStrip() const noexcept { return strip; }

protected:
    /** Draws the picked frame stretched into the area. [message thread] */
    void drawFrame (juce::Graphics& g, const juce::Slider& slider, juce::Rectangle<int> area) const;

private:
    juce::Image strip;
    int numFrames = 0;
    FilmStrip::Rule rule = FilmStrip::Rule::none;
};
} // namespace Gui
