/*
 * Shows the frame of a strip that a shared atomic level picks. Once a strip is set, a clock polls
 * the level every 33 ms and repaints only when the picked frame changes.
 */
#include "FilmStripComponent.h"

#include "FilmStrip.h"

FilmStripComponent::FilmStripComponent (std::atomic<float>& valueToShow, float opacityToUse)
    : value (valueToShow), opacity (opacityToUse)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::setFilmstrip (juce::Image strip, size_t frames)
{
    filmstrip = std::move (strip);
    numFrames = frames;
    // Recording the current frame here means the first poll does not repaint again for a level
    // that has not moved.
    frameRequested = frameShown();
    repaint();
    frameClock = std::make_unique<Gui::FrameClock> (*this, 33, [this] { lookAtLevel(); });
}

int FilmStripComponent::frameShown() const
{
    if (! filmstrip.isValid())
        return -1;

    return Gui::FilmStrip::frameFor (Gui::FilmStrip::Rule::level, value.load(), (int) numFrames);
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    g.setOpacity (opacity);
    Gui::FilmStrip::drawFrame (g, filmstrip, (int) numFrames, frameShown(), getLocalBounds());
}

void FilmStripComponent::lookAtLevel()
{
    const auto frame = frameShown();

    if (frame != frameRequested)
    {
        frameRequested = frame;
        repaint();
    }
}
