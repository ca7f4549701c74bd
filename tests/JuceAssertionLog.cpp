/*
 * Sorts each line JUCE logs into one of five kinds: plain output, an allowed assertion, an
 * assertion a test expects, one outside any test, or a test failure. Expected assertions are
 * matched against a global registry of ScopedExpectedAssertion guards, shared under one mutex by
 * every log and guard. A guard adds itself on construction and collects a count of matching
 * assertions. On destruction it removes itself and fails the test if it needed one but saw none.
 */
#include "JuceAssertionLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <mutex>
#include <vector>

namespace
{
const juce::String assertionPrefix { "JUCE Assertion failure in " };

std::mutex guardsLock;
std::vector<JuceAssertionLog::ScopedExpectedAssertion*> guardsInForce;
}

JuceAssertionLog::ScopedExpectedAssertion::ScopedExpectedAssertion (std::string fileName, Demand demand)
    : file (std::move (fileName)),
      mustSeeOne (demand == Demand::always || assertionsReachTheLog)
{
    const std::lock_guard<std::mutex> lock (guardsLock);
    guardsInForce.push_back (this);
}

JuceAssertionLog::ScopedExpectedAssertion::~ScopedExpectedAssertion()
{
    int assertionsSeen = 0;
    {
        const std::lock_guard<std::mutex> lock (guardsLock);
        // The pointer is always present, since the constructor added it; seen is read under the
        // lock because isExpected updates it under that same lock.
        guardsInForce.erase (std::find (guardsInForce.begin(), guardsInForce.end(), this));
        assertionsSeen = seen;
    }

    // A guard that never saw its assertion would hide that the check it
    // stands for is gone.
    if (mustSeeOne && assertionsSeen == 0)
        ADD_FAILURE() << "The test expected a JUCE assertion in " << file << ", but none fired";
}

JuceAssertionLog::JuceAssertionLog (std::set<std::string> allowedAssertions)
    : allowed (std::move (allowedAssertions))
{
}

std::set<std::string> JuceAssertionLog::juceOwnFaults()
{
    return {
        // JUCE's XML parser builds elements and attributes from names it then
        // asserts are not valid XML names; a corrupt preset file has them.
        "juce_XmlElement.cpp:72",
        "juce_XmlElement.cpp:103",
    };
}

void JuceAssertionLog::logMessage (const juce::String& message)
{
    if (! message.startsWith (assertionPrefix))
    {
        std::cerr << message << std::endl;
        return;
    }

    // Allowed is checked before expected, so an allowed assertion never adds to a guard's count.
    if (isAllowed (message))
    {
        std::cerr << message << " (a known fault of JUCE's, allowed)" << std::endl;
        return;
    }

    if (isExpected (message))
    {
        std::cerr << message << " (expected by the test)" << std::endl;
        return;
    }

    if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr)
    {
        ++outsideTests;
        std::cerr << message << " (outside any test)" << std::endl;
        return;
    }

    ADD_FAILURE() << message;
}

juce::String JuceAssertionLog::placeOf (const juce::String& assertion)
{
    return assertion.fromFirstOccurrenceOf (assertionPrefix, false, false).trim();
}

bool JuceAssertionLog::isAllowed (const juce::String& assertion) const
{
    return allowed.count (placeOf (assertion).toStdString()) > 0;
}

bool JuceAssertionLog::isExpected (const juce::String& assertion)
{
    // From "JUCE Assertion failure in Foo.cpp:12" the place is "Foo.cpp:12" and the file is
    // "Foo.cpp"; every guard for that file counts the assertion, not only the newest guard.
    const auto file = placeOf (assertion).upToLastOccurrenceOf (":", false, false).toStdString();
    const std::lock_guard<std::mutex> lock (guardsLock);
    bool expected = false;

    for (auto* guard : guardsInForce)
    {
        if (guard->file == file)
        {
            ++guard->seen;
            expected = true;
        }
    }

    return expected;
}
