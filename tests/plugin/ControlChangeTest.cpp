// The sound under change, through the whole processor: every float parameter
// stepped across most of its range, every switch and choice flipped both ways,
// the chain reordered and a state loaded both ways, each on a -6 dBFS 440 Hz
// sine with the changed unit made audible, once at a zero crossing and once at
// the peak. A change clicks when the largest sample-to-sample jump after it,
// over the longest fade a switch starts and to the moment that fade ends, is
// more than 3 times the larger of the signal's own largest step over the same
// frames without the change and in the new steady state.
//
// The rows come from the processor's own parameter list, so a new parameter is
// covered without being listed here.

#include "ReportingPlayHead.h"
#include "Setting.h"
#include "TestSignals.h"

#include "dsp/BandUnit.h"
#include "dsp/CrossFade.h"
#include "dsp/DspEngine.h"
#include "dsp/SamplePlayer.h"
#include "dsp/WowFlutterProcessor.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SwitchFade.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace
{
constexpr double rigSampleRate = 48000.0;
constexpr int rigBlockSize = 256;
constexpr int warmUpBlocks = 40;                      // 213 ms: reverb tails, envelopes and ramps settle
constexpr int changeFrame = warmUpBlocks * rigBlockSize; // the change falls on a block start

/** The longest fade a change starts, in frames: a band unit's bypass, the
    wow unit's, which switched on waits for fresh signal in its lines before
    it ramps in, the master section's switches, and a reorder's dip out and
    back in. */
int longestFade()
{
    const auto frames = [] (double seconds) { return CrossFade::lengthInSamples (rigSampleRate, seconds); };
    return std::max ({ frames (Processor::BandUnit::bypassRampSeconds),
                       WowFlutterProcessor::holdAfterResetSamples + frames (WowFlutterProcessor::mixRampSeconds),
                       frames (SwitchFade::fadeSeconds),
                       2 * frames (Processor::DspEngine::reorderFadeSeconds) });
}

/** Frames looked at after the change: every fade to its end, where a fading
    unit stops or settles, and a block beyond. */
const int window = longestFade() + rigBlockSize;

constexpr float sineAmplitude = 0.5012f;                 // -6 dBFS
constexpr double sineFrequency = 440.0;
constexpr float largestRatio = 3.0f;

/** Steppy by nature, not a click: exempt, with the reason. */
const std::map<juce::String, const char*> exempt {
    { Config::BitCrusher::bitRate.id, "the quantiser's bit depth: a 4-bit quantiser's output moves in steps of 0.5" },
};

using SettingList = std::vector<test::Setting>;

/** What makes a unit audible, and which parameters belong to it (by id prefix). */
struct Scene
{
    const char* name;
    juce::StringArray idPrefixes;
    SettingList audible;
    bool needsSample = false;
};

const std::vector<Scene>& scenes()
{
    namespace Sp = Config::SamplePlayer;
    namespace Bc = Config::BitCrusher;
    namespace Ch = Config::Chorus;
    namespace Pu = Config::Pumper;
    namespace Wo = Config::Wow;

    static const std::vector<Scene> all {
        { "sample player", { "samplePlayer", "sampe" },
          { { Sp::mix.id, 1.0f }, { Sp::threshold.id, -80.0f }, { Sp::attack.id, 0.01f }, { Sp::sustain.id, 1.0f },
            { Sp::sampleLC.id, 100.0f }, { Sp::sampleHC.id, 8000.0f } }, true },
        // The lowest reduced rate: its smoothing low-pass sits at 333 Hz, well
        // away from the sine, with steps no larger than the sine's own.
        { "bit crusher", { "bit", "crusher", "waveShaper", "tapeMode" },
          { { Bc::dryWet.id, 1.0f }, { Bc::bitRate.id, 12.0f }, { Bc::sampleRate.id, 0.0f },
            { Config::WaveShaper::waveShaperDryWet.id, 6.0f } } },
        { "reverb", { "chorus" }, { { Ch::mix.id, 1.0f }, { Ch::chorusLC.id, 100.0f } } },
        // Free-running, with a cycle that starts just before the change frame,
        // where the gain is at its lowest.
        { "pumper", { "pumper" },
          { { Pu::pumperMix.id, 1.0f }, { Pu::pumperDepth.id, 0.89f }, { Pu::pumperSync.id, 0.0f }, { Pu::pumperRate.id, 4.7f } } },
        { "wow and flutter", { "wow", "flutter" }, { { Wo::wowMix.id, 1.0f } } },
    };
    return all;
}

/** Everything else: the master section, with its compressor at work and its
    peak filter lifting, so that their settings are heard. */
const Scene defaultScene { "master section", {}, { { Config::Gain::compressor.id, 25.0f }, { Config::Filter::peakGain.id, 6.0f } } };

const Scene& sceneFor (const juce::String& id)
{
    for (const auto& scene : scenes())
        for (const auto& prefix : scene.idPrefixes)
            if (id.startsWith (prefix))
                return scene;
    return defaultScene;
}

enum class Moment { zeroCrossing, peak };

const char* describe (Moment moment) { return moment == Moment::zeroCrossing ? "at a zero crossing" : "at the peak"; }

/** A -6 dBFS 440 Hz sine that crosses zero (rising) or peaks at the change frame. */
juce::AudioBuffer<float> input (Moment moment)
{
    const auto phase = moment == Moment::zeroCrossing ? 0.0 : juce::MathConstants<double>::halfPi;
    juce::AudioBuffer<float> buffer (2, changeFrame + window);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto t = (double) (i - changeFrame) / rigSampleRate;
        const auto value = sineAmplitude * (float) std::sin (juce::MathConstants<double>::twoPi * sineFrequency * t + phase);
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, value);
    }
    return buffer;
}

