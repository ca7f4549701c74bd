// Every unit held to the same contract, at two sample rates and awkward block
// sizes: nothing allocated, freed or locked while processing; bypass and a
// mix of 0 leave the block exactly as it was; the output does not depend on
// how the host cuts its blocks; after reset the same input gives the same
// output; and a release and prepare with the signal running on do not click.
// Each unit's own formulas are tested in its own file.

#include "ParameterTreeRig.h"
#include "RealtimeGuard.h"
#include "TestSignals.h"

#include "dsp/BitCrusher.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/Pumper.h"
#include "dsp/SamplePlayer.h"
#include "dsp/StereoExpander.h"
#include "dsp/WowFlutterProcessor.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace
{
enum class Unit { samplePlayer, bitCrusher, reverb, pumper, wowAndFlutter, stereoExpander };

const char* name (Unit unit)
{
    switch (unit)
    {
        case Unit::samplePlayer:   return "SamplePlayer";
        case Unit::bitCrusher:     return "BitCrusher";
        case Unit::reverb:         return "Reverb";
        case Unit::pumper:         return "Pumper";
        case Unit::wowAndFlutter:  return "WowAndFlutter";
        case Unit::stereoExpander: return "StereoExpander";
    }
    return "?";
}

/** Each unit at work, away from its defaults; ids of its bypass and its mix
    (none for the stereo expander, whose switch belongs to the processor). */
struct UnitSettings
{
    std::vector<test::Setting> active;
    juce::String bypassId, mixId;
};

UnitSettings settingsFor (Unit unit)
{
    switch (unit)
    {
        case Unit::samplePlayer:
        {
            namespace Ids = Config::SamplePlayer;
            return { { { Ids::mix.id, 0.7f }, { Ids::threshold.id, -80.0f }, { Ids::attack.id, 0.1f }, { Ids::sustain.id, 0.8f },
                       { Ids::sampleLC.id, 200.0f }, { Ids::sampleHC.id, 8000.0f } },
                     Ids::bypass.id, Ids::mix.id };
        }
        case Unit::bitCrusher:
        {
            namespace Ids = Config::BitCrusher;
            return { { { Ids::dryWet.id, 0.8f }, { Ids::bitRate.id, 8.0f }, { Ids::sampleRate.id, 0.3f },
                       { Ids::crusherLC.id, 100.0f }, { Ids::crusherHC.id, 12000.0f },
                       { Config::WaveShaper::waveShaperDryWet.id, 8.0f }, { Config::WaveShaper::waveShaperMode.id, 2.0f } },
                     Ids::bypass.id, Ids::dryWet.id };
        }
        case Unit::reverb:
        {
            namespace Ids = Config::Chorus;
            // No pre-delay: a pre-delay glides in one step per block, so its first blocks depend on their length.
            return { { { Ids::mix.id, 0.6f }, { Ids::depth.id, 0.7f }, { Ids::rate.id, 0.0f },
                       { Ids::chorusLC.id, 150.0f }, { Ids::chorusHC.id, 9000.0f } },
                     Ids::bypass.id, Ids::mix.id };
        }
        case Unit::pumper:
        {
            namespace Ids = Config::Pumper;
            // Free-running: a synced pump re-aligns to the host's position at every block.
            return { { { Ids::pumperMix.id, 0.9f }, { Ids::pumperDepth.id, 0.8f }, { Ids::pumperSync.id, 0.0f },
                       { Ids::pumperRate.id, 7.0f }, { Ids::pumperLC.id, 60.0f }, { Ids::pumperHC.id, 15000.0f },
                       { Ids::pumperAttackStart.id, 0.01f }, { Ids::pumperAttackEnd.id, 1.0f }, { Ids::pumperAttackBias.id, 0.9f },
                       { Ids::pumperReleaseStart.id, 0.1f }, { Ids::pumperReleaseEnd.id, 0.8f }, { Ids::pumperReleaseBias.id, 0.2f } },
                     Ids::bypass.id, Ids::pumperMix.id };
        }
        case Unit::wowAndFlutter:
        {
            namespace Ids = Config::Wow;
            // No rate jitter: it is drawn once per block, so it would follow the block length.
            return { { { Ids::wowMix.id, 0.8f }, { Ids::wowDepth.id, 0.7f }, { Ids::flutterDepth.id, 0.9f },
                       { Ids::wowVariance.id, 0.6f }, { Ids::wowDrift.id, 0.0f } },
                     Ids::bypass.id, Ids::wowMix.id };
        }
        case Unit::stereoExpander:
            return { { { Config::Stereo::stereoExpanderWidth.id, 4.0f }, { Config::Stereo::stereoExpanderCO.id, 1200.0f } }, {}, {} };
    }
    return {};
}

/** One unit on its own parameter tree, with a playing host's transport for the pumper. */
class UnitRig
{
public:
    explicit UnitRig (Unit unitToBuild) : unit (unitToBuild)
    {
        for (const auto& [id, value] : settingsFor (unit).active)
            tree.set (id, value);

        processor = build();
    }

    void set (const juce::String& id, float value) { tree.set (id, value); }

    void setNormalised (const juce::String& id, float value) { tree.apvts.getParameter (id)->setValueNotifyingHost (value); }

    void prepare (double rate, int maximumBlock)
    {
        sampleRate = rate;
        test::ParameterTreeRig::prepare (*processor, rate, maximumBlock, 2);

        if (auto* wow = dynamic_cast<WowFlutterProcessor*> (processor.get()))
            wow->setSeed (11);

        if (auto* player = dynamic_cast<Processor::SamplePlayer*> (processor.get()))
            giveASample (*player);
    }

    /** The input, processed in blocks of blockSize samples. */
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, int blockSize)
    {
        auto output = input;
        process (output, blockSize);
        return output;
    }

    /** Processes the buffer in place in blocks of blockSize samples. [no allocation] */
    void process (juce::AudioBuffer<float>& buffer, int blockSize)
    {
        juce::dsp::AudioBlock<float> whole (buffer);

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
            auto piece = whole.getSubBlock ((size_t) start, (size_t) length);
            processor->process (juce::dsp::ProcessContextReplacing<float> (piece));
            ppqPosition += (float) (length / sampleRate * bpm / 60.0);
        }
    }

    void reset()
    {
        processor->reset();
        ppqPosition = 0.0f;
    }

    /** What a host's prepare does to the unit it prepared before, here for
        the same rate: after a release (a reset) or, as some hosts do,
        without one. The transport runs on. */
    void prepareAgain (int maximumBlock, bool released)
    {
        if (released)
            processor->reset();
        test::ParameterTreeRig::prepare (*processor, sampleRate, maximumBlock, 2);
    }

