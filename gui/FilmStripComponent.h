#pragma once

#include "FrameClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** An output meter: shows the frame of a level strip that the level the
    audio thread publishes picks. Once it has a strip it looks at the level
    about 30 times a second and repaints when the frame to show has changed,
    so a silent, idle editor does not repaint.

    Threading: message thread; the level is written by the audio thread and
    read here with one atomic load per paint, no lock.
*/
class FilmStripComponent : public juce::Component
{
public:
    /** Shows the level; nothing is drawn and nothing runs until a strip is set. [message thread] */
    FilmStripComponent (std::atomic<float>& value, float opacity);

    /** Stops looking at the level. [message thread] */
    ~FilmStripComponent() override;

    /** Takes the strip and its frame count, repaints, and starts looking at
        the level every 33 ms. [message thread] */
    void setFilmstrip (juce::Image strip, size_t frames);

    /** The frame the current level picks, -1 when nothing is drawn. [message thread] */
    int frameShown() const;

    /** [message thread; no allocation] */
    void paint (juce::Graphics& g) override;

private:
    void lookAtLevel();

    std::atomic<float>& value;
    juce::Image filmstrip;
    size_t numFrames = 0;
    float opacity;
    int frameRequested = -1;
    std::unique_ptr<Gui::FrameClock> frameClock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
