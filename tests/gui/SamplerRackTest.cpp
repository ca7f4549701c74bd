// The sampler rack on a sample folder of the test's own.

#include "RackTestRig.h"
#include "TestSignals.h"
#include "presets/SampleFiles.h"
#include "presets/ScopedPresetHome.h"

#include "gui/SamplerRack.h"

#include <gtest/gtest.h>

namespace
{
namespace Player = Config::SamplePlayer;

// A fixture with a scoped preset home, a scoped sample folder and an opened rig. open() builds the
// rack on that folder, and because rack is declared last, it is destroyed before the rig and its
// processor.
class SamplerRackTest : public ::testing::Test
{
protected:
    // The rig is opened first because open() hands the rack the rig's orderer.
    SamplerRackTest() { rig.open(); }

    // Unlike the sample box tests, these files are written as audio, so choosing one can really
    // load it.
    void addSamples (std::initializer_list<const char*> paths)
    {
        for (auto* path : paths)
            test::writeAudio (samples.folder.getChildFile (path), 1, 44100.0, 441, test::sineFill (440.0, 44100.0));
    }

    /** Stores a sample name and lets what the write sets off (the host's
        report, the preset's mark) happen before the test looks on. */
    void store (const juce::String& name)
    {
        rig.processor->apvts.state.setProperty (Player::currentFileName.key, name, nullptr);
        test::pumpMessages (20);
    }

    juce::String stored() const
    {
        return rig.processor->apvts.state.getProperty (Player::currentFileName.key).toString();
    }

    juce::File loaded() const { return rig.processor->presetManager->currentSampleFile; }

    Gui::SamplerRack& open()
    {
        // Replaces any earlier rack, so each call starts a fresh one on the test's folder.
        rack = std::make_unique<Gui::SamplerRack> (*rig.processor, *rig.orderer, samples.folder);
        rack->setBounds (0, 0, 210, 400);
        test::pumpMessages (50);
        return *rack;
    }

    juce::String step (int direction)
    {
        // A positive direction steps forward; any other value steps backward.
        auto& button = direction > 0 ? rack->getNextSampleButton() : rack->getPreviousSampleButton();
        // Calls the click handler directly, then returns the name the click stored.
        button.onClick();
        test::pumpMessages (20);
        return stored();
    }

