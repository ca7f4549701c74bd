// A reorder or a sample choice changes no parameter, so the host hears of it
// only through the processor's listeners, the way JUCE's plug-in wrappers do.

#include "gui/FxChainOrderer.h"
#include "gui/SamplerRack.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "presets/SampleFiles.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Listens to the processor as a plug-in wrapper does, counting the reports
    of a changed non-parameter state and where they were made. */
class HostListener final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    // Only reports flagged as a non-parameter state change are counted; any other change detail
    // returns early, so parameter moves and restores can be checked to add nothing here.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! details.nonParameterStateChanged)
            return;

        ++reports;
        // A separate count of reports that arrived off the message thread lets a test require
        // every report, even one caused from another thread, to reach listeners on the message
        // thread.
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++reportsOffTheMessageThread;
    }

    int reports = 0;
    int reportsOffTheMessageThread = 0;
};

class StateChangeReports : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the preset home exists before the processor is
    // made. The listener is removed in the destructor body, while both the processor and the
    // listener are still alive.
    StateChangeReports() { processor.addListener (&host); }
    ~StateChangeReports() override { processor.removeListener (&host); }

    // A null undo manager changes the state tree directly, without an undo step, as the
    // processor's own code would.
    void setProperty (const juce::String& key, const juce::var& value) { processor.apvts.state.setProperty (key, value, nullptr); }

    // Runs the message loop for up to 50 ms, so reports posted asynchronously to the message
    // thread are delivered before a test counts them.
    static void pumpMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    HostListener host;
};

// Builds a left-button event with the rack as both event component and originator, mouse-down at
// 100,100, one click, and a flag for whether it is a drag.
juce::MouseEvent mouseEvent (juce::Component& rack, juce::Point<float> position, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &rack, &rack, now, { 100.0f, 100.0f }, now, 1, dragged);
}
} // namespace

TEST_F (StateChangeReports, ADraggedRackIsReportedOnce)
{
    Gui::FxChainOrderer orderer (processor);
    orderer.setBounds (0, 0, 1050, 400);
    auto& rack = *orderer.getRacks().front();

    // Press at x = 100, drag 210 px right and release there; the order assertion confirms this
    // swapped the first two racks.
    rack.mouseDown (mouseEvent (rack, { 100.0f, 100.0f }, false));
    rack.mouseDrag (mouseEvent (rack, { 310.0f, 100.0f }, true));
    rack.mouseUp (mouseEvent (rack, { 310.0f, 100.0f }, true));
    pumpMessages();

    ASSERT_EQ (processor.apvts.state.getProperty (Config::Common::processorOrder.key).toString(), "2,1,3,4,5");
    // The whole drag, with its move steps, must reach the host as a single report.
    EXPECT_EQ (host.reports, 1);
}

TEST_F (StateChangeReports, EachReorderOrSampleChoiceIsReportedOnTheMessageThread)
{
    struct Case { const char* key; const char* value; };
    const Case cases[] {
        { Config::Common::processorOrder.key.toRawUTF8(), "5,4,3,2,1" },
        { Config::SamplePlayer::currentFileName.key.toRawUTF8(), "Vinyl Crackle.wav" },
        { Config::SamplePlayer::currentFilePath.key.toRawUTF8(), "B/same.wav" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        // Only the total is reset for each case; the off-thread count runs over all cases and is
        // checked once at the end.
        host.reports = 0;

        setProperty (c.key, c.value);
        pumpMessages();
        EXPECT_EQ (host.reports, 1) << "on the message thread's next turn";

        // Setting an unchanged value is expected to produce no new report.
        setProperty (c.key, c.value);
        pumpMessages();
        EXPECT_EQ (host.reports, 1) << "the same value again is no change";

        // The appended "2" makes the value differ. The thread is joined before pumping, so the
        // change has been made by then and its report must come on the message thread's next turn,
        // bringing the count to 2.
        std::thread other ([&] { setProperty (c.key, juce::String (c.value) + "2"); });
        other.join();
        pumpMessages();
        EXPECT_EQ (host.reports, 2) << "from another thread, on the message thread's next turn";
    }

    EXPECT_EQ (host.reportsOffTheMessageThread, 0);
}

TEST_F (StateChangeReports, OtherChangesAndRestoresAreNotReportedAsStateChanges)
{
    // The preset name and its mark, a parameter, and a whole state the host restores.
    setProperty (Config::Preset::currentName.key, "Warm");
    setProperty ("modified", 1);
    processor.apvts.getParameter (Config::Gain::inputGain.id)->setValueNotifyingHost (0.75f);

    // The restored state differs from the current one only in its processor order; the assertion
    // after the restore shows it was applied, so zero reports is not because nothing changed.
    auto restored = processor.apvts.copyState();
    restored.setProperty (Config::Common::processorOrder.key, "2,1,3,4,5", nullptr);
    juce::MemoryOutputStream blob;
    restored.writeToStream (blob);
    processor.setStateInformation (blob.getData(), (int) blob.getDataSize());
    pumpMessages();

    ASSERT_EQ (processor.apvts.state.getProperty (Config::Common::processorOrder.key).toString(), "2,1,3,4,5");
    EXPECT_EQ (host.reports, 0);
}

TEST_F (StateChangeReports, ASampleChosenInTheRackIsReportedOnce)
{
    // The menu lists sub-folders first: One/kick is item 1, Two/kick 2, snare 3.
    const test::ScopedFolder samples;
    // Each file holds 441 mono samples at 44.1 kHz, 10 ms of a 440 Hz sine.
    for (auto* path : { "One/kick.wav", "Two/kick.wav", "snare.wav" })
        test::writeAudio (samples.folder.getChildFile (path), 1, 44100.0, 441, test::sineFill (440.0, 44100.0));

    Gui::FxChainOrderer orderer (processor);
    Gui::SamplerRack rack (processor, orderer, samples.folder);
    auto& box = rack.getSampleBox();
    // Lets any messages posted while the rack is built run first; each case then resets the count
    // before it chooses.
    pumpMessages();

    struct Case { const char* name; int item; const char* storedPath; };
    const Case cases[] {
        { "the first choice: a name and a path", 1, "One/kick.wav" },
        { "one of the same name elsewhere: only the path", 2, "Two/kick.wav" },
        { "another name and path", 3, "snare.wav" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        host.reports = 0;

        // A synchronous notification runs the combo box's listeners inside this call. In the
        // second case the name stays "kick" and only the path changes, and that must still give
        // exactly one report.
        box.setSelectedId (c.item, juce::sendNotificationSync);
        pumpMessages();

        ASSERT_EQ (processor.apvts.state.getProperty (Config::SamplePlayer::currentFilePath.key).toString(), c.storedPath);
        EXPECT_EQ (host.reports, 1);
    }
}
