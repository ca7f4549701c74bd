// The clock that drives the editor's animations and meters from the
// display's refreshes, or from a timer while there is no window.

#include "gui/FrameClock.h"

#include <gtest/gtest.h>

namespace
{
TEST (FrameClock, RefreshesOfAnyRateAverageOutToThePeriod)
{
    struct Case { double refreshHz; int periodMs; };
    const Case cases[] { { 100.0, 41 }, { 60.0, 41 }, { 144.0, 33 }, { 30.0, 41 }, { 50.0, 33 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.refreshHz) + " Hz, " + juce::String (c.periodMs) + " ms");
        juce::Component component;
        int frames = 0;
        Gui::FrameClock clock (component, c.periodMs, [&] { ++frames; });

        const auto seconds = 10.0;
        for (double t = 1000.0; t < 1000.0 + seconds * 1000.0; t += 1000.0 / c.refreshHz)
            clock.refreshAt (t);

        // A refresh rate slower than the period gives one frame a refresh.
        const auto expected = seconds * juce::jmin (c.refreshHz, 1000.0 / c.periodMs);
        EXPECT_NEAR (frames, expected, 2.0);
    }
}

TEST (FrameClock, AfterAStallItStartsAfreshInsteadOfCatchingUp)
{
    juce::Component component;
    int frames = 0;
    Gui::FrameClock clock (component, 41, [&] { ++frames; });

    clock.refreshAt (1000.0);
    clock.refreshAt (5000.0); // four seconds without a refresh
    for (double t = 5010.0; t < 5040.0; t += 10.0)
        clock.refreshAt (t);

    EXPECT_EQ (frames, 2);
}

TEST (FrameClock, WithoutAWindowATimerDrivesIt)
{
    juce::Component component;
    int frames = 0;
    Gui::FrameClock clock (component, 20, [&] { ++frames; });
    EXPECT_FALSE (clock.followsDisplay());

    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_GT (frames, 5);
}
} // namespace
