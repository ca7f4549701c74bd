/*
 * Turns the Config descriptor tables into host parameters, with one overload for each kind of
 * descriptor. Each overload attaches the shared text converters, so hosts and the editor's pop-ups
 * show and parse values the same way. createParameterLayout gathers every parameter into one
 * layout, and the order of its arguments fixes the host index order. rawValue and
 * removeNonFiniteValues serve the processor when it reads parameter values and when it restores
 * saved state.
 */
#include "plugin/ParameterHelper.h"

namespace Utilities
{
//==============================================================================
juce::String ParameterHelper::floatValueToText (float value, int)
{
    // Hosts may ask for a maximum length; the full two-decimal text is kept.
    return juce::String (value, 2);
}

// Only the leading number is read, so "2.50 dB" becomes 2.5, and text with no number becomes 0.
float ParameterHelper::textToFloatValue (const juce::String& text)
{
    return (float) text.getDoubleValue();
}

// The host's maximum length is ignored here too; the text is always "On" or "Off".
juce::String ParameterHelper::boolValueToText (bool value, int)
{
    return value ? "On" : "Off";
}

// Only "On", in any letter case, gives true; "1", "true" and every other text give false, which
// keeps a round trip with boolValueToText.
bool ParameterHelper::textToBoolValue (const juce::String& text)
{
    return text.equalsIgnoreCase ("On");
}

// An index outside the choices gives an empty string rather than failing.
juce::String ParameterHelper::choiceValueToText (const juce::StringArray& choices, int index)
{
    return choices[index];
}

// indexOf returns -1 for text that matches no choice, and jmax turns that into 0, the first
// choice. Matching is case-sensitive.
int ParameterHelper::textToChoiceValue (const juce::StringArray& choices, const juce::String& text)
{
    return juce::jmax (0, choices.indexOf (text));
}

// Null for an unknown id is caught by the assertion only in debug builds; in a release build the
// caller receives the null.
std::atomic<float>* ParameterHelper::rawValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    auto* value = parameters.getRawParameterValue (id);
    jassert (value != nullptr);
    return value;
}

// The loop walks backwards so that removing child i does not shift the children still to visit:
// with five children, removing child 3 leaves children 0 to 2 where they were.
void ParameterHelper::removeNonFiniteValues (juce::ValueTree& state)
{
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        const auto child = state.getChild (i);
        // Only children that carry a "value" property are checked; NaN and both infinities fail
        // the test, and the whole child is removed rather than repaired.
        if (child.hasProperty ("value") && ! std::isfinite ((double) child["value"]))
            state.removeChild (i, nullptr);
    }
}

//==============================================================================
std::unique_ptr<juce::AudioParameterFloat> ParameterHelper::descriptorToParameter (const Config::SliderDescriptor<float>& d)
{
    // Every float parameter gets an empty label and the generic category, and is shown with two
    // decimals through floatValueToText.
    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withLabel ({})
                                .withCategory (juce::AudioProcessorParameter::genericParameter)
                                .withStringFromValueFunction (floatValueToText)
                                .withValueFromStringFunction (textToFloatValue);

    // The default is passed on as it stands, even where it lies outside the
    // range: the host then sees the range start as the default.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { d.id, 0 },
                                                        d.name,
                                                        juce::NormalisableRange<float> (d.min, d.max, d.interval, d.skew),
                                                        d.defaultValue,
                                                        attributes);
}

// Like the other two kinds, the parameter ID is given version 0.
std::unique_ptr<juce::AudioParameterBool> ParameterHelper::descriptorToParameter (const Config::BooleanDescriptor& d)
{
    const auto attributes = juce::AudioParameterBoolAttributes()
                                .withLabel ({})
                                .withCategory (juce::AudioProcessorParameter::genericParameter)
                                .withStringFromValueFunction (boolValueToText)
                                .withValueFromStringFunction (textToBoolValue);

    // The default is a bool, stored as it stands in the descriptor.
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { d.id, 0 }, d.name, d.defaultValue, attributes);
}