private:
    std::unique_ptr<juce::dsp::ProcessorBase> build()
    {
        auto& apvts = tree.apvts;
        switch (unit)
        {
            case Unit::samplePlayer:   return std::make_unique<Processor::SamplePlayer> (apvts);
            case Unit::bitCrusher:     return std::make_unique<Processor::BitCrusher> (apvts);
            case Unit::reverb:         return std::make_unique<Processor::Chorus> (apvts);
            case Unit::pumper:         return std::make_unique<Processor::Pumper> (apvts, bpm, ppqPosition, isPlaying);
            case Unit::wowAndFlutter:  return std::make_unique<WowFlutterProcessor> (apvts);
            case Unit::stereoExpander: return std::make_unique<Processor::StereoExpander> (apvts);
        }
        return {};
    }

    void giveASample (Processor::SamplePlayer& player)
    {
        const auto length = (int) sampleRate / 2;
        Processor::ReferenceCountedBuffer::Ptr sample (new Processor::ReferenceCountedBuffer (2, length, sampleRate));
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                sample->audio.setSample (channel, i, 0.4f * std::sin (0.03f * (float) i + (float) channel));

        player.handOver (sample);

        // The player takes a handed-over sample at the start of a block.
        juce::AudioBuffer<float> silence (2, 1);
        silence.clear();
        juce::dsp::AudioBlock<float> block (silence);
        player.process (juce::dsp::ProcessContextReplacing<float> (block));
        player.reset();
    }

    Unit unit;
    test::ParameterTreeRig tree;
    double bpm = 120.0;
    float ppqPosition = 0.0f;
    bool isPlaying = true;
    double sampleRate = test::sampleRate;
    std::unique_ptr<juce::dsp::ProcessorBase> processor;
};

struct UnitCase
{
    Unit unit;
    double sampleRate;
    int blockSize;
};

/** Names the case in test listings (instead of its bytes). */
void PrintTo (const UnitCase& c, std::ostream* out)
{
    *out << name (c.unit) << " at " << c.sampleRate << " Hz in blocks of " << c.blockSize;
}

constexpr int tableBlockSizes[] { 1, 67, 512 };

