#pragma once

#include "dsp/GlideSteps.h"
#include "dsp/StereoExpander.h"
#include "plugin/LevelFollower.h"
#include "plugin/MasterEq.h"
#include "plugin/SwitchFade.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

/** The stage around the effect chain: it keeps the dry input, and after the
    chain runs the input gain, the EQ, the compressor, the output gain, the
    output dry/wet mix and the stereo expander, then follows the output
    levels for the meters. "masterBypass" fades the whole of it, chain
    included, in and out; each switch of a stage fades that stage. A stage
    (or the whole) switched back on after it had faded out starts cleared,
    so that nothing it held from before the switch is heard again.

    Threading: construct and prepare on the message thread (allocates);
    process and reset on the audio thread, no allocation, no lock.
*/
class MasterSection : private juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Resolves the section's parameters and listens to "compressor". [message thread] */
    explicit MasterSection (juce::AudioProcessorValueTreeState& apvts);
    ~MasterSection() override;

    /** [message thread; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Clears the output gain's ramp and the dry/wet mixer. [message thread] */
    void reset();

    /** Follows "masterBypass" for the coming block; true once the processing
        has faded out and the block is to pass through untouched. [audio thread] */
    bool followBypass() noexcept;

    /** Runs the chain and the master stages over the block in place, faded
        in or out as "masterBypass" asks; the first block after a finished
        bypass clears them first. [audio thread; no allocation] */
    void process (juce::dsp::AudioBlock<float> block, juce::dsp::ProcessorBase& chain) noexcept;

    /** Smoothed output levels for the meters: written by the audio thread, read by the editor. */
    std::atomic<float> outputLevelLeft { 0.0f };
    std::atomic<float> outputLevelRight { 0.0f };

private:
    /** Registered for "compressor" alone: the amount moved, its threshold
        follows at the next block. [any thread; no allocation] */
    void parameterChanged (const juce::String&, float) override { compressorChanged.exchange (true); }

    void processAroundChain (juce::dsp::AudioBlock<float> block, juce::dsp::ProcessorBase& chain) noexcept;
    void processEq (juce::dsp::AudioBlock<float> block) noexcept;
    void applyCompressorThreshold() noexcept;
    void processCompressor (juce::dsp::AudioBlock<float> block) noexcept;
    void recoverFromNonFiniteOutput (juce::dsp::AudioBlock<float> block, juce::dsp::ProcessorBase& chain) noexcept;
    void clearStagesAndChain (juce::dsp::ProcessorBase& chain) noexcept;
    void followOutputLevels (juce::dsp::AudioBlock<const float> block) noexcept;

    /** How long the compressor's threshold takes to glide to a new value. */
    static constexpr double thresholdGlideSeconds = 0.02;

    /** Samples between threshold updates while the compressor's threshold glides. */
    static constexpr int samplesPerThresholdStep = 16;

    juce::AudioProcessorValueTreeState& parameters;
    const std::atomic<float>& outputDryWetParameter;
    const std::atomic<float>& outputGainParameter;
    const std::atomic<float>& inputGainParameter;
    const std::atomic<float>& masterBypassParameter;
    const std::atomic<float>& eqOnParameter;
    const std::atomic<float>& compressorParameter;
    const std::atomic<float>& compressorOnParameter;
    const std::atomic<float>& stereoOnParameter;

    juce::dsp::Gain<float> outputGainStage;
    juce::dsp::Gain<float> inputGainStage;
    MasterEq masterEq;
    juce::dsp::DryWetMixer<float> dryWetMixer;

    juce::dsp::Compressor<float> masterCompressor;
    /** The compressor's threshold in decibels, gliding after a change of the amount. */
    juce::SmoothedValue<float> compressorThreshold;
    GlideSteps thresholdSteps { samplesPerThresholdStep };
    bool compressorThresholdIsSet = false;
    std::atomic<bool> compressorChanged { true };

    /** The switches "masterBypass" (the whole processing), "eqBypass",
        "compBypass" and "stereoBypass" fade their stage in and out. */
    SwitchFade processingSwitch;
    SwitchFade eqSwitch;
    SwitchFade compressorSwitch;
    SwitchFade stereoSwitch;
    /** The master bypass had faded out and is off again: the next block clears the stages and the chain. */
    bool restartPending = false;

    LevelFollower levelFollowerLeft;
    LevelFollower levelFollowerRight;

    Processor::StereoExpander stereoExpander;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterSection)
};