    test::ScopedPresetHome home;
    test::ScopedFolder samples;
    test::RackRig rig;
    std::unique_ptr<Gui::SamplerRack> rack;
};

TEST_F (SamplerRackTest, NextAndPreviousWrapAndLoadTheItemsFile)
{
    addSamples ({ "a.wav", "b.wav", "c.wav" });
    store ("b");
    open();
    EXPECT_EQ (rack->getSampleBox().getText(), "b");
    EXPECT_EQ (loaded(), juce::File()); // opening loads nothing

    // Each step stores the item's name and loads its file, and the overview shows that same file.
    EXPECT_EQ (step (1), "c");
    EXPECT_EQ (loaded(), samples.folder.getChildFile ("c.wav"));
    EXPECT_EQ (rack->getOverview().getSource(), samples.folder.getChildFile ("c.wav"));
    EXPECT_EQ (step (1), "a");
    EXPECT_EQ (step (-1), "c");
    EXPECT_EQ (step (-1), "b");
    EXPECT_EQ (loaded(), samples.folder.getChildFile ("b.wav"));
}

TEST_F (SamplerRackTest, AnEmptyFolderLeavesEverythingAsItWas)
{
    store ("kept");
    open();
    test::EverythingSpy spy (*rig.processor);

    // With no items, a step stores nothing, so the stored name comes back unchanged.
    EXPECT_EQ (step (1), "kept");
    EXPECT_EQ (step (-1), "kept");
    EXPECT_EQ (loaded(), juce::File());
    EXPECT_EQ (spy.propertyChanges, 0);
}

TEST_F (SamplerRackTest, AStoredNameThatNamesNoItemLoadsNothingAndKeepsTheName)
{
    addSamples ({ "a.wav", "b.wav", "c.wav" });
    store ("missing");
    // The spy is made before the rack, so anything the rack writes while opening counts.
    test::EverythingSpy spy (*rig.processor);
    open();
    test::pumpMessages (200);

    EXPECT_EQ (stored(), "missing");
    EXPECT_EQ (rack->getSampleBox().getSelectedId(), 0);
    EXPECT_EQ (loaded(), juce::File());
    EXPECT_EQ (spy.propertyChanges, 0);
    EXPECT_EQ (spy.parameterChanges(), 0);
}

TEST_F (SamplerRackTest, AStoredSampleThatCannotBeReadShowsItsNameButNoWaveform)
{
    addSamples ({ "a.wav" });
    const auto twelveBits = samples.folder.getChildFile ("twelve.wav");
    // Written by hand as 12-bit PCM; the test expects the rack to treat it as unreadable.
    test::writePcmByHand (twelveBits, 1, 44100, 12, 441);
    store ("twelve");
    open();

    EXPECT_EQ (rack->getSampleBox().getText(), "twelve");
    EXPECT_EQ (loaded(), juce::File());
    EXPECT_EQ (rack->getOverview().getSource(), juce::File()) << "its waveform would not be the file's";

    // A stored name alone moves the overview, because the rack follows the state property.
    store ("a");
    EXPECT_EQ (rack->getOverview().getSource(), samples.folder.getChildFile ("a.wav"));
}

TEST_F (SamplerRackTest, ChoosingAnItemLoadsThatItemsOwnFile)
{
    addSamples ({ "One/kick.wav", "Two/kick.wav" });
    store ("kick");
    open();
    EXPECT_EQ (rack->getSampleBox().getSelectedFile(), samples.folder.getChildFile ("One/kick.wav"));

    // Synchronous notification runs the rack's choice handler before this call returns.
    rack->getSampleBox().setSelectedId (2, juce::sendNotificationSync);
    test::pumpMessages (50);

    EXPECT_EQ (loaded(), samples.folder.getChildFile ("Two/kick.wav"));
    EXPECT_EQ (rack->getOverview().getSource(), samples.folder.getChildFile ("Two/kick.wav"));
    EXPECT_EQ (rack->getSampleBox().getSelectedId(), 2); // its own name coming back does not reselect the first
    EXPECT_EQ (stored(), "kick");
}

TEST_F (SamplerRackTest, AFileThatDoesNotLoadChangesNothing)
{
    addSamples ({ "a.wav" });
    test::writeText (samples.folder.getChildFile ("broken.wav"), "not audio");
    store ("a");
    open();

    rack->getSampleBox().setText ("broken", juce::sendNotificationSync);
    test::pumpMessages (50);

    // A load that fails keeps the stored name and the box text, and loads nothing.
    EXPECT_EQ (stored(), "a");
    EXPECT_EQ (loaded(), juce::File());
    EXPECT_EQ (rack->getSampleBox().getText(), "a");
}

TEST_F (SamplerRackTest, StepsGoOnPastAFileThatCannotBeReadAndSaySo)
{
    addSamples ({ "a.wav", "c.wav" });
    test::writeText (samples.folder.getChildFile ("broken.wav"), "not audio");
    store ("a");
    open();
    // The items run a, broken, c. A step starts from the last item tried, even when that item's
    // load failed.
    const auto& notice = rack->getSampleNotice();

    EXPECT_EQ (step (1), "a"); // broken: nothing changes but the notice
    EXPECT_EQ (rack->getSampleBox().getText(), "a");
    EXPECT_EQ (loaded(), juce::File());
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.getText(), "\"broken.wav\" could not be read");

    EXPECT_EQ (step (1), "c"); // on from broken, not from a again
    EXPECT_EQ (loaded(), samples.folder.getChildFile ("c.wav"));
    EXPECT_FALSE (notice.isVisible());

    EXPECT_EQ (step (-1), "c"); // broken again, backwards
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (step (-1), "a");
    EXPECT_EQ (loaded(), samples.folder.getChildFile ("a.wav"));
}

