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

TEST (JuceAssertionLog, AJassertFailsTheTestItFiresIn)
{
   #if JUCE_LOG_ASSERTIONS || JUCE_DEBUG
    ASSERT_NE (dynamic_cast<JuceAssertionLog*> (juce::Logger::getCurrentLogger()), nullptr);

    const auto failures = failuresFrom ([] { jassertfalse; });

    ASSERT_EQ (failures.size(), 1u);
    EXPECT_NE (failures.front().find ("JUCE Assertion failure in JuceAssertionLogTest.cpp:"), std::string::npos);
   #else
    GTEST_SKIP() << "JUCE's assertions are compiled out of this build; the sanitizer build logs them";
   #endif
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
