#include "plugin/MasterSection.h"

#include "dsp/SampleSanitiser.h"
#include "dsp/UnitParameters.h"
#include "plugin/Config.h"

#include <utility>

namespace
{
bool isOn (const std::atomic<float>& parameter) noexcept
{
    return parameter.load() != 0.0f;
}
} // namespace

MasterSection::MasterSection (juce::AudioProcessorValueTreeState& apvts)
    : parameters (apvts),
      outputDryWetParameter (UnitParameters::value (apvts, Config::Gain::outputDryWet.id)),
      outputGainParameter (UnitParameters::value (apvts, Config::Gain::outputGain.id)),
      inputGainParameter (UnitParameters::value (apvts, Config::Gain::inputGain.id)),
      masterBypassParameter (UnitParameters::value (apvts, Config::Gain::bypass.id)),
      eqOnParameter (UnitParameters::value (apvts, Config::Gain::EQbypass.id)),
      compressorParameter (UnitParameters::value (apvts, Config::Gain::compressor.id)),
      compressorOnParameter (UnitParameters::value (apvts, Config::Gain::COMPbypass.id)),
      stereoOnParameter (UnitParameters::value (apvts, Config::Stereo::bypass.id)),
      masterEq (apvts),
      stereoExpander (apvts)
{
    dryWetMixer.reset();
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    parameters.addParameterListener (Config::Gain::compressor.id, this);
}

MasterSection::~MasterSection()
{
    parameters.removeParameterListener (Config::Gain::compressor.id, this);
}

void MasterSection::prepare (const juce::dsp::ProcessSpec& spec)
{
    outputGainStage.prepare (spec);
    inputGainStage.prepare (spec);
    outputGainStage.setRampDurationSeconds (0.02);
    inputGainStage.setRampDurationSeconds (0.02);
    outputGainStage.setGainDecibels (outputGainParameter.load());
    inputGainStage.setGainDecibels (inputGainParameter.load());

    masterEq.prepare (spec);
    dryWetMixer.prepare (spec);

    masterCompressor.setAttack (5.0f);
    masterCompressor.setRelease (50.0f);
    masterCompressor.setRatio (4.0f);
    masterCompressor.prepare (spec);
    compressorThreshold.reset (spec.sampleRate, thresholdGlideSeconds);
    thresholdSteps.restart();
    if (compressorThresholdIsSet)   // a glide cut short lands where it was heading
        masterCompressor.setThreshold (compressorThreshold.getTargetValue());

    stereoExpander.prepare (spec);

    // A fresh start takes the switches as they stand, without fading.
    processingSwitch.prepare (spec, ! isOn (masterBypassParameter));
    restartPending = false;
    eqSwitch.prepare (spec, isOn (eqOnParameter));
    compressorSwitch.prepare (spec, isOn (compressorOnParameter));
    stereoSwitch.prepare (spec, isOn (stereoOnParameter));

    levelFollowerLeft.prepare ((float) spec.sampleRate);
    levelFollowerRight.prepare ((float) spec.sampleRate);
}

void MasterSection::reset()
{
    outputGainStage.reset();
    dryWetMixer.reset();
}

bool MasterSection::followBypass() noexcept
{
    if (processingSwitch.setOn (! isOn (masterBypassParameter)))
        restartPending = true;

    return processingSwitch.isOff();
}

void MasterSection::process (juce::dsp::AudioBlock<float> block, juce::dsp::ProcessorBase& chain) noexcept
{
    // Everything stood still through the bypass: start afresh, so that no
    // tail or envelope from before it plays again. The meters and the
    // reorders waiting in the chain are not touched.
    if (std::exchange (restartPending, false))
        clearStagesAndChain (chain);

    processingSwitch.process (block, [this, &chain] (juce::dsp::AudioBlock<float> b) { processAroundChain (b, chain); });
}

