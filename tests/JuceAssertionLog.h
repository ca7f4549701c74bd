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

    // While one lives, the assertions of one of our files are what the running
    // test expects: it hands a unit a caller's mistake on purpose.
    class ScopedExpectedAssertion
    {
    public:
        explicit ScopedExpectedAssertion (std::string fileName);
        ~ScopedExpectedAssertion();

    private:
        std::string file;
    };

private:
    static juce::String placeOf (const juce::String& assertion);
    bool isAllowed (const juce::String& assertion) const;
    static bool isExpected (const juce::String& assertion);

    std::set<std::string> allowed;
    std::atomic<int> outsideTests { 0 };
};