std::unique_ptr<juce::AudioParameterChoice> ParameterHelper::descriptorToParameter (const Config::ComboBoxDescriptor& d)
{
    // The lambdas copy the choices by value, so the text functions keep working after the
    // descriptor they came from is gone.
    const auto attributes = juce::AudioParameterChoiceAttributes()
                                .withLabel ({})
                                .withCategory (juce::AudioProcessorParameter::genericParameter)
                                .withStringFromValueFunction ([choices = d.choices] (int index, int) { return choiceValueToText (choices, index); })
                                .withValueFromStringFunction ([choices = d.choices] (const juce::String& text) { return textToChoiceValue (choices, text); });

    // defaultIndex selects the default choice; the same copied choices list both supplies the
    // items and drives the text conversion.
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { d.id, 0 }, d.name, d.choices, d.defaultIndex, attributes);
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout ParameterHelper::createParameterLayout()
{
    using namespace Config;
    // A generic lambda, so overload resolution on each descriptor's type picks the matching
    // descriptorToParameter.
    auto p = [] (const auto& descriptor) { return descriptorToParameter (descriptor); };

    // The returned layout owns the parameters until the parameter tree takes them over.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // A single add call in a fixed argument order: moving an entry changes the host index of that
    // parameter and of every parameter after it, which breaks automation saved against the old
    // indices.
    layout.add (
        // Sample player
        p (SamplePlayer::gain), p (SamplePlayer::attack), p (SamplePlayer::decay), p (SamplePlayer::sustain),
        p (SamplePlayer::release), p (SamplePlayer::threshold), p (SamplePlayer::mix), p (SamplePlayer::sampleLC),
        p (SamplePlayer::sampleHC), p (SamplePlayer::randomAttackLow), p (SamplePlayer::randomAttackHigh),
        p (SamplePlayer::randomDecayLow), p (SamplePlayer::randomDecayHigh), p (SamplePlayer::randomSustainLow),
        p (SamplePlayer::randomSustainHigh), p (SamplePlayer::randomReleaseLow), p (SamplePlayer::randomReleaseHigh),
        p (SamplePlayer::randomThreshLow), p (SamplePlayer::randomThreshHigh), p (SamplePlayer::randomMixLow),
        p (SamplePlayer::randomMixHigh), p (SamplePlayer::bypass), p (SamplePlayer::randomizeSpeed),

        // Pre-delay reverb
        p (Chorus::rate), p (Chorus::depth), p (Chorus::minDelay), p (Chorus::width), p (Chorus::mix),
        p (Chorus::chorusLC), p (Chorus::chorusHC), p (Chorus::randomRateLow), p (Chorus::randomRateHigh),
        p (Chorus::randomWidthLow), p (Chorus::randomWidthHigh), p (Chorus::randomMixLow), p (Chorus::randomMixHigh),
        p (Chorus::randomDelayLow), p (Chorus::randomDelayHigh), p (Chorus::randomDepthLow), p (Chorus::randomDepthHigh),
        p (Chorus::randomizeSpeed), p (Chorus::bypass),

        // Master EQ
        p (Filter::lowPassFilter), p (Filter::highPassFilter), p (Filter::peakFreq), p (Filter::peakQ), p (Filter::peakGain),

        // Bit crusher
        p (BitCrusher::bitRate), p (BitCrusher::sampleRate), p (BitCrusher::dryWet), p (BitCrusher::crusherLC),
        p (BitCrusher::crusherHC), p (BitCrusher::tapeMode), p (BitCrusher::randomRateLow), p (BitCrusher::randomRateHigh),
        p (BitCrusher::randomBitLow), p (BitCrusher::randomBitHigh), p (BitCrusher::randomMixLow),
        p (BitCrusher::randomMixHigh), p (BitCrusher::bypass), p (BitCrusher::randomizeSpeed),

        // Pumper
        p (Pumper::pumperRate), p (Pumper::pumperRateSync), p (Pumper::pumperDepth), p (Pumper::pumperAttackBias),
        p (Pumper::pumperReleaseBias), p (Pumper::pumperStyle), p (Pumper::pumperSync), p (Pumper::pumperMix),
        p (Pumper::randomRateLow), p (Pumper::randomRateHigh), p (Pumper::randomDepthLow), p (Pumper::randomDepthHigh),
        p (Pumper::randomAttackBiasLow), p (Pumper::randomAttackBiasHigh), p (Pumper::randomReleaseBiasLow),
        p (Pumper::randomReleaseBiasHigh), p (Pumper::randomMixLow), p (Pumper::randomMixHigh), p (Pumper::pumperLC),
        p (Pumper::pumperHC), p (Pumper::pumperAttackStart), p (Pumper::pumperAttackEnd), p (Pumper::pumperReleaseStart),
        p (Pumper::pumperReleaseEnd), p (Pumper::bypass), p (Pumper::randomizeSpeed),

        // Wave shaper
        p (WaveShaper::waveShaperLowCut), p (WaveShaper::waveShaperHighCut), p (WaveShaper::waveShaperGain),
        p (WaveShaper::waveShaperBias), p (WaveShaper::waveShaperClipper), p (WaveShaper::waveShaperDryWet),
        p (WaveShaper::randomWaveShaperDryWetLow), p (WaveShaper::randomWaveShaperDryWetHigh),
        p (WaveShaper::waveShaperMode), p (WaveShaper::waveShaperOutTrim), p (WaveShaper::waveShaper1),
        p (WaveShaper::waveShaper2), p (WaveShaper::bypass),

        // Pitch drop: published and stored, not processed
        p (PitchDrop::pitchDropAttack), p (PitchDrop::pitchDropDecay), p (PitchDrop::pitchDropRelease),
        p (PitchDrop::pitchDropTarget), p (PitchDrop::chanceOn), p (PitchDrop::bypass),

        // Wow and flutter
        p (Wow::flutterRate), p (Wow::flutterDepth), p (Wow::wowRate), p (Wow::wowDepth), p (Wow::wowVariance),
        p (Wow::wowDrift), p (Wow::wowMix), p (Wow::randomFlutterRateLow), p (Wow::randomFlutterRateHigh),
        p (Wow::randomFlutterDepthLow), p (Wow::randomFlutterDepthHigh), p (Wow::randomWowRateLow),
        p (Wow::randomWowRateHigh), p (Wow::randomWowDepthLow), p (Wow::randomWowDepthHigh),
        p (Wow::randomWowVarianceLow), p (Wow::randomWowVarianceHigh), p (Wow::randomWowDriftLow),
        p (Wow::randomWowDriftHigh), p (Wow::randomMixLow), p (Wow::randomMixHigh), p (Wow::bypass),
        p (Wow::randomizeSpeed),

        // Stereo expander
        p (Stereo::stereoExpanderWidth), p (Stereo::stereoExpanderCO), p (Stereo::bypass),

        // Master section
        p (Gain::outputDryWet), p (Gain::outputGain), p (Gain::inputGain), p (Gain::compressor), p (Gain::bypass),
        p (Gain::infoSW), p (Gain::EQbypass), p (Gain::COMPbypass));

    // The layout is returned by value, and the parameters it owns move out with it.
    return layout;
}
} // namespace Utilities
