/*
 * Filters a block through a low-pass, a high-pass and, when heard, a peak filter, whose settings
 * follow parameter atomics. While any setting glides toward a new target, the block is cut into
 * steps: each step advances the smoothed settings and redesigns the coefficients before its
 * sub-block is filtered. prepare must run before process, since it sets the sample rate the
 * designs need and the smoothing times.
 */
#include "plugin/MasterEq.h"

#include "dsp/UnitParameters.h"
#include "plugin/Config.h"
#include "plugin/MasterEqDesign.h"

// Each filter starts with pass-through coefficients (first-order for the low-pass, second-order
// for the others), so its state points at an object that updateCoefficients later overwrites in
// place.
MasterEq::MasterEq (juce::AudioProcessorValueTreeState& apvts)
    : lowPassParameter (UnitParameters::value (apvts, Config::Filter::lowPassFilter.id)),
      highPassParameter (UnitParameters::value (apvts, Config::Filter::highPassFilter.id)),
      peakFrequencyParameter (UnitParameters::value (apvts, Config::Filter::peakFreq.id)),
      peakQParameter (UnitParameters::value (apvts, Config::Filter::peakQ.id)),
      peakGainParameter (UnitParameters::value (apvts, Config::Filter::peakGain.id)),
      lowPass (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 1.0f, 0.0f)),
      highPass (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f)),
      peak (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f))
{
}

void MasterEq::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    // Smoothing times depend on the sample rate; settle then jumps every setting straight to its
    // parameter, so nothing glides from stale values after a rate change.
    for (auto* setting : { &lowPassFrequency, &highPassFrequency, &peakFrequency, &peakQ })
        setting->reset (sampleRate, glideSeconds);
    peakGain.reset (sampleRate, glideSeconds);
    settingSteps.restart();
    settle();

    // The designs need a sample rate, so the coefficients exist from here on.
    updateCoefficients();
    lowPass.prepare (spec);
    highPass.prepare (spec);
    peak.prepare (spec);
    // Starting the count at one second makes peakFilterIsHeard skip the peak filter until its gain
    // leaves 0 dB.
    samplesAtUnityPeak = (juce::int64) sampleRate;   // prepared filters hold no tail
}

void MasterEq::settle() noexcept
{
    // Current and target both take the parameter values, so no glide follows.
    followParameters (false);
}

void MasterEq::reset() noexcept
{
    lowPass.reset();
    highPass.reset();
    peak.reset();
}

//==============================================================================
void MasterEq::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // Targets only: a parameter that moved since the last block starts a glide here.
    followParameters (true);
    // Decided once for the whole block, so every step of a glide runs the same filters.
    const auto withPeak = peakFilterIsHeard (block.getNumSamples());
    const auto gliding = isGliding();

    // Settled, the coefficients come from the parameters' own values, once a block.
    if (! gliding)
        updateCoefficients();

    // The first callback advances the settings by one step and redesigns the coefficients from the
    // new current values; the second filters that stretch of the block with them.
    settingSteps.process ((int) block.getNumSamples(), gliding,
                          [this] (int stepLength)
                          {
                              glide (stepLength);
                              updateCoefficients();
                          },
                          [&] (int start, int length)
                          { runFilters (block.getSubBlock ((size_t) start, (size_t) length), withPeak); });
}

void MasterEq::followParameters (bool gliding) noexcept
{
    // A glide moves only the target; otherwise the setting jumps there.
    const auto follow = [gliding] (auto& setting, const std::atomic<float>& parameter)
    {
        if (gliding)
            setting.setTargetValue (parameter.load());
        else
            setting.setCurrentAndTargetValue (parameter.load());
    };

    follow (lowPassFrequency, lowPassParameter);
    follow (highPassFrequency, highPassParameter);
    follow (peakFrequency, peakFrequencyParameter);
    follow (peakQ, peakQParameter);
    follow (peakGain, peakGainParameter);
}

bool MasterEq::isGliding() const noexcept
{
    return lowPassFrequency.isSmoothing() || highPassFrequency.isSmoothing() || peakFrequency.isSmoothing()
        || peakQ.isSmoothing() || peakGain.isSmoothing();
}

void MasterEq::glide (int numSamples) noexcept
{
    // skip advances each smoothed value by numSamples without reading them one by one.
    for (auto* setting : { &lowPassFrequency, &highPassFrequency, &peakFrequency, &peakQ })
        setting->skip (numSamples);
    peakGain.skip (numSamples);
}

void MasterEq::updateCoefficients() noexcept
{
    *lowPass.state = MasterEqDesign::lowPass (lowPassFrequency.getCurrentValue(), sampleRate);
    *highPass.state = MasterEqDesign::highPass (highPassFrequency.getCurrentValue(), sampleRate);
    *peak.state = MasterEqDesign::peak (peakFrequency.getCurrentValue(), peakQ.getCurrentValue(),
                                        peakGain.getCurrentValue(), sampleRate);
}

void MasterEq::runFilters (juce::dsp::AudioBlock<float> block, bool withPeak) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);

    // Low-pass, then high-pass, then the optional peak, all in place on the same block.
    lowPass.process (context);
    highPass.process (context);

    if (withPeak)
        peak.process (context);
}

bool MasterEq::peakFilterIsHeard (size_t numSamples) noexcept
{
    // At 0 dB the peak filter is an identity. It runs on for a second after its
    // gain comes to 0 dB, so that the tail of an earlier boost or cut dies away
    // (its slowest pole, at 60 Hz and Q 0.05, decays in about 50 ms), and is
    // then cleared and skipped until the gain moves again.
    const auto settled = (juce::int64) sampleRate;

    // Any gain away from 0 dB, or still moving, restarts the one-second count.
    if (peakGain.getCurrentValue() != 0.0f || peakGain.isSmoothing())
    {
        samplesAtUnityPeak = 0;
        return true;
    }

    if (samplesAtUnityPeak >= settled)
        return false;

    // At 48000 Hz with 512-sample blocks, the 94th block brings the count to 48128, clearing the
    // filter; that block still runs it, and later ones skip it.
    samplesAtUnityPeak += (juce::int64) numSamples;
    if (samplesAtUnityPeak >= settled)
        peak.reset();

    return true;
}
