#include "JuceAssertionLog.h"

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>

namespace
{
const juce::String assertionPrefix { "JUCE Assertion failure in " };

std::mutex expectedLock;
std::multiset<std::string> expectedFiles;
}

JuceAssertionLog::ScopedExpectedAssertion::ScopedExpectedAssertion (std::string fileName)
    : file (std::move (fileName))
{
    const std::lock_guard<std::mutex> lock (expectedLock);
    expectedFiles.insert (file);
}

JuceAssertionLog::ScopedExpectedAssertion::~ScopedExpectedAssertion()
{
    const std::lock_guard<std::mutex> lock (expectedLock);
    expectedFiles.erase (expectedFiles.find (file));
}

JuceAssertionLog::JuceAssertionLog (std::set<std::string> allowedAssertions)
    : allowed (std::move (allowedAssertions))
{
}

std::set<std::string> JuceAssertionLog::juceOwnFaults()
{
    return {
        // JUCE's AIFF reader accepts a header with a bit depth it cannot read
        // and asserts when asked for the samples; it then reads nothing, which
        // a corrupt sample file must come to anyway.
        "juce_AiffAudioFormat.cpp:630",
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
    const auto file = placeOf (assertion).upToLastOccurrenceOf (":", false, false).toStdString();
    const std::lock_guard<std::mutex> lock (expectedLock);
    return expectedFiles.count (file) > 0;
}