//==============================================================================
/** A processor as a host runs it, with a playing transport at 120 bpm. */
class Rig
{
public:
    Rig()
    {
        processor = test::preparedProcessor (rigSampleRate, rigBlockSize);
        processor->setPlayHead (&playHead);

        // Wow and flutter draws its drift from a generator: the same seed in
        // every run makes the runs with and without the change comparable.
        if (auto* wow = dynamic_cast<WowFlutterProcessor*> (processor->dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::Wow)))
            wow->setSeed (7);
    }

    ~Rig() { processor->setPlayHead (nullptr); }

    void apply (const SettingList& settings)
    {
        for (const auto& [id, value] : settings)
            test::setParameter (*processor, id, value);
    }

    void setOrder (const juce::String& order)
    {
        processor->apvts.state.setProperty (Config::Common::processorOrder.key, order, nullptr);
        deliverMessages();
    }

    void loadState (const juce::MemoryBlock& state)
    {
        processor->setStateInformation (state.getData(), (int) state.getSize());
        deliverMessages();
    }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock blob;
        processor->getStateInformation (blob);
        return blob;
    }

    void giveTheSamplePlayerASample()
    {
        auto* player = dynamic_cast<Processor::SamplePlayer*> (processor->dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
        ASSERT_NE (player, nullptr);

        // A smooth tone, so that the layer itself has no steps.
        const auto length = (int) rigSampleRate;
        Processor::ReferenceCountedBuffer::Ptr sample (new Processor::ReferenceCountedBuffer (2, length, rigSampleRate));
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                sample->audio.setSample (channel, i, 0.3f * (float) std::sin (juce::MathConstants<double>::twoPi * 330.0 * i / rigSampleRate));

        player->handOver (sample);
    }

    /** Processes frames [start, end) of buffer in place, block by block. */
    void process (juce::AudioBuffer<float>& buffer, int start, int end)
    {
        juce::MidiBuffer midi;
        for (int i = start; i < end; i += rigBlockSize)
        {
            juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, i, juce::jmin (rigBlockSize, end - i));
            processor->processBlock (piece, midi);
            playHead.advance (piece.getNumSamples());
        }
    }

    /** Order changes reach the chain through the message loop. */
    static void deliverMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (2); }

    std::unique_ptr<VentriskAudioProcessor> processor;
    test::ReportingPlayHead playHead { test::Reporting::everyBlock, 120.0, rigSampleRate };
};

//==============================================================================
/** One change: how the processor stands before it, and the change itself. */
struct Change
{
    std::string name;
    std::function<void (Rig&)> before, change;
    bool needsSample = false;
};

/** The largest sample-to-sample step over the window after the change, across both channels. */
float largestStep (const juce::AudioBuffer<float>& output)
{
    float largest = 0.0f;
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
    {
        const auto* y = output.getReadPointer (channel);
        for (int i = changeFrame; i < changeFrame + window; ++i)
            largest = std::max (largest, std::abs (y[i] - y[i - 1]));
    }
    return largest;
}

/** Runs the input through a fresh rig set up by before; change (when given)
    is made at the change frame. */
