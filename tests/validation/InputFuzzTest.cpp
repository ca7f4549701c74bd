// Everything that reaches the plug-in from outside (a host's state blob, a
// preset file, a sample file), damaged in every way a fuzzer would try: no
// input may crash or hang it, and a refused input must change nothing.

#include "dsp/ParameterTreeRig.h"
#include "TestSignals.h"
#include "dsp/SamplePlayer.h"
#include "presets/PresetFile.h"
#include "presets/SampleLoader.h"
#include "presets/SampleFiles.h"
#include "presets/ScopedPresetHome.h"
#include "validation/InputMutator.h"
#include "validation/ValidationRig.h"

#include <gtest/gtest.h>

namespace
{
// The normal build runs 10^5 inputs per target; the sanitizer builds, ten to
// twenty times slower, look for memory and undefined-behaviour faults in a
// tenth of them.
#if FERRAWN_SANITIZED
constexpr int fuzzInputs = 10000;
#else
constexpr int fuzzInputs = 100000;
#endif

using test::stateOf;

juce::MemoryBlock textBlock (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** Whatever state was taken, every parameter holds a value inside its range
    and the audio thread reads a finite one. Returns the first offender. */
juce::String firstParameterOutOfRange (VentriskAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto& ranged = *static_cast<juce::RangedAudioParameter*> (parameter);
        const auto normalised = ranged.getValue();
        const auto raw = processor.apvts.getRawParameterValue (ranged.paramID)->load();
        const auto& range = ranged.getNormalisableRange();
        if (! (normalised >= 0.0f && normalised <= 1.0f) || ! (raw >= range.start && raw <= range.end))
            return ranged.paramID + " = " + juce::String (raw);
    }
    return {};
}

/** A few valid states of different shapes: the defaults, everything moved,
    and one naming only two parameters. */
std::vector<VentriskAudioProcessor*> seedProcessors (std::vector<std::unique_ptr<VentriskAudioProcessor>>& owned)
{
    std::vector<VentriskAudioProcessor*> result;
    juce::Random random (31);
    for (int i = 0; i < 2; ++i)
    {
        owned.push_back (std::make_unique<VentriskAudioProcessor>());
        if (i == 1)
            test::randomiseEveryParameter (*owned.back(), random);
        result.push_back (owned.back().get());
    }
    return result;
}

/** A valid state naming only its first few parameters (the rest keep their
    values when it loads): short seeds keep a run of 10^5 inputs quick. */
juce::ValueTree shortenedState (VentriskAudioProcessor& processor, int numParameters)
{
    auto state = processor.apvts.copyState();
    while (state.getNumChildren() > numParameters)
        state.removeChild (state.getNumChildren() - 1, nullptr);
    return state;
}

/** Where the fuzzed files go: a memory-backed folder when the system has one,
    since every input is written once; otherwise the test's own home. */
juce::File fuzzFolder (const test::ScopedPresetHome& home)
{
    const juce::File shared ("/dev/shm");
    const auto folder = shared.isDirectory() ? test::uniqueChild (shared, "ferrawn-fuzz")
                                             : home.documents().getChildFile ("fuzz");
    folder.createDirectory();
    return folder;
}

juce::ValueTree twoParameterState()
{
    juce::ValueTree state (Config::parameterRootId);
    for (const auto& [id, value] : { std::pair<const char*, double> { "inputGain", 6.0 }, { "pumperRateSync", 3.0 } })
        state.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", value } }), nullptr);
    return state;
}

/** Tallies a fuzz run, keeping the first fault of each kind for the report. */
struct FuzzTally
{
    void fault (const juce::String& what, int input)
    {
        if (faults++ == 0)
            first = "input " + juce::String (input) + ": " + what;
    }

    int accepted = 0, refused = 0, faults = 0;
    juce::String first;
};
} // namespace