std::vector<UnitCase> unitCases()
{
    std::vector<UnitCase> cases;
    for (auto unit : { Unit::samplePlayer, Unit::bitCrusher, Unit::reverb, Unit::pumper, Unit::wowAndFlutter, Unit::stereoExpander })
        for (double rate : { 44100.0, 96000.0 })
            for (int blockSize : tableBlockSizes)
                cases.push_back ({ unit, rate, blockSize });
    return cases;
}

/** A step larger than this many times the signal's own is heard as a click
    (the same rule as for a change of any control). */
constexpr float clickRatio = 3.0f;

/** What every row is compared with: a size no row runs, so that each row
    compares two different block sizes. */
constexpr int referenceBlockSize = 1000;

static_assert ([] {
    for (auto size : tableBlockSizes)
        if (size == referenceBlockSize)
            return false;
    return true;
}(), "the reference block size must differ from every block size of the table");

class UnitContract : public ::testing::TestWithParam<UnitCase>
{
protected:
    void SetUp() override { rig.prepare (GetParam().sampleRate, GetParam().blockSize); }

    /** A quarter of a second of noise: long enough for ramps, holds and envelopes to move. */
    juce::AudioBuffer<float> input() const { return test::noise ((int) (GetParam().sampleRate / 4), 2, 0.5f, 23); }

    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& in) { return rig.run (in, GetParam().blockSize); }

    UnitRig rig { GetParam().unit };
};

TEST_P (UnitContract, NeitherAllocatesFreesNorLocksWhileProcessing)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    auto buffer = input();
    const auto blockSize = GetParam().blockSize;
    const int lengths[] { blockSize, blockSize / 2 + 1, 1, blockSize };
    const auto fresh = buffer;
    juce::Random random (31);
    test::RealtimeCounts counts;
    auto allFinite = true;

    for (int round = 0; round < 200; ++round)
    {
        // Each round starts from the input: fed back into itself, a widening
        // unit would grow its own output without bound.
        buffer.makeCopyOf (fresh, true);

        // Parameters move between blocks, as automation does (rate changes start fades and restart holds).
        if (round % 7 == 0)
            for (const auto& setting : settingsFor (GetParam().unit).active)
                rig.setNormalised (setting.id, random.nextFloat());

        // The bypass flips now and then, so that its fades run too, also into each other.
        if (const auto& bypassId = settingsFor (GetParam().unit).bypassId; bypassId.isNotEmpty() && round % 11 < 2)
            rig.setNormalised (bypassId, round % 11 == 0 ? 1.0f : random.nextFloat());

        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, lengths[round % 4]);

        test::RealtimeGuard guard;
        rig.process (piece, blockSize);
        if (round % 50 == 49)
            rig.reset();   // the processor resets the chain on the audio thread after a bad block
        counts.add (guard);
        allFinite = allFinite && test::isFinite (buffer);
    }

    EXPECT_TRUE (counts.none()) << counts.describe();
    EXPECT_TRUE (allFinite);
}

TEST_P (UnitContract, BypassAndMixZeroLeaveTheBlockExactlyAsItWas)
{
    const auto settings = settingsFor (GetParam().unit);
    if (settings.bypassId.isEmpty())
        GTEST_SKIP() << "the stereo expander's switch belongs to the processor, and it has no mix";

    const auto in = input();

    struct Case { const char* name; juce::String id; float value; };
    for (const auto& c : { Case { "bypass", settings.bypassId, 1.0f }, Case { "mix 0", settings.mixId, 0.0f } })
    {
        SCOPED_TRACE (c.name);
        UnitRig neutral (GetParam().unit);
        neutral.set (c.id, c.value);
        neutral.prepare (GetParam().sampleRate, GetParam().blockSize);

        EXPECT_EQ (test::maxAbsDifference (neutral.run (in, GetParam().blockSize), in), 0.0f);
    }
}

TEST_P (UnitContract, GivesTheSameOutputWhateverTheBlockSize)
{
    if (GetParam().unit == Unit::samplePlayer)
        GTEST_SKIP() << "its gate measures the input's level once per block";

    const auto in = input();
    const auto out = run (in);

    UnitRig reference (GetParam().unit);
    reference.prepare (GetParam().sampleRate, referenceBlockSize);

    EXPECT_EQ (test::maxAbsDifference (out, reference.run (in, referenceBlockSize)), 0.0f);
}

/** The changes that start a fade or a glide: the bypass both ways, and the
    mix with the unit's other settings moved to new values. */
struct FadeCase
{
    const char* name;
    std::function<void (UnitRig&)> beforePrepare, afterFirstSample;
};

