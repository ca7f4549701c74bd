#include "JuceAssertionLog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// The failures a step adds to the running test, caught before they count.
std::vector<std::string> failuresFrom (const std::function<void()>& step)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher (
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        step();
    }

    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        if (results.GetTestPartResult (i).failed())
            failures.push_back (results.GetTestPartResult (i).message());
    return failures;
}
} // namespace

TEST (JuceAssertionLog, FailsTheRunningTestForEachAssertionNotAllowed)
{
    struct Case
    {
        const char* message;
        bool fails;
    };

    const Case cases[] {
        { "JUCE Assertion failure in juce_Component.cpp:99", true },
        { "JUCE Assertion failure in juce_Component.cpp:1234", false },   // allowed
        { "JUCE Assertion failure in juce_Component.cpp:123", true },     // same file, other line
        { "JUCE Assertion failure in juce_Slider.cpp:1234", true },       // same line, other file
        { "an ordinary log line", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        JuceAssertionLog log ({ "juce_Component.cpp:1234" });
        const auto failures = failuresFrom ([&] { log.logMessage (c.message); });

        ASSERT_EQ (failures.size(), c.fails ? 1u : 0u);
        if (c.fails)
            EXPECT_NE (failures.front().find (c.message), std::string::npos);
    }
}

TEST (JuceAssertionLog, AJassertFailsTheTestItFiresInWhereAssertionsReachTheLog)
{
    // The guards below demand an assertion only where one can reach the log: a
    // wrong answer here would fail every plain run, or let them pass unchecked.
    ASSERT_NE (dynamic_cast<JuceAssertionLog*> (juce::Logger::getCurrentLogger()), nullptr);

    const auto failures = failuresFrom ([] { jassertfalse; });

    ASSERT_EQ (failures.size(), JuceAssertionLog::assertionsReachTheLog ? 1u : 0u);
    if (! failures.empty())
        EXPECT_NE (failures.front().find ("JUCE Assertion failure in JuceAssertionLogTest.cpp:"), std::string::npos);
}

TEST (JuceAssertionLog, AnAssertionATestExpectsFailsNothingWhileItIsExpected)
{
    JuceAssertionLog log ({});
    const auto assertion = "JUCE Assertion failure in PreparedBlock.h:26";

    {
        JuceAssertionLog::ScopedExpectedAssertion expected ("PreparedBlock.h");
        EXPECT_TRUE (failuresFrom ([&] { log.logMessage (assertion); }).empty());
        EXPECT_EQ (failuresFrom ([&] { log.logMessage ("JUCE Assertion failure in Pumper.cpp:26"); }).size(), 1u);
    }

    EXPECT_EQ (failuresFrom ([&] { log.logMessage (assertion); }).size(), 1u);
}

TEST (JuceAssertionLog, AGuardFailsItsTestUnlessItsAssertionFired)
{
    using Guard = JuceAssertionLog::ScopedExpectedAssertion;
    JuceAssertionLog log ({});

    EXPECT_NONFATAL_FAILURE ({ const Guard expected ("PreparedBlock.h", Guard::Demand::always); },
                             "expected a JUCE assertion in PreparedBlock.h, but none fired");

    struct Case
    {
        const char* scenario;
        std::vector<const char*> logged;
        size_t failures;
    };

    const Case cases[] {
        { "its assertion fired", { "JUCE Assertion failure in PreparedBlock.h:26" }, 0 },
        { "it fired twice", { "JUCE Assertion failure in PreparedBlock.h:26", "JUCE Assertion failure in PreparedBlock.h:41" }, 0 },
        { "another file's fired", { "JUCE Assertion failure in Pumper.cpp:26" }, 2 },   // that one and the guard
        { "an ordinary line", { "PreparedBlock.h:26" }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scenario);
        const auto failures = failuresFrom ([&] {
            const Guard expected ("PreparedBlock.h", Guard::Demand::always);
            for (auto* line : c.logged)
                log.logMessage (line);
        });
        EXPECT_EQ (failures.size(), c.failures);
    }

    // Each of two guards for one file sees the assertion.
    EXPECT_TRUE (failuresFrom ([&] {
        const Guard outer ("PreparedBlock.h", Guard::Demand::always);
        const Guard inner ("PreparedBlock.h", Guard::Demand::always);
        log.logMessage ("JUCE Assertion failure in PreparedBlock.h:26");
    }).empty());
}

TEST (JuceAssertionLog, AGuardDemandsAnAssertionOnlyWhereAssertionsReachTheLog)
{
    // A plain build compiles jassert out; its runs must not fail for that.
    const auto failures = failuresFrom ([] { const JuceAssertionLog::ScopedExpectedAssertion expected ("PreparedBlock.h"); });
    EXPECT_EQ (failures.size(), JuceAssertionLog::assertionsReachTheLog ? 1u : 0u);

    // Where they reach it, a real one in the guard's file satisfies it.
    EXPECT_TRUE (failuresFrom ([] {
        const JuceAssertionLog::ScopedExpectedAssertion expected ("JuceAssertionLogTest.cpp");
        jassertfalse;
    }).empty());
}
