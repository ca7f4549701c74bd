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

TEST (FrameClock, ClocksOfOnePeriodStartedApartComeDueOnTheSameRefreshes)
{
    juce::Component first, second;
    std::vector<double> firstFrames, secondFrames;
    double now = 1003.0;
    Gui::FrameClock early (first, 41, [&] { firstFrames.push_back (now); });
    early.refreshAt (now);

    // The second clock starts on a later refresh, between the first's frames.
    now = 1023.0;
    early.refreshAt (now);
    Gui::FrameClock late (second, 41, [&] { secondFrames.push_back (now); });
    late.refreshAt (now);

    // Compared from a tenth of a second on, once the second clock has settled.
    for (now = 1033.0; now < 3000.0; now += 10.0)
    {
        if (now == 1103.0)
        {
            firstFrames.clear();
            secondFrames.clear();
        }

        early.refreshAt (now);
        late.refreshAt (now);
    }

    EXPECT_GT (firstFrames.size(), 40u);
    EXPECT_EQ (firstFrames, secondFrames);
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
