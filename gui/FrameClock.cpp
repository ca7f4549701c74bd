#include "FrameClock.h"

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

    // Due times step on by the period, so refreshes of any rate average out
    // to it; after a stall the clock starts afresh rather than catching up.
    nextFrameMs = now - nextFrameMs > periodMs ? now + periodMs : nextFrameMs + periodMs;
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