void MasterSection::processAroundChain (juce::dsp::AudioBlock<float> block, juce::dsp::ProcessorBase& chain) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);

    dryWetMixer.pushDrySamples (block);

    chain.process (context);

    inputGainStage.setGainDecibels (inputGainParameter.load());
    inputGainStage.process (context);

    processEq (block);

    // Back after it had faded out, its envelope is from before the switch.
    if (compressorSwitch.setOn (isOn (compressorOnParameter)))
        masterCompressor.reset();
    applyCompressorThreshold();
    compressorSwitch.process (block, [this] (juce::dsp::AudioBlock<float> b) { processCompressor (b); });

    outputGainStage.setGainDecibels (outputGainParameter.load());
    outputGainStage.process (context);

    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, outputDryWetParameter.load()));
    dryWetMixer.mixWetSamples (block);

    // "stereoBypass" on means the expander runs; back after it had faded
    // out, its filters hold only what came before.
    if (stereoSwitch.setOn (isOn (stereoOnParameter)))
        stereoExpander.reset();
    stereoSwitch.process (block, [this] (juce::dsp::AudioBlock<float> b)
                          { stereoExpander.process (juce::dsp::ProcessContextReplacing<float> (b)); });

    if (! SampleSanitiser::isFinite (block))
        recoverFromNonFiniteOutput (block, chain);

    followOutputLevels (block);
}

void MasterSection::processEq (juce::dsp::AudioBlock<float> block) noexcept
{
    // "eqBypass" on means the EQ runs. Unheard, its settings have nothing to
    // glide through; back after that, its filters hold only what came before.
    if (eqSwitch.setOn (isOn (eqOnParameter)))
        masterEq.reset();
    if (eqSwitch.isOff())
        masterEq.settle();

    eqSwitch.process (block, [this] (juce::dsp::AudioBlock<float> b) { masterEq.process (b); });
}

void MasterSection::applyCompressorThreshold() noexcept
{
    // The threshold is 10 dB minus the amount. It glides to a new value,
    // except for the first one and while the compressor is not heard.
    auto expected = true;
    if (compressorChanged.compare_exchange_strong (expected, false))
        compressorThreshold.setTargetValue (10.0f - compressorParameter.load());

    if (! compressorThresholdIsSet || (compressorSwitch.isOff() && compressorThreshold.isSmoothing()))
    {
        compressorThreshold.setCurrentAndTargetValue (compressorThreshold.getTargetValue());
        masterCompressor.setThreshold (compressorThreshold.getTargetValue());
        compressorThresholdIsSet = true;
    }
}

void MasterSection::processCompressor (juce::dsp::AudioBlock<float> block) noexcept
{
    thresholdSteps.process ((int) block.getNumSamples(), compressorThreshold.isSmoothing(),
                            [this] (int stepLength) { masterCompressor.setThreshold (compressorThreshold.skip (stepLength)); },
                            [&] (int start, int length)
                            {
                                auto piece = block.getSubBlock ((size_t) start, (size_t) length);
                                masterCompressor.process (juce::dsp::ProcessContextReplacing<float> (piece));
                            });
}

void MasterSection::recoverFromNonFiniteOutput (juce::dsp::AudioBlock<float> block, juce::dsp::ProcessorBase& chain) noexcept
{
    // Finite but huge input can still overflow inside the filters; start them
    // afresh rather than let the overflow ring on in their state.
    block.clear();
    clearStagesAndChain (chain);
}

void MasterSection::clearStagesAndChain (juce::dsp::ProcessorBase& chain) noexcept
{
    chain.reset();
    masterEq.reset();
    masterCompressor.reset();
    stereoExpander.reset();
}

void MasterSection::followOutputLevels (juce::dsp::AudioBlock<const float> block) noexcept
{
    if (block.getNumChannels() == 0)
        return;

    outputLevelLeft.store (levelFollowerLeft.process (block.getChannelPointer (0), block.getNumSamples()));

    if (block.getNumChannels() < 2)
        return;

    outputLevelRight.store (levelFollowerRight.process (block.getChannelPointer (1), block.getNumSamples()));
}
