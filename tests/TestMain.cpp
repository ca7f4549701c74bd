// Every test gets a JUCE message manager, as a host would provide. Where
// JUCE's assertions are compiled in (the sanitizer builds log them), one that
// fires fails the test it fired in, and one outside any test fails the run.

#include "JuceAssertionLog.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    JuceAssertionLog assertionLog (JuceAssertionLog::juceOwnFaults());
    juce::Logger::setCurrentLogger (&assertionLog);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::Logger::setCurrentLogger (nullptr);

    if (assertionLog.assertionsOutsideTests() > 0)
    {
        std::cerr << "JUCE assertions fired outside the tests" << std::endl;
        return 1;
    }

    return result;
}