juce::AudioBuffer<float> render (const Change& c, Moment moment, const std::function<void (Rig&)>* changeAtFrame)
{
    Rig rig;
    if (c.needsSample)
        rig.giveTheSamplePlayerASample();
    c.before (rig);

    auto buffer = input (moment);
    rig.process (buffer, 0, changeFrame);
    if (changeAtFrame != nullptr)
        (*changeAtFrame) (rig);
    rig.process (buffer, changeFrame, buffer.getNumSamples());
    return buffer;
}

struct Measurement
{
    float jump, ownStep, ratio;
};

Measurement measure (const Change& c, Moment moment)
{
    const auto changed = largestStep (render (c, moment, &c.change));
    const auto without = largestStep (render (c, moment, nullptr));

    // The new steady state: set up before the run, changed from the start.
    Change settled = c;
    settled.before = [&c] (Rig& rig) { c.before (rig); c.change (rig); };
    const auto after = largestStep (render (settled, moment, nullptr));

    const auto own = std::max (without, after);
    return { changed, own, own > 0.0f ? changed / own : (changed > 0.0f ? 1.0e9f : 0.0f) };
}

void expectNoClick (const Change& c)
{
    for (auto moment : { Moment::zeroCrossing, Moment::peak })
    {
        const auto m = measure (c, moment);
        const auto where = c.name + " " + describe (moment);

        EXPECT_LE (m.ratio, largestRatio) << where << ": jump " << m.jump << " against the signal's own " << m.ownStep;
    }
}

//==============================================================================
juce::RangedAudioParameter* ranged (juce::AudioProcessorParameter* parameter)
{
    return dynamic_cast<juce::RangedAudioParameter*> (parameter);
}

/** A change of one parameter, with its unit audible, between two normalised values. */
Change parameterStep (const juce::String& id, float fromNormalised, float toNormalised)
{
    const auto& scene = sceneFor (id);
    Change c;
    c.name = (id + " " + juce::String (fromNormalised, 2) + " -> " + juce::String (toNormalised, 2) + " (normalised), "
              + scene.name + " audible").toStdString();
    c.needsSample = scene.needsSample;
    c.before = [id, fromNormalised, &scene] (Rig& rig)
    {
        rig.apply (scene.audible);
        rig.processor->apvts.getParameter (id)->setValueNotifyingHost (fromNormalised);
    };
    c.change = [id, toNormalised] (Rig& rig) { rig.processor->apvts.getParameter (id)->setValueNotifyingHost (toNormalised); };
    return c;
}

template <typename Select>
void forEachParameter (Select&& select, const std::function<void (const juce::String& id, juce::RangedAudioParameter&)>& check)
{
    Rig rig;
    for (auto* parameter : rig.processor->getParameters())
        if (auto* r = ranged (parameter); r != nullptr && select (*r))
            check (r->getParameterID(), *r);
}

bool isFloat (const juce::RangedAudioParameter& p) { return dynamic_cast<const juce::AudioParameterFloat*> (&p) != nullptr; }

void checkRow (const Change& c, const juce::String& id)
{
    if (const auto reason = exempt.find (id); reason != exempt.end())
    {
        std::cout << "[ exempt ] " << c.name << ": " << reason->second << '\n';
        return;
    }

    SCOPED_TRACE (c.name);
    expectNoClick (c);
}

//==============================================================================
TEST (ControlChange, EveryFloatParameterMovesWithoutAClick)
{
    forEachParameter (isFloat, [] (const juce::String& id, juce::RangedAudioParameter&)
    {
        // Most of the range, both ways; from the very bottom, so that a cut
        // frequency moves across the sine (a cut at 0.1 already lies far above it).
        for (const auto& [from, to] : { std::pair { 0.0f, 0.8f }, std::pair { 0.8f, 0.0f } })
            checkRow (parameterStep (id, from, to), id);
    });
}

TEST (ControlChange, EverySwitchAndChoiceFlipsWithoutAClick)
{
    forEachParameter ([] (const auto& p) { return ! isFloat (p); }, [] (const juce::String& id, juce::RangedAudioParameter&)
    {
        for (const auto& [from, to] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.0f } })
            checkRow (parameterStep (id, from, to), id);
    });
}

