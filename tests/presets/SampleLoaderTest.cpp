/*
 * Tests the sample library side of the plug-in. SampleMenu numbers a folder's audio files depth
 * first. SampleLoader finds a stored name or path, records a choice in the state, and loads or
 * refuses files by format, width and length. A full processor brings its sample back from restored
 * state. LoaderRig drives a SamplePlayer directly: added() subtracts the constant input from the
 * output, so only the sample's contribution is left to measure. The reload tests work in the real
 * default sample folder, using uniquely named files that they delete again.
 */
#include "dsp/ParameterTreeRig.h"
#include "TestSignals.h"
#include "presets/SampleFiles.h"

#include "dsp/SamplePlayer.h"
#include "plugin/Config.h"
#include "presets/SampleLoader.h"
#include "presets/SampleMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace
{
namespace PlayerIds = Config::SamplePlayer;
using test::ScopedFolder;
using test::writeAudio;
using test::writeText;
using test::Fill;
using test::sineFill;

/** A sample player on the full parameter tree, its gate wide open and the layer fully mixed in. */
struct LoaderRig
{
    // The values go into the tree before prepare is called. Zero attack and decay with full
    // sustain, together with the low threshold, leave the layer playing at full level under the
    // constant input.
    LoaderRig()
    {
        for (const auto& [id, value] : std::initializer_list<std::pair<juce::String, float>> {
                 { PlayerIds::attack.id, 0.0f }, { PlayerIds::decay.id, 0.0f }, { PlayerIds::sustain.id, 1.0f },
                 { PlayerIds::threshold.id, -80.0f }, { PlayerIds::mix.id, 1.0f } })
            tree.set (id, value);

        test::ParameterTreeRig::prepare (player, test::sampleRate, 64, 2);
    }

    /** What the player adds to a constant input over the given length. */
    juce::AudioBuffer<float> added (int numSamples = 24000)
    {
        const auto input = test::constant (0.5f, numSamples);
        auto output = input;
        test::ParameterTreeRig::run (player, output, 64);
        for (int channel = 0; channel < 2; ++channel)
            output.addFrom (channel, 0, input, channel, 0, numSamples, -1.0f);
        return output;
    }

    test::ParameterTreeRig tree;
    Processor::SamplePlayer player { tree.apvts };
    Service::SampleLoader loader { &player };
};

// The window runs from 19200 to 24000: 0.4 s to 0.5 s. It ends exactly at added()'s default
// length.
double toneAt (const juce::AudioBuffer<float>& added, int channel, double frequency)
{
    // 100 whole periods of 1 and 3 kHz at 48 kHz, after the gate has opened.
    return test::amplitudeAt (added, channel, 19200, 4800, frequency, test::sampleRate);
}

/** Flattens the menu depth first into "folder/…/name=id" lines. */
void flatten (const Service::SampleMenu::Folder& folder, const juce::String& path, juce::StringArray& lines)
{
    // Each folder line ends in "/" and its contents follow with the longer prefix, sub-folders
    // before files. For example, "Kit 2" holding A.aiff with id 4 gives "Kit 2/" and then "Kit
    // 2/A=4".
    for (const auto& sub : folder.subFolders)
    {
        lines.add (path + sub.name + "/");
        flatten (sub, path + sub.name + "/", lines);
    }

    for (const auto& item : folder.items)
        lines.add (path + item.name + "=" + juce::String (item.id));
}
} // namespace

