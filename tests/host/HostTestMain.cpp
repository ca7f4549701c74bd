// The hosting classes need a message manager, as they would inside a DAW.
// HOME points into the build tree even when the program is started by hand,
// so neither JUCE nor the plug-in ever writes into the real home folder.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    const juce::File home (FERRAWN_HOST_TEST_HOME);
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