TEST (ControlChange, PumperSwitchesWithATempoSyncedPumpDoNotClick)
{
    // The synced pump re-aligns to the host at every block start: flipped
    // from and into it, the gain must not snap.
    for (const auto& id : { Config::Pumper::bypass.id, Config::Pumper::pumperLC.id, Config::Pumper::pumperSync.id })
        for (const auto& [from, to] : { std::pair { 0.0f, 0.8f }, std::pair { 0.8f, 0.0f } })
        {
            auto c = parameterStep (id, id == Config::Pumper::pumperLC.id ? from : std::round (from),
                                    id == Config::Pumper::pumperLC.id ? to : std::round (to));
            const auto before = c.before;
            c.name += ", synced";
            c.before = [before, id] (Rig& rig)
            {
                before (rig);
                if (id != Config::Pumper::pumperSync.id)
                    test::setParameter (*rig.processor, Config::Pumper::pumperSync.id, 1.0f);
                test::setParameter (*rig.processor, Config::Pumper::pumperRateSync.id, 0.0f);

                // A quarter-note cycle that starts just before the change frame, where the gain is lowest.
                const auto beatsToChange = changeFrame / rigSampleRate * 120.0 / 60.0;
                rig.playHead.jumpTo (std::ceil (beatsToChange) - beatsToChange - 0.005);
            };
            checkRow (c, id);
        }
}

TEST (ControlChange, TheMasterBypassDoesNotClickWithAnyUnitAudible)
{
    // Switched back on after it had faded out, the whole chain starts afresh:
    // the reverb from silence, the wow waiting for its lines to refill.
    for (const auto& scene : scenes())
        for (const auto& [from, to] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.0f } })
        {
            Change c;
            c.name = "masterBypass " + std::to_string ((int) from) + " -> " + std::to_string ((int) to) + ", " + scene.name + " audible";
            c.needsSample = scene.needsSample;
            c.before = [&scene, from = from] (Rig& rig)
            {
                rig.apply (scene.audible);
                test::setParameter (*rig.processor, Config::Gain::bypass.id, from);
            };
            c.change = [to = to] (Rig& rig) { test::setParameter (*rig.processor, Config::Gain::bypass.id, to); };
            SCOPED_TRACE (c.name);
            expectNoClick (c);
        }
}

/** Crusher, reverb and pumper audible together. */
void makeSeveralUnitsAudible (Rig& rig)
{
    for (const auto* name : { "bit crusher", "reverb", "pumper" })
        for (const auto& scene : scenes())
            if (juce::String (scene.name) == name)
                rig.apply (scene.audible);
}

/** The synced pump alone, ducking hard, with a quarter-note cycle that starts
    at the change frame, where it holds the sine some 30 dB down. */
void makeAHardDuckingSyncedPumpTheOneUnitHeard (Rig& rig)
{
    namespace Pu = Config::Pumper;
    rig.apply ({ { Config::SamplePlayer::bypass.id, 1.0f }, { Config::BitCrusher::bypass.id, 1.0f },
                 { Config::Chorus::bypass.id, 1.0f }, { Config::Wow::bypass.id, 1.0f },
                 { Pu::pumperMix.id, 1.0f }, { Pu::pumperSync.id, 1.0f }, { Pu::pumperRateSync.id, 0.0f },
                 { Pu::pumperDepth.id, 0.99f }, { Pu::pumperAttackBias.id, 0.5f } });

    const auto beatsToChange = changeFrame / rigSampleRate * 120.0 / 60.0;
    rig.playHead.jumpTo (std::ceil (beatsToChange) - beatsToChange);
}

/** The same pump, holding the duck for the first third of its cycle, heard
    with one more unit in the given order. */
void makeAHardDuckingSyncedPumpHeardWith (Rig& rig, const char* sceneName, const juce::String& bypassId, const juce::String& order)
{
    makeAHardDuckingSyncedPumpTheOneUnitHeard (rig);
    rig.apply ({ { Config::Pumper::pumperAttackStart.id, 0.45f }, { Config::Pumper::pumperAttackEnd.id, 0.55f } });

    for (const auto& scene : scenes())
        if (juce::String (scene.name) == sceneName)
            rig.apply (scene.audible);

    test::setParameter (*rig.processor, bypassId, 0.0f);
    rig.setOrder (order);
}

/** A reorder dips the chain's output towards silence and brings it back:
    no 2 ms of the frames after it may be more than 1 dB (or the margin
    given) louder than the chain without the change or in the new order from
    the start. */
void expectNoLouderThanTheChain (const Change& c, float marginDecibels = 1.0f)
{
    constexpr int levelWindow = (int) (0.002 * rigSampleRate);

    for (auto moment : { Moment::zeroCrossing, Moment::peak })
    {
        const auto changed = render (c, moment, &c.change);
        const auto without = render (c, moment, nullptr);
        Change settled = c;
        settled.before = [&c] (Rig& rig) { c.before (rig); c.change (rig); };
        const auto after = render (settled, moment, nullptr);

        const auto excess = test::loudestExcessOverReferences (changed, { &without, &after }, changeFrame,
                                                               changeFrame + window, levelWindow);
        EXPECT_LE (excess, marginDecibels) << c.name << " " << describe (moment) << ": the loudest 2 ms against the chain's own, in dB";
    }
}

