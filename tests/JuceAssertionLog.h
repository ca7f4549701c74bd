#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <set>
#include <string>

// JUCE's jassert only writes "JUCE Assertion failure in FILE:LINE" and carries
// on. Installed as the current logger, this turns every such line into a
// failure of the test during which it was written. Assertions that are JUCE's
// own fault may be allowed by "FILE:LINE"; they are only reported.
class JuceAssertionLog final : public juce::Logger
{
public:
    explicit JuceAssertionLog (std::set<std::string> allowedAssertions);

    // JUCE's assertions that are known faults of JUCE 7.0.5 itself.
    static std::set<std::string> juceOwnFaults();

    void logMessage (const juce::String& message) override;

    // Assertions that fired while no test was running (at start-up or shut-down).
    int assertionsOutsideTests() const noexcept { return outsideTests.load(); }

    // Whether a jassert that fails reaches this log: only where JUCE_LOG_ASSERTIONS
    // is set (the sanitizer builds). In a plain release build jassert does nothing,
    // and in a debug build without it JUCE writes the line to stderr only.
    static constexpr bool assertionsReachTheLog = JUCE_LOG_ASSERTIONS != 0;

    // While one lives, the assertions of one of our files are what the running
    // test expects: it hands a unit a caller's mistake on purpose. The test
    // fails if none of them fired in the guard's scope, unless assertions
    // cannot reach the log in this build.
    class ScopedExpectedAssertion
    {
    public:
        enum class Demand
        {
            whereAssertionsReachTheLog,
            always   // for checking the guard itself with logged lines
        };

        explicit ScopedExpectedAssertion (std::string fileName, Demand demand = Demand::whereAssertionsReachTheLog);
        ~ScopedExpectedAssertion();

        ScopedExpectedAssertion (const ScopedExpectedAssertion&) = delete;
        ScopedExpectedAssertion& operator= (const ScopedExpectedAssertion&) = delete;

    private:
        friend class JuceAssertionLog;

        const std::string file;
        const bool mustSeeOne;
        int seen = 0;   // under the lock of the guards in force
    };

private:
    static juce::String placeOf (const juce::String& assertion);
    bool isAllowed (const juce::String& assertion) const;
    static bool isExpected (const juce::String& assertion);

    std::set<std::string> allowed;
    std::atomic<int> outsideTests { 0 };
};
