#include "JuceAssertionLog.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
const juce::String assertionPrefix { "JUCE Assertion failure in " };
}

JuceAssertionLog::JuceAssertionLog (std::set<std::string> allowedAssertions)
    : allowed (std::move (allowedAssertions))
{
}

std::set<std::string> JuceAssertionLog::juceOwnFaults()
{
    return {};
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

    if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr)
    {
        ++outsideTests;
        std::cerr << message << " (outside any test)" << std::endl;
        return;
    }

    ADD_FAILURE() << message;
}

bool JuceAssertionLog::isAllowed (const juce::String& assertion) const
{
    const auto place = assertion.fromFirstOccurrenceOf (assertionPrefix, false, false).trim();
    return allowed.count (place.toStdString()) > 0;
}