std::vector<FadeCase> fadeCases (Unit unit)
{
    const auto settings = settingsFor (unit);
    // Not the pre-delay, the wow's drift or the pumper's cycle: the first
    // glides a step per block, the second draws its jitter once per block and
    // a new cycle cross-fades in a step per block, by design.
    const auto moveEverySetting = [settings] (UnitRig& rig)
    {
        const juce::String movedOncePerBlock[] { Config::Chorus::rate.id, Config::Wow::wowDrift.id,
                                                 Config::Pumper::pumperRate.id, Config::Pumper::pumperSync.id };
        for (const auto& setting : settings.active)
            if (std::find (std::begin (movedOncePerBlock), std::end (movedOncePerBlock), setting.id) == std::end (movedOncePerBlock))
                rig.setNormalised (setting.id, setting.id == settings.mixId ? 0.3f : 0.65f);
    };

    return {
        { "bypass switched on", [] (UnitRig&) {}, [settings] (UnitRig& rig) { rig.set (settings.bypassId, 1.0f); } },
        { "bypass switched off", [settings] (UnitRig& rig) { rig.set (settings.bypassId, 1.0f); },
          [settings] (UnitRig& rig) { rig.set (settings.bypassId, 0.0f); } },
        { "settings moved", [] (UnitRig&) {}, moveEverySetting },
    };
}

TEST_P (UnitContract, GivesTheSameOutputWhateverTheBlockSizeWithFadesInFlight)
{
    const auto unit = GetParam().unit;
    if (settingsFor (unit).bypassId.isEmpty())
        GTEST_SKIP() << "the stereo expander's switch belongs to the processor, and it has no mix";
    if (unit == Unit::samplePlayer)
        GTEST_SKIP() << "its output follows the block length already without a fade (see above)";

    const auto in = input();

    for (const auto& c : fadeCases (unit))
    {
        SCOPED_TRACE (c.name);

        // Each change is made after a first block of one sample, so every fade
        // starts at the second sample whatever the block size. (The pumper's
        // curve takes its settings as they are in its first block, and glides
        // only from there.)
        auto run = [&] (int blockSize)
        {
            UnitRig freshRig (unit);
            c.beforePrepare (freshRig);
            freshRig.prepare (GetParam().sampleRate, blockSize);

            auto out = in;
            juce::AudioBuffer<float> first (out.getArrayOfWritePointers(), 2, 0, 1);
            juce::AudioBuffer<float> rest (out.getArrayOfWritePointers(), 2, 1, out.getNumSamples() - 1);
            freshRig.process (first, 1);
            c.afterFirstSample (freshRig);
            freshRig.process (rest, blockSize);
            return out;
        };

        EXPECT_EQ (test::maxAbsDifference (run (GetParam().blockSize), run (referenceBlockSize)), 0.0f);
    }
}

TEST_P (UnitContract, BypassAndMixZeroNullOnceTheirFadeHasEnded)
{
    const auto settings = settingsFor (GetParam().unit);
    if (settings.bypassId.isEmpty())
        GTEST_SKIP() << "the stereo expander's switch belongs to the processor, and it has no mix";

    // Longer than any unit's fade (the mixer's 50 ms, the wow's 20 ms) and one block.
    const auto settled = (int) (0.05 * GetParam().sampleRate) + GetParam().blockSize;

    struct Case { const char* name; juce::String id; float value; };
    for (const auto& c : { Case { "bypass", settings.bypassId, 1.0f }, Case { "mix 0", settings.mixId, 0.0f } })
    {
        SCOPED_TRACE (c.name);
        auto playing = input();
        rig.process (playing, GetParam().blockSize);

        rig.set (c.id, c.value);
        auto fading = input();
        const auto in = fading;
        rig.process (fading, GetParam().blockSize);

        float largest = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = settled; i < in.getNumSamples(); ++i)
                largest = std::max (largest, std::abs (fading.getSample (channel, i) - in.getSample (channel, i)));
        EXPECT_EQ (largest, 0.0f);

        // Back on for the next case.
        rig.set (c.id, c.id == settings.bypassId ? 0.0f : 0.7f);
    }
}