//==============================================================================
TEST (InputFuzz, StateBlobs)
{
    std::vector<std::unique_ptr<VentriskAudioProcessor>> owned;
    std::vector<juce::MemoryBlock> seeds;
    const auto processors = seedProcessors (owned);
    seeds.push_back (stateOf (*processors[1]));
    for (const auto& state : { shortenedState (*processors[0], 12), shortenedState (*processors[1], 12), twoParameterState() })
    {
        juce::MemoryOutputStream stream;
        state.writeToStream (stream);
        seeds.push_back (stream.getMemoryBlock());
    }

    VentriskAudioProcessor processor;
    const auto& base = seeds[0];
    processor.setStateInformation (base.getData(), (int) base.getSize());
    auto before = stateOf (processor);

    test::InputMutator mutator (seeds, 101);
    FuzzTally tally;

    for (int i = 0; i < fuzzInputs; ++i)
    {
        test::InputMutator::Kind kind;
        const auto input = mutator.next (kind);
        processor.setStateInformation (input.getData(), (int) input.getSize());
        const auto after = stateOf (processor);

        if (after == before)
        {
            ++tally.refused;
            continue;
        }

        ++tally.accepted;
        if (test::InputMutator::isCertainlyInvalid (kind))
            tally.fault ("a damaged blob was taken", i);
        if (const auto bad = firstParameterOutOfRange (processor); bad.isNotEmpty())
            tally.fault ("restored parameter out of range: " + bad, i);

        processor.setStateInformation (base.getData(), (int) base.getSize());
        before = stateOf (processor);
    }

    EXPECT_EQ (tally.faults, 0) << tally.first;
    EXPECT_GT (tally.accepted, 0) << "no mutated blob was ever taken: the run tried nothing that decodes";
    EXPECT_GT (tally.refused, fuzzInputs / 4);
}

//==============================================================================
TEST (InputFuzz, PresetFiles)
{
    test::ScopedPresetHome home;

    std::vector<std::unique_ptr<VentriskAudioProcessor>> owned;
    std::vector<juce::MemoryBlock> seeds;
    const auto processors = seedProcessors (owned);
    seeds.push_back (textBlock (processors[1]->apvts.copyState().toXmlString()));
    for (const auto& state : { shortenedState (*processors[0], 12), shortenedState (*processors[1], 12), twoParameterState() })
        seeds.push_back (textBlock (state.toXmlString()));

    VentriskAudioProcessor processor;
    const auto folder = fuzzFolder (home);
    const auto file = folder.getChildFile ("fuzz.preset");

    const auto baseState = stateOf (*processors[1]);
    const auto reset = [&] { processor.setStateInformation (baseState.getData(), (int) baseState.getSize()); };
    reset();
    auto before = stateOf (processor);

    test::InputMutator mutator (seeds, 202);
    FuzzTally tally;

    for (int i = 0; i < fuzzInputs; ++i)
    {
        test::InputMutator::Kind kind;
        const auto input = mutator.next (kind);
        ASSERT_TRUE (file.replaceWithData (input.getData(), input.getSize()));

        // Every input goes through the file reader; one in ten all the way
        // through the preset service's load into the instance.
        if (i % 10 != 0)
        {
            const auto state = Service::readPresetFile (file);
            if (state.isValid() && ! state.hasType (Config::parameterRootId))
                tally.fault ("a state of another type was read", i);
            ++(state.isValid() ? tally.accepted : tally.refused);
            continue;
        }

        if (! processor.presetManager->loadPreset (file.getFullPathName()))
        {
            ++tally.refused;
            if (stateOf (processor) != before)
                tally.fault ("a refused preset changed the state", i);
            continue;
        }

        ++tally.accepted;
        if (kind == test::InputMutator::Kind::randomBytes)
            tally.fault ("random bytes loaded as a preset", i);
        if (const auto bad = firstParameterOutOfRange (processor); bad.isNotEmpty())
            tally.fault ("loaded parameter out of range: " + bad, i);

        reset();
        before = stateOf (processor);
    }

    folder.deleteRecursively();
    EXPECT_EQ (tally.faults, 0) << tally.first;
    EXPECT_GT (tally.accepted, 0);
    EXPECT_GT (tally.refused, 0);
}