//==============================================================================
TEST (SampleMenu, NumbersFilesDepthFirstWithSortedFoldersAndFiles)
{
    // The expected list shows the ordering rules. Folders come before root files. Names sort
    // naturally, so "Kit 2" comes before "Kit 10", and without regard to case, so "A" comes before
    // "b". Extensions are dropped and matched without regard to case (R.WAV). A folder with no
    // audio, "Text only", is still listed. Ids run on across folders.
    ScopedFolder samples;
    const auto& root = samples.folder;

    writeAudio (root.getChildFile ("A/x.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("A/y.wav"), 1, 44100.0, 10);
    writeText (root.getChildFile ("A/notes.txt"), "not audio");
    writeAudio (root.getChildFile ("B/z.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("Kit 10/k.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("Kit 2/b.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("Kit 2/A.aiff"), 1, 44100.0, 10);
    writeText (root.getChildFile ("Text only/readme.txt"), "not audio");
    writeAudio (root.getChildFile ("p.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("q.aiff"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("R.WAV"), 1, 44100.0, 10);
    // writeAudio puts WAV data under a .flac name, so only the extension keeps this file out of
    // the menu.
    writeAudio (root.getChildFile ("s.flac"), 1, 44100.0, 10); // decodable, but not what the box lists
    writeText (root.getChildFile ("cover.png"), "not audio");

    juce::StringArray lines;
    flatten (Service::SampleMenu (root).getRoot(), {}, lines);

    const juce::StringArray expected { "A/", "A/x=1", "A/y=2", "B/", "B/z=3", "Kit 2/", "Kit 2/A=4", "Kit 2/b=5",
                                       "Kit 10/", "Kit 10/k=6", "Text only/", "p=7", "q=8", "R=9" };
    EXPECT_EQ (lines.joinIntoString (" "), expected.joinIntoString (" "));
}

TEST (SampleMenu, FillsAPopupMenuWithSubMenusFirstThenTheFoldersOwnFiles)
{
    ScopedFolder samples;
    writeAudio (samples.folder.getChildFile ("Kit/a.wav"), 1, 44100.0, 10);
    writeAudio (samples.folder.getChildFile ("Empty/.keep.wav"), 1, 44100.0, 10); // hidden: not listed
    writeAudio (samples.folder.getChildFile ("top.wav"), 1, 44100.0, 10);

    juce::PopupMenu menu;
    Service::SampleMenu (samples.folder).addTo (menu);

    juce::StringArray seen;
    // With false, the iterator stays at the top level, so a sub-menu is reported by its item count
    // and not by its items.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        seen.add (item.text + (item.subMenu != nullptr ? "/" + juce::String (item.subMenu->getNumItems())
                                                       : "=" + juce::String (item.itemID)));
    }

    // Empty still appears with no items, even though its only file is hidden. The ids continue
    // from the sub-menu: a=1, then top=2.
    EXPECT_EQ (seen.joinIntoString (" "), "Empty/0 Kit/1 top=2");
}

TEST (SampleMenu, AMissingFolderGivesAnEmptyMenu)
{
    // The menu is kept alive: its root is a reference into it.
    const Service::SampleMenu menu (juce::File ("/no/such/ferrawn/folder"));
    // A folder that does not exist gives an empty root and no error.
    const auto& root = menu.getRoot();
    EXPECT_TRUE (root.subFolders.empty());
    EXPECT_TRUE (root.items.empty());
}

//==============================================================================
TEST (SampleLoader, FindsAStoredNameAmongAudioFilesPreferringTheExactName)
{
    ScopedFolder samples;
    const auto& root = samples.folder;
    writeAudio (root.getChildFile ("rain-heavy.wav"), 1, 44100.0, 10); // sorts before rain.wav
    writeAudio (root.getChildFile ("rain.wav"), 1, 44100.0, 10);
    writeText (root.getChildFile ("a rainbow.txt"), "not audio");
    writeAudio (root.getChildFile ("Sub/Rain Loop.aiff"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("Sub/.hidden snow.wav"), 1, 44100.0, 10);

    struct Case { const char* name; const char* expected; };
    constexpr Case cases[] {
        { "rain", "rain.wav" },             // the exact name wins over an earlier partial match
        { "RAIN", "rain.wav" },             // names match ignoring case
        { "heavy", "rain-heavy.wav" },      // otherwise the first file containing the name
        { "loop", "Sub/Rain Loop.aiff" },   // sub-folders are searched too
        { "bow", "" },                      // a text file is no sample
        { "snow", "" },                     // nor is a hidden file
        { "*", "" },                        // the name is text, not a pattern
        { "", "" },
    };

    // No player is given; these lookups only search the folder.
    const Service::SampleLoader loader (nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto found = loader.findSample (root, c.name);
        // A default File means nothing was found, and it is compared as an empty path.
        EXPECT_EQ (found == juce::File() ? juce::String() : found.getRelativePathFrom (root), juce::String (c.expected));
    }

    // A search root that does not exist finds nothing.
    EXPECT_EQ (loader.findSample (root.getChildFile ("missing"), "rain"), juce::File());
}

TEST (SampleLoader, AStoredPathFindsItsOwnOfTwoSamplesOfOneName)
{
    ScopedFolder samples;
    const auto& root = samples.folder;
    writeAudio (root.getChildFile ("A/same.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("B/same.wav"), 1, 44100.0, 10);
    writeAudio (root.getChildFile ("B/other.wav"), 1, 44100.0, 10);
    ScopedFolder outside;
    writeAudio (outside.folder.getChildFile ("same.wav"), 1, 44100.0, 10);

    struct Case { const char* why; juce::var path; const char* expected; };
    // The stored path wins only when it exists, stays inside the folder, is relative and names a
    // file of the stored name. Every other case falls back to the name search, which reaches A
    // before B.
    const Case cases[] {
        { "the stored path", "B/same.wav", "B/same.wav" },
        { "no path: by name, as states stored before it", {}, "A/same.wav" },
        { "a path that is gone", "C/same.wav", "A/same.wav" },
        { "a path to a file of another name", "B/other.wav", "A/same.wav" },
        { "a path out of the folder", "../" + outside.folder.getFileName() + "/same.wav", "A/same.wav" },
        { "an absolute path", outside.folder.getChildFile ("same.wav").getFullPathName(), "A/same.wav" },
    };

    const Service::SampleLoader loader (nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // A fresh state for each case, so a path set by one case cannot carry over into the next.
        juce::ValueTree state ("FerrawnParameters");
        state.setProperty (PlayerIds::currentFileName.key, "same", nullptr);
        // A void var leaves the property out entirely, which differs from storing an empty path.
        if (! c.path.isVoid())
            state.setProperty (PlayerIds::currentFilePath.key, c.path, nullptr);

        EXPECT_EQ (loader.findStoredSample (root, state).getRelativePathFrom (root), juce::String (c.expected));
    }
}

TEST (SampleLoader, AStoredChoiceKeepsItsPathBelowTheFolderOnly)
{
    ScopedFolder samples;
    juce::ValueTree state ("FerrawnParameters");

    Service::SampleLoader::storeChoice (state, samples.folder, samples.folder.getChildFile ("Kit/Sub/hit.wav"));
    EXPECT_EQ (state[PlayerIds::currentFilePath.key].toString(), "Kit/Sub/hit.wav");
    EXPECT_EQ (state[PlayerIds::currentFileName.key].toString(), "hit");

    // This second call runs on the same state, so it shows that the earlier path is removed and
    // not merely left in place.
    Service::SampleLoader::storeChoice (state, samples.folder, juce::File ("/elsewhere/loop.wav"));
    EXPECT_FALSE (state.hasProperty (PlayerIds::currentFilePath.key));
    EXPECT_EQ (state[PlayerIds::currentFileName.key].toString(), "loop");
}

TEST (SampleLoader, LoadsChannelsAndRateOfTheFile)
{
    // Left 1 kHz, right 3 kHz, at 44.1 kHz into a 48 kHz player: the tones
    // come out on their own channels and at their own pitch.
    struct Case { const char* file; int channels; double rightTone; };
    // The mono file holds 1 kHz on its only channel, and 1 kHz is expected on the right too, so
    // one channel plays on both outputs.
    constexpr Case cases[] { { "stereo.wav", 2, 3000.0 }, { "mono.aiff", 1, 1000.0 }, { "stereo.flac", 2, 3000.0 } };

    ScopedFolder samples;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto file = samples.folder.getChildFile (c.file);
        // writeAudio would write WAV bytes here, so the FLAC is written directly. Its writer is
        // destroyed at the end of the block, which finishes the file before it is loaded.
        if (file.hasFileExtension ("flac"))
        {
            juce::FlacAudioFormat flac;
            auto* stream = file.createOutputStream().release();
            std::unique_ptr<juce::AudioFormatWriter> writer (flac.createWriterFor (stream, 44100.0, 2, 16, {}, 0));
            ASSERT_NE (writer, nullptr);
            juce::AudioBuffer<float> audio (2, 4410);
            for (int i = 0; i < 4410; ++i)
            {
                audio.setSample (0, i, sineFill (1000.0, 44100.0) (0, i));
                audio.setSample (1, i, sineFill (3000.0, 44100.0) (1, i));
            }
            writer->writeFromAudioSampleBuffer (audio, 0, 4410);
        }
        else
        {
            writeAudio (file, c.channels, 44100.0, 4410,
                        [] (int channel, int i) { return sineFill (channel == 0 ? 1000.0 : 3000.0, 44100.0) (channel, i); });
        }

        // A fresh rig for each file, so nothing loaded by an earlier case plays.
        LoaderRig rig;
        ASSERT_TRUE (rig.loader.loadSample (file));
        const auto added = rig.added();

        // The sine's amplitude is 0.5, so more than 0.45 means the tone is at nearly full level
        // and at its own pitch. If the 44.1 kHz file were played as 48 kHz, 1 kHz would come out
        // near 1088 Hz.
        EXPECT_GT (toneAt (added, 0, 1000.0), 0.45);
        EXPECT_GT (toneAt (added, 1, c.rightTone), 0.45);
        EXPECT_LT (toneAt (added, 1, c.rightTone == 1000.0 ? 3000.0 : 1000.0), 0.01);
    }
}

TEST (SampleLoader, RefusedFilesLeaveThePlayerAsItWas)
{
    ScopedFolder samples;
    const auto& root = samples.folder;
    const auto good = root.getChildFile ("good.wav");
    writeAudio (good, 1, 48000.0, 480, sineFill (1000.0, 48000.0));

    struct Case { const char* name; std::function<juce::File()> make; };
    const Case cases[] {
        { "a WAV with no samples", [&] { auto f = root.getChildFile ("empty.wav"); writeAudio (f, 2, 48000.0, 0); return f; } },
        { "random bytes named .wav", [&] {
              auto f = root.getChildFile ("corrupt.wav");
              juce::MemoryBlock bytes (4000);
              // A fixed seed gives the same bytes on every run.
              juce::Random (3).fillBitsRandomly (bytes.getData(), bytes.getSize());
              f.replaceWithData (bytes.getData(), bytes.getSize());
              return f; } },
        { "an empty file", [&] { auto f = root.getChildFile ("zero.wav"); f.create(); return f; } },
        { "a text file", [&] { auto f = root.getChildFile ("notes.txt"); writeText (f, "hello"); return f; } },
        { "a missing file", [&] { return root.getChildFile ("missing.wav"); } },
        { "a folder", [&] { auto f = root.getChildFile ("folder.wav"); f.createDirectory(); return f; } },
        // JUCE opens these, then writes none of their samples.
        { "a 12-bit WAV", [&] { auto f = root.getChildFile ("twelve.wav"); test::writePcmByHand (f, 1, 48000, 12, 480); return f; } },
        { "a 12-bit AIFF", [&] { auto f = root.getChildFile ("twelve.aiff"); test::writePcmByHand (f, 2, 48000, 12, 480); return f; } },
        // Ten minutes and one second at the file's own 1 kHz: over the cap.
        { "a file over ten minutes", [&] { auto f = root.getChildFile ("long.wav"); writeAudio (f, 1, 1000.0, 601000, sineFill (3000.0, 1000.0), 8); return f; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bad = c.make();

        // Both rigs load the good file. The output after a refusal must then match the untouched
        // rig exactly, a difference of 0, so a refused file keeps the earlier sample and the way
        // it plays.
        LoaderRig reference, tested;
        ASSERT_TRUE (reference.loader.loadSample (good));
        ASSERT_TRUE (tested.loader.loadSample (good));

        EXPECT_FALSE (tested.loader.loadSample (bad));
        EXPECT_EQ (test::maxAbsDifference (tested.added(), reference.added()), 0.0f);
    }
}

TEST (SampleLoader, TakesOnlySampleWidthsJuceDecodes)
{
    ScopedFolder samples;

    struct Case { const char* file; int bits; bool floatingPoint; bool taken; };
    // The widths taken are the whole-byte integers 8 to 32 and, for WAV, 32-bit float. Odd widths
    // and 16- or 24-bit floats are refused. AIFF has no float cases, since writePcmByHand ignores
    // floatingPoint for AIFF.
    const Case cases[] {
        { "int8.wav", 8, false, true },    { "int16.wav", 16, false, true }, { "int24.wav", 24, false, true },
        { "int32.wav", 32, false, true },  { "float32.wav", 32, true, true },
        { "int12.wav", 12, false, false }, { "int20.wav", 20, false, false }, { "int4.wav", 4, false, false },
        { "float16.wav", 16, true, false }, { "float24.wav", 24, true, false },
        { "int8.aiff", 8, false, true },   { "int16.aiff", 16, false, true }, { "int24.aiff", 24, false, true },
        { "int32.aiff", 32, false, true },
        { "int12.aiff", 12, false, false }, { "int20.aiff", 20, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto file = samples.folder.getChildFile (c.file);
        test::writePcmByHand (file, 2, 48000, c.bits, 480, c.floatingPoint);

        // A loader with no player still reports whether the file would be taken.
        EXPECT_EQ (Service::SampleLoader (nullptr).loadSample (file), c.taken);
    }
}

TEST (SampleLoader, AcceptsAFileJustUnderTheCap)
{
    ScopedFolder samples;
    const auto file = samples.folder.getChildFile ("long.wav");
    // 599000 frames at 1 kHz are 599 s, one second under the ten minutes; 601000 frames in the
    // refused case are one second over.
    writeAudio (file, 1, 1000.0, 599000, {}, 8);

    EXPECT_TRUE (Service::SampleLoader (nullptr).loadSample (file));
}

//==============================================================================
namespace
{
/** A sample written into the plug-in's own sample folder for one test, removed afterwards. */
struct SampleInLibrary
{
    SampleInLibrary()
    {
        // This is the plug-in's real sample folder. Only the file is deleted afterwards, because
        // the folder may have existed before the test.
        const auto folder = Config::SamplePlayer::defaultDirectory().value;
        folder.createDirectory();
        file = test::uniqueChild (folder, "texture fixture", ".wav");
        writeAudio (file, 1, 48000.0, 480, sineFill (1000.0, 48000.0));
    }

    ~SampleInLibrary() { file.deleteFile(); }

    // The name is stored without its extension, as state names are.
    juce::String name() const { return file.getFileNameWithoutExtension(); }

    juce::File file;
};

/** A state blob whose layer is audible as soon as a sample plays, naming the given sample. */
juce::MemoryBlock stateNaming (const juce::String& sampleName, const juce::String& pathBelowFolder = {})
{
    // The source processor only produces the blob. The tests restore it into a separate prepared
    // processor.
    VentriskAudioProcessor source;
    for (const auto& [id, value] : std::initializer_list<std::pair<juce::String, float>> {
             { PlayerIds::attack.id, 0.0f }, { PlayerIds::decay.id, 0.0f }, { PlayerIds::sustain.id, 1.0f },
             { PlayerIds::threshold.id, -80.0f }, { PlayerIds::mix.id, 1.0f } })
        test::setParameter (source, id, value);

    source.apvts.state.setProperty (PlayerIds::currentFileName.key, sampleName, nullptr);
    // An empty path leaves the property out, so the restore falls back to the name search.
    if (pathBelowFolder.isNotEmpty())
        source.apvts.state.setProperty (PlayerIds::currentFilePath.key, pathBelowFolder, nullptr);

    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    return blob;
}

/** The 1 kHz the fixture sample adds to a constant input, after the gate has opened. */
double textureLevel (VentriskAudioProcessor& processor)
{
    // The constant input carries no 1 kHz of its own, so the level read at 1 kHz on channel 0
    // comes from the fixture's sine.
    auto buffer = test::constant (0.25f, 24000);
    test::process (processor, buffer);
    return test::amplitudeAt (buffer, 0, 19200, 4800, 1000.0, test::sampleRate);
}

} // namespace

TEST (SampleReload, ARestoredStateBringsBackItsSampleWhicheverThreadRestoresIt)
{
    SampleInLibrary sample;
    const auto blob = stateNaming (sample.name());

    struct Case { const char* name; bool fromHostThread; };
    constexpr Case cases[] { { "message thread", false }, { "host thread", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = test::preparedProcessor();

        // A restore run on the host thread must give the same audible result as one run on the
        // message thread.
        if (c.fromHostThread)
            test::onHostThread ([&] { processor->setStateInformation (blob.getData(), (int) blob.getSize()); });
        else
            processor->setStateInformation (blob.getData(), (int) blob.getSize());

        test::deliverMessages (50);
        EXPECT_GT (textureLevel (*processor), 0.1);
    }
}

TEST (SampleReload, ARestoredStateBringsBackTheChosenOfTwoSamplesOfOneName)
{
    // In the plug-in's own sample folder: A holds a 3 kHz sample, B one of
    // 1 kHz, both of one name that no other test uses.
    const auto library = Config::SamplePlayer::defaultDirectory().value;
    // Kits are made below the real library and removed afterwards. The Uuid in the name keeps both
    // files from matching any other test's sample.
    ScopedFolder kits (library);
    const auto name = "same " + juce::Uuid().toString();
    writeAudio (kits.folder.getChildFile ("A/" + name + ".wav"), 1, 48000.0, 480, sineFill (3000.0, 48000.0));
    writeAudio (kits.folder.getChildFile ("B/" + name + ".wav"), 1, 48000.0, 480, sineFill (1000.0, 48000.0));
    // The stored path is relative to the library, so it starts with the kit folder's own name.
    const auto pathOfB = kits.folder.getFileName() + "/B/" + name + ".wav";

    struct Case { const char* why; juce::String path; double minimum, maximum; };
    // Without a path, A's 3 kHz sample is loaded, so the 1 kHz level must stay under 0.001.
    const Case cases[] { { "B chosen", pathOfB, 0.1, 10.0 }, { "no path: the first by name, A", {}, 0.0, 0.001 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto blob = stateNaming (name, c.path);
        auto processor = test::preparedProcessor();
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
        test::deliverMessages (50);

        const auto level = textureLevel (*processor); // the 1 kHz of B
        EXPECT_GE (level, c.minimum);
        EXPECT_LE (level, c.maximum);
    }
}

TEST (SampleReload, NothingPlaysForANameThatFindsNoSample)
{
    SampleInLibrary sample;

    struct Case { const char* name; juce::String stored; double minimum, maximum; };
    // An empty stored name must load nothing; it must not match the first file in the library.
    const Case cases[] { { "the fixture", sample.name(), 0.1, 10.0 }, { "no such sample", "no such sample", 0.0, 0.001 },
                         { "empty name", {}, 0.0, 0.001 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto blob = stateNaming (c.stored);
        auto processor = test::preparedProcessor();
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
        test::deliverMessages (50);

        const auto level = textureLevel (*processor);
        EXPECT_GE (level, c.minimum);
        EXPECT_LE (level, c.maximum);
    }
}