TEST_P (UnitContract, SwitchedBackOnAfterItsBypassPlaysNothingFromBeforeIt)
{
    const auto settings = settingsFor (GetParam().unit);
    if (settings.bypassId.isEmpty())
        GTEST_SKIP() << "the stereo expander's switch belongs to the processor (see SwitchedBackOnTest)";

    // Noise leaves state in every line, filter, envelope and hold; the bypass
    // then runs its fade to the end before the unit is switched back on.
    run (input());
    rig.set (settings.bypassId, 1.0f);
    run (input());
    rig.set (settings.bypassId, 0.0f);

    // On silence, a unit that kept nothing gives what a fresh unit gives.
    const auto silence = test::constant (0.0f, (int) (GetParam().sampleRate / 10));
    UnitRig fresh (GetParam().unit);
    fresh.prepare (GetParam().sampleRate, GetParam().blockSize);

    const auto out = run (silence);
    const auto freshOut = fresh.run (silence, GetParam().blockSize);
    EXPECT_LE (test::maxAbsDifference (out, silence), test::maxAbsDifference (freshOut, silence));
}

TEST_P (UnitContract, ResetThenTheSameInputGivesTheSameOutput)
{
    if (GetParam().unit == Unit::wowAndFlutter)
        GTEST_SKIP() << "its modulation runs on through a reset, which clears only its lines and filters";
    if (GetParam().unit == Unit::pumper)
        GTEST_SKIP() << "its free-running cycle runs on through a reset";
    if (GetParam().unit == Unit::samplePlayer)
        GTEST_SKIP() << "its playback position runs on through a reset";

    const auto in = input();

    // A first run leaves state in every line, filter and envelope; reset must clear it.
    run (in);
    rig.reset();
    const auto first = run (in);
    rig.reset();
    const auto second = run (in);

    EXPECT_EQ (test::maxAbsDifference (first, second), 0.0f);
}

TEST_P (UnitContract, APrepareAfterAReleaseDoesNotClickOnASignalThatRunsOn)
{
    // A host that changes its block size or rate releases the unit (a reset)
    // and prepares it again, while its input runs on. From the first sample
    // after that on, over the longest hold and fade a unit then starts, no
    // step may be larger than a few times the signal's own there (the step
    // into the first sample is the host's seam, not the unit's). The sine is
    // at its peak there, where emptied lines that start to give out signal
    // again would jump the most.
    const auto unitRate = GetParam().sampleRate;
    const auto unitBlockSize = GetParam().blockSize;
    const auto preparedAgainAt = (int) (unitRate / 4) + (int) std::lround (unitRate / 440.0 / 4);
    const auto end = preparedAgainAt + (int) (unitRate / 4);
    const auto in = test::sine (440.0, 0.5f, end, 2, unitRate);

    auto renderAcrossTheMoment = [&] (bool prepareAgain)
    {
        UnitRig unitRig (GetParam().unit);
        unitRig.prepare (unitRate, unitBlockSize);

        auto out = in;
        juce::AudioBuffer<float> before (out.getArrayOfWritePointers(), 2, 0, preparedAgainAt);
        juce::AudioBuffer<float> after (out.getArrayOfWritePointers(), 2, preparedAgainAt, end - preparedAgainAt);
        unitRig.process (before, unitBlockSize);
        if (prepareAgain)
            unitRig.prepareAgain (unitBlockSize, true);
        unitRig.process (after, unitBlockSize);
        return out;
    };

    const auto ownStep = test::largestStep (renderAcrossTheMoment (false), preparedAgainAt + 1, end);
    EXPECT_LE (test::largestStep (renderAcrossTheMoment (true), preparedAgainAt + 1, end), clickRatio * ownStep);
}

TEST_P (UnitContract, PreparedTwiceBeforeItIsHeardAUnitStartsAsIfPreparedOnce)
{
    // Hosts often prepare twice before the first block; only a unit that has
    // been heard restarts from dry when prepared again.
    if (GetParam().unit == Unit::bitCrusher)
        GTEST_SKIP() << "its wave shaper's gain ramps in from 0 after a first prepare only: a second one starts it at its target";

    const auto in = input();
    UnitRig preparedTwice (GetParam().unit);
    preparedTwice.prepare (GetParam().sampleRate, GetParam().blockSize);
    preparedTwice.prepareAgain (GetParam().blockSize, false);

    EXPECT_EQ (test::maxAbsDifference (preparedTwice.run (in, GetParam().blockSize), run (in)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (AllUnits, UnitContract, ::testing::ValuesIn (unitCases()),
                          [] (const ::testing::TestParamInfo<UnitCase>& testCase)
                          {
                              return std::string (name (testCase.param.unit)) + "_" + std::to_string ((int) testCase.param.sampleRate)
                                     + "_block" + std::to_string (testCase.param.blockSize);
                          });
} // namespace