//==============================================================================
namespace
{
/** A short file of the given format, written by JUCE's own writer into memory. */
juce::MemoryBlock encodedSample (juce::AudioFormat& format, int channels, double rate, int bits, int numSamples)
{
    juce::MemoryBlock bytes;
    {
        auto* stream = new juce::MemoryOutputStream (bytes, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream, rate, (unsigned int) channels, bits, {}, 0));
        if (writer == nullptr)
        {
            delete stream;
            return {};
        }
        const auto audio = test::noise (numSamples, channels, 0.5f, 41);
        writer->writeFromAudioSampleBuffer (audio, 0, numSamples);
    }
    return bytes;
}
} // namespace

TEST (InputFuzz, SampleFiles)
{
    test::ScopedPresetHome home;

    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;

    // Each format fuzzed from its own seeds, under its own extension, since
    // the loader picks the decoder by the file's extension.
    // FLAC gets the fewest inputs: a damaged header there may claim minutes
    // of audio, which the loader then decodes in full (within its cap).
    struct Format { juce::AudioFormat& format; const char* extension; int inputs; std::vector<std::pair<int, int>> shapes; };
    Format formats[] { { wav, "wav", fuzzInputs * 4 / 10, { { 1, 16 }, { 2, 24 }, { 2, 32 } } },
                       { aiff, "aiff", fuzzInputs * 3 / 10, { { 1, 16 }, { 2, 24 } } },
                       { flac, "flac", fuzzInputs / 10, { { 2, 16 } } },
                       { ogg, "ogg", fuzzInputs * 2 / 10, { { 2, 0 } } } };

    test::ParameterTreeRig tree;
    Processor::SamplePlayer player (tree.apvts);
    test::ParameterTreeRig::prepare (player, test::sampleRate, 8, 2);
    Service::SampleLoader loader (&player);

    // The sample that must still be playing after any refused file.
    Processor::ReferenceCountedBuffer::Ptr playing (new Processor::ReferenceCountedBuffer (2, 64, 48000.0));
    playing->audio.makeCopyOf (test::noise (64, 2, 0.5f, 42));
    juce::AudioBuffer<float> oneSample (2, 1);
    const auto restorePlaying = [&] {
        player.handOver (playing);
        test::ParameterTreeRig::run (player, oneSample, 1); // the audio thread takes it
        player.timerCallback();                               // and lets go of anything else
        return playing->getReferenceCount();
    };
    auto playingReferences = restorePlaying();

    const auto folder = fuzzFolder (home);
    FuzzTally tally;
    int input = 0;
    for (auto& [format, extension, inputs, shapes] : formats)
    {
        std::vector<juce::MemoryBlock> seeds;
        for (auto [channels, bits] : shapes)
            seeds.push_back (encodedSample (format, channels, 44100.0, bits == 0 ? 16 : bits, 300));
        ASSERT_GT (seeds.front().getSize(), 0u) << extension;

        const auto file = folder.getChildFile (juce::String ("fuzz.") + extension);
        test::InputMutator mutator (seeds, 303 + input);

        for (int i = 0; i < inputs; ++i, ++input)
        {
            test::InputMutator::Kind kind;
            const auto bytes = mutator.next (kind);
            ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

            if (loader.loadSample (file))
            {
                ++tally.accepted;
                if (kind == test::InputMutator::Kind::randomBytes && bytes.getSize() > 64)
                    tally.fault (juce::String ("random bytes decoded as ") + extension, input);
                playingReferences = restorePlaying();
                continue;
            }

            ++tally.refused;
            // A refused file hands nothing over: after a block the same sample still plays.
            test::ParameterTreeRig::run (player, oneSample, 1);
            if (playing->getReferenceCount() != playingReferences)
                tally.fault (juce::String ("a refused ") + extension + " file replaced the sample", input);
        }
    }

    folder.deleteRecursively();
    EXPECT_EQ (tally.faults, 0) << tally.first;
    EXPECT_GT (tally.accepted, 0);
    EXPECT_GT (tally.refused, 0);
}