TEST_F (SamplerRackTest, AnUnreadableFilePickedFromTheMenuSaysSoAndChangesNothing)
{
    struct Case { const char* name; std::function<void (const juce::File&)> write; };
    const Case cases[] {
        { "not audio", [] (const juce::File& f) { test::writeText (f, "not audio"); } },
        { "truncated WAV", [] (const juce::File& f) {
              test::writeAudio (f, 2, 44100.0, 44100, test::sineFill (440.0, 44100.0));
              test::truncate (f, 1000);
          } },
        { "12-bit WAV", [] (const juce::File& f) { test::writePcmByHand (f, 1, 44100, 12, 441); } },
    };

    addSamples ({ "a.wav" });
    store ("a");
    open();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bad = samples.folder.getChildFile ("bad.wav");
        c.write (bad);
        rack->getSampleBox().fill (samples.folder);
        // The whole state as XML, so any written parameter or property shows up in the comparison.
        const auto before = rig.processor->apvts.copyState().createXml()->toString();

        // From a, the only other item, previous wraps to bad.wav.
        rack->getSampleBox().setSelectedId (rack->getSampleBox().idAfterSelection (-1), juce::sendNotificationSync);
        test::pumpMessages (20);

        EXPECT_EQ (rig.processor->apvts.copyState().createXml()->toString(), before);
        EXPECT_EQ (rack->getSampleBox().getText(), "a");
        EXPECT_TRUE (rack->getSampleNotice().isVisible());
        EXPECT_EQ (rack->getSampleNotice().getText(), "\"bad.wav\" could not be read");
        // Deleted so the next case writes its own file in its place.
        bad.deleteFile();
    }
}

TEST_F (SamplerRackTest, TheChosenOfTwoSamplesOfOneNameComesBack)
{
    addSamples ({ "A/same.wav", "B/same.wav" });
    const auto chosen = samples.folder.getChildFile ("B/same.wav");
    open();

    rack->getSampleBox().setSelectedId (2, juce::sendNotificationSync);
    test::pumpMessages (50);
    ASSERT_EQ (loaded(), chosen);
    EXPECT_EQ (stored(), "same"); // the name stays what it always was
    // The path relative to the folder is stored beside the name, which is what tells the two
    // same-named files apart.
    EXPECT_EQ (rig.processor->apvts.state.getProperty (Player::currentFilePath.key).toString(), "B/same.wav");

    // The editor closed and opened again, and a host restore of the state into another instance.
    rack.reset();
    juce::MemoryBlock blob;
    // The state travels as a host would carry it.
    rig.processor->getStateInformation (blob);
    test::RackRig other;
    other.open();
    other.processor->setStateInformation (blob.getData(), (int) blob.getSize());
    test::pumpMessages (50);

    // Both the reopened first rig and the restored copy must find B's file, not A's.
    for (auto* opened : { &rig, &other })
    {
        Gui::SamplerRack reopened (*opened->processor, *opened->orderer, samples.folder);
        test::pumpMessages (50);
        EXPECT_EQ (reopened.getSampleBox().getSelectedFile(), chosen);
        EXPECT_EQ (reopened.getSampleBox().getText(), "same");
        EXPECT_EQ (reopened.getOverview().getSource(), chosen);
    }
}

TEST_F (SamplerRackTest, AStateRestoredFromAHostThreadOnlyChangesWhatItShows)
{
    addSamples ({ "a.wav", "b.wav" });
    store ("a");
    open();

    // This copy differs from the live state only in its sample name.
    auto restored = rig.processor->apvts.copyState();
    restored.setProperty (Player::currentFileName.key, "b", nullptr);
    juce::MemoryBlock blob;
    {
        // The stream lives in its own block, so it is destroyed before blob is used, which
        // finishes the write into blob.
        juce::MemoryOutputStream out (blob, false);
        restored.writeToStream (out);
    }

    // Must not wait for the message thread from the restoring thread.
    test::onHostThread ([&] { rig.processor->setStateInformation (blob.getData(), (int) blob.getSize()); });
    test::pumpMessages (200);

    EXPECT_EQ (rack->getSampleBox().getText(), "b");
    EXPECT_EQ (rack->getOverview().getSource(), samples.folder.getChildFile ("b.wav"));
    EXPECT_EQ (loaded(), juce::File()); // the processor brings the sample back, not the rack
}
} // namespace
