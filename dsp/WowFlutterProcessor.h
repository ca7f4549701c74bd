#pragma once

#include "dsp/BypassFade.h"
#include "dsp/ChainUnit.h"
#include "dsp/CrossFade.h"
#include "dsp/DCBlocker.h"
#include "dsp/FlutterProcess.h"
#include "dsp/FractionalDelayLine.h"
#include "dsp/WowProcess.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

/** The wow-and-flutter unit: the pitch wobble of a tape machine. A copy of
    the block runs through a delay whose length swings with the slow wow (with
    its random drift) and the fast three-part flutter, is freed of DC by a
    15 Hz high-pass and is mixed with the block by "wowMix". It has no band
    split and no listener: it reads its parameters' values at every block.

    The wet signal lags the dry one by 37 samples plus the modulated delay
    (350 samples plus the modulation), at every sample rate.

    Handles one or two channels.

    Threading: prepare from the host's prepare call (allocates), process and
    reset on the audio thread (no allocation, no lock).
*/
class WowFlutterProcessor : public Processor::ChainUnit
{
public:
    /** Finds its parameters. [message thread; no allocation beyond its members] */
    explicit WowFlutterProcessor (juce::AudioProcessorValueTreeState& parameters);

    /** Restarts the wow's random jitter and drift from a given seed; the
        plug-in leaves them seeded from the clock, tests and repeatable renders
        give a seed. [audio stopped; no allocation] */
    void setSeed (juce::int64 seed) noexcept;

    /** Sizes the delay lines and the wet buffer for the largest block and
        restarts the modulation. A unit not yet heard starts at its mix; one
        that has run starts as reset leaves it, its wet share waiting at 0
        until the emptied lines hold fresh signal, then ramping in.
        [audio side, audio stopped; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Wobbles the block in place, unless bypassed. A new mix glides in over
        mixRampSeconds; the bypass switch fades the wet share to 0 before the
        unit stops; switched off, the unit starts again as reset leaves it.
        [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay lines and the DC filters, so that neither a discarded
        block nor anything from before a bypass is heard again, and fades the
        wet copy back in once the lines hold the longest delay's worth of
        fresh signal; the modulation keeps its place.
        [audio thread; no allocation] */
    void reset() override;

    /** Clears what reset clears: the wet share waits for fresh signal in
        the lines here too, since the emptied lines would otherwise give a
        gap and a seam wherever the chain stands. [audio thread; no allocation] */
    void startAfreshInSilence() override { reset(); }

    /** A new "wowMix", and the bypass switch's fade, take this long. */
    static constexpr double mixRampSeconds = 0.02;

    /** The fixed delay of the wet copy, in samples. */
    static constexpr int fixedDelaySamples = 37;

    /** The longest modulated delay the settings can reach, in samples at any
        sample rate: 350 fixed, 1000 x depth x (1 + cos + drift) with the depth
        at most 1 and the drift below 3 (its mean is at most 1 and its spread a
        few hundredths), and the flutter's 0.36 x (230 + 80 + 99). The delay
        line holds this much and no more. */
    static constexpr int longestReachableDelay = 350 + 1000 * (1 + 1 + 3) + 148;

    /** How long the wet share waits at 0 after a reset, in samples: until
        fresh signal has come through the fixed and the longest delay. */
    static constexpr int holdAfterResetSamples = longestReachableDelay + fixedDelaySamples;

private:
    void processPiece (juce::dsp::AudioBlock<float> block);
    void delayByFixedSamples (const float* input, float* wet, int channel, int numSamples) noexcept;
    void prepareModulation (int numSamples) noexcept;
    void delayWetChannel (int channel, float* wet, int numSamples) noexcept;
    void mix (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> wet) noexcept;
    void mixSpan (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> wet) noexcept;

    static constexpr int maximumChannels = 2;

    /** The fixed delay of the wet copy: the last fixedDelaySamples samples of each channel, oldest first. */
    juce::AudioBuffer<float> fixedDelay;

    const std::atomic<float>* flutterRate = nullptr;
    const std::atomic<float>* flutterDepth = nullptr;
    const std::atomic<float>* wowRate = nullptr;
    const std::atomic<float>* wowDepth = nullptr;
    const std::atomic<float>* wowVariance = nullptr;
    const std::atomic<float>* wowDrift = nullptr;
    const std::atomic<float>* wowMix = nullptr;
    const std::atomic<float>* wowBypass = nullptr;

    BypassFade bypassFade;
    CrossFade wetShare;

    /** Samples the wet share waits at 0 after a reset, until the lines hold fresh signal. */
    int wetHoldRemaining = 0;

    /** The unit has run since it was built: prepared again, it starts as a reset one. */
    bool heard = false;

    WowProcess wow;
    FlutterProcess flutter;
    FractionalDelayLine modulatedDelay;
    DCBlocker dcBlockers[maximumChannels];

    /** The wet copy and the per-sample delay, sized in prepare for the largest block. */
    juce::AudioBuffer<float> wetBuffer;
    juce::HeapBlock<float> delayMs;

    float sampleRate = 44100.0f;
    int preparedChannels = 0;
    int maximumBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WowFlutterProcessor)
};
