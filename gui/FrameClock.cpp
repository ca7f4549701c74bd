#include "FrameClock.h"

#include <cmath>

namespace Gui
{
FrameClock::FrameClock (juce::Component& c, int period, std::function<void()> callback)
    : component (c),
      periodMs (period),
      onFrame (std::move (callback)),
      refreshes (&c, [this] { refreshAt (juce::Time::getMillisecondCounterHiRes()); })
{
    component.addComponentListener (this);
    chooseSource();
}

FrameClock::~FrameClock()
{
    stopTimer();
    component.removeComponentListener (this);
}

bool FrameClock::followsDisplay() const noexcept
{
    return component.getPeer() != nullptr;
}

void FrameClock::refreshAt (double now)
{
    if (now < nextFrameMs)
        return;

    // Due times lie on one grid of the period for every clock, so refreshes of
    // any rate average out to it and clocks of one period come due on the
    // same refresh: their components repaint in one go rather than in two.
    // After a stall the clock starts afresh rather than catching up.
    const auto stalled = now - nextFrameMs > periodMs;
    nextFrameMs = stalled ? now + periodMs : (std::floor (now / periodMs) + 1.0) * periodMs;
    onFrame();
}

void FrameClock::timerCallback()
{
    onFrame();
}

void FrameClock::componentParentHierarchyChanged (juce::Component&)
{
    chooseSource();
}

void FrameClock::chooseSource()
{
    if (followsDisplay())
    {
        stopTimer();
        nextFrameMs = 0.0;
    }
    else if (! isTimerRunning())
    {
        startTimer (periodMs);
    }
}
} // namespace Gui
