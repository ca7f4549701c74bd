#pragma once

#include "dsp/BandUnit.h"
#include "dsp/UnitParameters.h"
#include "dsp/ReferenceCountedBuffer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace Processor
{
/** The texture unit: loops a user-chosen sample under the incoming signal.

    The sample plays at its own rate whatever the host's (linear
    interpolation, across the loop point too); its level follows an ADSR
    envelope that opens while the input's level lies above
    "samplePlayerThreshold"; it is limited to the band between "sampeLC" and
    "sampeHC"; and it is added to the input in the proportion
    "samplePlayerMix":

        layer  = middleBand (envelope x gain x sample)
        output = input + mix x layer

    The input itself is never filtered. Until a sample arrives, and while
    bypassed, the block passes untouched.

    Threading: samples arrive from the message thread through handOver (an
    atomic slot and flag); the audio thread takes the newest at the start of a
    block. Every sample handed over stays in a release list that only the
    message thread touches, and a 500 ms timer frees the ones nothing plays
    any more, so the audio thread never allocates or frees sample memory.
    Its parameters are read once per block.
*/
class SamplePlayer : public BandUnit,
                     public juce::Timer
{
public:
    /** Resolves its parameters and starts the release timer. [message thread; allocates] */
    explicit SamplePlayer (juce::AudioProcessorValueTreeState& parameters);

    /** Stops the timer and lets every sample go. [message thread] */
    ~SamplePlayer() override;

    //==============================================================================
    /** Hands a completely filled sample to the audio thread. It replaces a
        sample handed over earlier that the audio thread has not taken yet.
        A sample with nothing to play is refused and changes nothing.
        [message thread; allocates (the release list may grow)] */
    void handOver (ReferenceCountedBuffer::Ptr buffer);

    /** Frees the samples that are neither playing nor waiting.
        [message thread, every 500 ms; frees] */
    void timerCallback() override;

    /** Level of a block in dB as the gate hears it: the mean over channels of
        max (20 log10 (rms), -100), an empty or silent channel counting -100.
        [any thread; no allocation] */
    static float measureLevel (const juce::dsp::AudioBlock<const float>& block) noexcept;

    /** The lowest level the gate measures, in dB. */
    static constexpr float silenceDecibels = -100.0f;

    /** A new "samplePlayerGain" reaches the layer over this time. */
    static constexpr double gainRampSeconds = 0.02;

private:
    /** Takes every setting from the parameters. */
    void prepareBand (const juce::dsp::ProcessSpec& spec) override;
    /** Takes a newly handed-over sample; nothing to add until there is one. */
    bool startBlock() noexcept override;
    /** The gated sample, at the player's gain, following the level of input. */
    void makeLayer (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> layer) override;
    /** Jumps the gain to its target, closes the envelope and forgets the
        input's level; the playback position runs on, as the sample loops on. */
    void resetBand() override;
    bool isBypassed() const noexcept override { return bypassed.load() != 0.0f; }
    float wetProportion() const noexcept override { return mix.load(); }

    void takeNewBuffer() noexcept;
    void applyStoredSettings() noexcept;
    void updateGate (juce::dsp::AudioBlock<const float> input) noexcept;
    void generateLayer (juce::dsp::AudioBlock<float> layer) noexcept;
    juce::ADSR::Parameters storedEnvelope() const noexcept;

    std::atomic<bool> newBufferAvailable { false };
    /** Holds one reference of its own while a sample waits; only ever exchanged. */
    std::atomic<ReferenceCountedBuffer*> pendingBuffer { nullptr };

    double sampleRate = 44100.0;

    juce::dsp::Gain<float> gain;
    const std::atomic<float>& gainDecibels;

    ReferenceCountedBuffer::Ptr currentBuffer;
    juce::ReferenceCountedArray<ReferenceCountedBuffer> buffers;

    juce::ADSR envelope;
    const std::atomic<float>& attackSeconds;
    const std::atomic<float>& decaySeconds;
    const std::atomic<float>& sustainLevel;
    const std::atomic<float>& releaseSeconds;
    /** The envelope settings in use: only new values recompute its rates. */
    juce::ADSR::Parameters appliedEnvelope;
    /** True from a note-on to the next note-off: the envelope is not releasing. */
    bool gateOpen = false;

    const std::atomic<float>& threshold;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> level;

    const std::atomic<float>& bypassed;
    const std::atomic<float>& mix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplePlayer)
};
} // namespace Processor