TEST (ControlChange, ReorderingTheChainDoesNotClick)
{
    for (const auto* order : { "5,4,3,2,1", "1,2,4,3,5" })
    {
        Change c;
        c.name = std::string ("chain order 1,2,3,4,5 -> ") + order + " with crusher, reverb and pumper audible";
        c.before = [] (Rig& rig) { makeSeveralUnitsAudible (rig); };
        c.change = [order] (Rig& rig) { rig.setOrder (order); };
        SCOPED_TRACE (c.name);
        expectNoClick (c);
    }
}

TEST (ControlChange, ReorderingUnderAHardDuckingSyncedPumpIsNeitherLouderNorAClick)
{
    struct Row
    {
        const char* name;
        std::function<void (Rig&)> change;
        std::function<void (Rig&)> before = makeAHardDuckingSyncedPumpTheOneUnitHeard;
        float marginDecibels = 1.0f;
    };
    const Row rows[] {
        { "chain order 1,2,3,4,5 -> 5,4,3,2,1", [] (Rig& rig) { rig.setOrder ("5,4,3,2,1"); } },
        { "chain order 1,2,3,4,5 -> 1,2,4,3,5", [] (Rig& rig) { rig.setOrder ("1,2,4,3,5"); } },
        { "state restore with the order 5,4,3,2,1",
          [] (Rig& rig) { rig.loadState (test::stateWithOrder (*rig.processor, "5,4,3,2,1")); } },
        // A unit that holds audio moved behind the pump: what it held from
        // before the pump must not pour out while the pump ducks. Started
        // afresh, the wow passes its input until its lines refill: the same
        // sine without the wow's delay, and 2 ms (0.88 periods) of a 440 Hz
        // sine swing with its phase by 1.08 dB. The pumper, started afresh as
        // well, adds the settling of its band split (8 ms at a 20 Hz low cut)
        // to the low band the duck lets through.
        { "state restore moving the wow behind the pump, 1,2,3,5,4 -> 1,2,3,4,5",
          [] (Rig& rig) { rig.loadState (test::stateWithOrder (*rig.processor, "1,2,3,4,5")); },
          [] (Rig& rig)
          {
              makeAHardDuckingSyncedPumpHeardWith (rig, "wow and flutter", Config::Wow::bypass.id, "1,2,3,5,4");
              test::setParameter (*rig.processor, Config::Wow::wowDepth.id, 0.6f);
          },
          1.2f },
        { "state restore moving the reverb behind the pump, 1,2,3,4,5 -> 1,2,4,3,5",
          [] (Rig& rig) { rig.loadState (test::stateWithOrder (*rig.processor, "1,2,4,3,5")); },
          [] (Rig& rig) { makeAHardDuckingSyncedPumpHeardWith (rig, "reverb", Config::Chorus::bypass.id, "1,2,3,4,5"); } },
    };

    for (const auto& row : rows)
    {
        Change c;
        c.name = std::string (row.name) + " under a hard-ducking synced pumper";
        c.before = row.before;
        c.change = row.change;
        SCOPED_TRACE (c.name);
        expectNoClick (c);
        expectNoLouderThanTheChain (c, row.marginDecibels);
    }
}

TEST (ControlChange, LoadingAStateDoesNotClickEitherWay)
{
    juce::MemoryBlock defaults, active;
    {
        Rig rig;
        defaults = rig.state();
        for (const auto& scene : scenes())
            rig.apply (scene.audible);
        test::setParameter (*rig.processor, Config::Pumper::pumperSync.id, 1.0f);
        rig.setOrder ("2,3,1,5,4");
        active = rig.state();
    }

    struct Load { const char* name; const juce::MemoryBlock& from; const juce::MemoryBlock& to; };
    for (const auto& load : { Load { "defaults -> several units active", defaults, active },
                              Load { "several units active -> defaults", active, defaults } })
    {
        Change c;
        c.name = std::string ("state load ") + load.name;
        c.needsSample = true;
        c.before = [&load] (Rig& rig) { rig.loadState (load.from); };
        c.change = [&load] (Rig& rig) { rig.loadState (load.to); };
        SCOPED_TRACE (c.name);
        expectNoClick (c);
    }
}
} // namespace
