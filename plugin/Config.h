/*
 * Each unit's namespace declares its parameters as aggregate-initialised descriptors, with the
 * initialisers in field order: Float for a ranged number, Switch for an on/off and Choice for a
 * list. KeyValue pairs a state-property key with its default value, and also carries the default
 * folders and the preset extension with an empty key. ProcessorIdentifier numbers the five
 * re-orderable units, and Common::processorOrder lists them in their default chain order. As
 * inline variables, these are one object each across every translation unit that includes the
 * header.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's vocabulary: every host parameter's descriptor, the state
    properties that are not parameters, the default folders and the effect
    identifiers.

    Saved host states and preset files store each parameter under its id, so
    the id texts below are part of the file format and must never change,
    misspellings ("sampeLC", "bitcursherBypass") included.

    Threading: built during static initialisation, read-only afterwards, so
    any thread may read them without a lock.
*/
namespace Config
{
//==============================================================================
template <typename ValueType>
struct SliderDescriptor
{
    // The parameter's key; racks look parameters up by this text, as WowRack does with
    // apvts.getParameter.
    juce::String id;
    // The parameter's name; the key is the id, not this text, and many entries simply repeat the
    // id.
    juce::String name;
    // The range's lower end; every entry gives a min below its max.
    ValueType min;
    ValueType max;
    // The starting value; for Pumper's three exceptions, see the comment there.
    ValueType defaultValue;
    // The step between allowed values: bitRate's step of 1 from 4 to 24 gives 21 values.
    ValueType interval;
    // Given as a seventh initialiser only where it is not 1: Filter's three frequencies use 0.75
    // and WaveShaper's two cuts use 0.35.
    ValueType skew = ValueType (1);
};

struct BooleanDescriptor
{
    juce::String id;
    juce::String name;
    // Most switches start false; PitchDrop's, Stereo's and the master EQ and compressor bypasses
    // start true, and tapeMode and pumperSync start on.
    bool defaultValue;
};

struct ComboBoxDescriptor
{
    juce::String id;
    juce::String name;
    // The index order of the choices; an entry's place in this list is its index.
    juce::StringArray choices;
    // A zero-based index into choices: pumperRateSync's 2 picks "BAR".
    int defaultIndex;
};

template <typename ValueType>
struct KeyValue
{
    // Empty for entries that are not state properties: both defaultDirectory folders and
    // Preset::extension.
    juce::String key;
    // The property's default, or the folder or extension itself.
    ValueType value;
};

/** The identity of each re-orderable effect unit; the chain order is a list of these. */
enum class ProcessorIdentifier : int
{
    // The explicit values fix each unit's number whatever order the enumerators are listed in; 0
    // names no unit.
    SamplePlayer = 1,
    BitCrusher   = 2,
    Chorus       = 3,
    Pumper       = 4,
    Wow          = 5
};

/** The pumper's sync multipliers, indexed by the choice index of "pumperRateSync". */
inline constexpr float stepDivisionMultiplier[] { 1.0f, 2.0f, 4.0f, 8.0f };

/** The type of the parameter state tree's root, and therefore of preset files. */
inline const juce::String parameterRootId { "FerrawnParameters" };

using Float  = SliderDescriptor<float>;
using Switch = BooleanDescriptor;
using Choice = ComboBoxDescriptor;

//==============================================================================
namespace SamplePlayer
{
    // Read as id, name, min, max, default, interval: from -60 to 12, starting at 0, in steps of
    // 0.01, which gives 7201 values.
    inline const Float gain              { "samplePlayerGain", "Gain", -60.0f, 12.0f, 0.0f, 0.01f };
    inline const Float attack            { "samplePlayerAttack", "Attack", 0.0f, 1.0f, 0.2f, 0.01f };
    inline const Float decay             { "samplePlayerDecay", "Decay", 0.0f, 1.0f, 0.5f, 0.01f };
    inline const Float sustain           { "samplePlayerSustain", "Sustain", 0.0f, 1.0f, 0.28f, 0.01f };
    inline const Float release           { "samplePlayerRelease", "Release", 0.0f, 1.0f, 0.25f, 0.01f };
    // Starts near the bottom of its -80 to 0 range, at -60.
    inline const Float threshold         { "samplePlayerThreshold", "RMS threshold", -80.0f, 0.0f, -60.0f, 0.01f };
    inline const Float mix               { "samplePlayerMix", "Mix", 0.0f, 1.0f, 0.0f, 0.01f };
    // The LC and HC entries share the range 20 to 20000; LC starts at the bottom and HC at the
    // top.
    inline const Float sampleLC          { "sampeLC", "sampeLC", 20.0f, 20000.0f, 20.0f, 1.0f };
    inline const Float sampleHC          { "sampeHC", "sampeHC", 20.0f, 20000.0f, 20000.0f, 1.0f };
    // Random bounds come in Low and High pairs over 0 to 1, Low starting at 0 and High at 1, so
    // each pair starts out spanning the whole range.
    inline const Float randomAttackLow   { "randomAttackLow", "randomAttackLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomAttackHigh  { "randomAttackHigh", "randomAttackHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomDecayLow    { "randomDecayLow", "randomDecayLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomDecayHigh   { "randomDecayHigh", "randomDecayHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomSustainLow  { "randomSustainLow", "randomSustainLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomSustainHigh { "randomSustainHigh", "randomSustainHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomReleaseLow  { "randomReleaseLow", "randomReleaseLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomReleaseHigh { "randomReleaseHigh", "randomReleaseHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomThreshLow   { "randomThreshLow", "randomThreshLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomThreshHigh  { "randomThreshHigh", "randomThreshHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // The variable is randomMixLow but the id says TextureMix; code uses the variable, stored
    // states the id.
    inline const Float randomMixLow      { "randomTextureMixLow", "randomTextureMixLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomMixHigh     { "randomTextureMixHigh", "randomTextureMixHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // The unit starts active.
    inline const Switch bypass           { "samplePlayerBypass", "Sample Player Bypass", false };
    // Each unit's randomise speed runs from 0 to 10 and starts at 0.
    inline const Float randomizeSpeed    { "samplePlayerRandom", "samplePlayerRandom", 0.0f, 10.0f, 0.0f, 0.01f };

    /** The state property holding the loaded sample's file name (without extension). */
    inline const KeyValue<juce::String> currentFileName { "currentFileName", {} };

    /** The state property holding the loaded sample's path below the sample
        folder, "/" between folders; absent in states stored before it, and
        when the sample lies outside the folder. */
    inline const KeyValue<juce::String> currentFilePath { "currentFilePath", {} };

    /** The sample folder: Documents/Quillbrook/Presets/Ferrawn/Audio/. */
    KeyValue<juce::File> defaultDirectory();
}

namespace Chorus
{
    // Here the names are not the ids' words; only the ids key stored states, so the names can
    // change without changing the keys.
    inline const Float rate            { "chorusRate", "Pre Delay", 0.0f, 1000.0f, 540.0f, 0.01f };
    inline const Float depth           { "chorusDepth", "Reverb Time", 0.0f, 1.0f, 0.81f, 0.01f };
    // Code uses minDelay, stored states use chorusFeedBack.
    inline const Float minDelay        { "chorusFeedBack", "Damp", 0.0f, 1.0f, 0.06f, 0.01f };
    // The step of 0.001 gives 1001 values, ten times the resolution of the other 0 to 1 entries.
    inline const Float width           { "chorusWidth", "Reverb Width", 0.0f, 1.0f, 1.0f, 0.001f };
    inline const Float mix             { "chorusMix", "Reverb Mix", 0.0f, 1.0f, 0.0f, 0.01f };
    // Unlike the other units' LC, which start at 20, this one starts inside its range, at 1265.
    inline const Float chorusLC        { "chorusLC", "ReverbLC", 20.0f, 20000.0f, 1265.0f, 1.0f };
    inline const Float chorusHC        { "chorusHC", "ReverbHC", 20.0f, 20000.0f, 20000.0f, 1.0f };
    // The random pairs cover rate, width, mix, delay and depth, each over 0 to 1.
    inline const Float randomRateLow   { "randomChorusRateLow", "randomChorusRateLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomRateHigh  { "randomChorusRateHigh", "randomChorusRateHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomWidthLow  { "randomChorusWidthLow", "randomChorusWidthLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomWidthHigh { "randomChorusWidthHigh", "randomChorusWidthHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomMixLow    { "randomChorusMixLow", "randomChorusMixLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomMixHigh   { "randomChorusMixHigh", "randomChorusMixHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomDelayLow  { "randomChorusDelayLow", "randomChorusDelayLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomDelayHigh { "randomChorusDelayHigh", "randomChorusDelayHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomDepthLow  { "randomChorusDepthLow", "randomChorusDepthLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomDepthHigh { "randomChorusDepthHigh", "randomChorusDepthHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // 0 to 10, starting at 0, like the other units' randomise speeds.
    inline const Float randomizeSpeed  { "chorusRandom", "chorusRandom", 0.0f, 10.0f, 0.0f, 0.01f };
    // The chorus starts active.
    inline const Switch bypass         { "chorusBypass", "Chorus Bypass", false };
}

namespace Filter
{
    // The low-pass range starts at 500, where the high-pass range ends, so the two meet but never
    // overlap.
    inline const Float lowPassFilter  { "lowpassFrequency", "LP Frequency", 500.0f, 20000.0f, 20000.0f, 10.0f, 0.75f };
    inline const Float highPassFilter { "highpassFrequency", "HP Frequency", 20.0f, 500.0f, 20.0f, 10.0f, 0.75f };
    // 60 to 5000 in whole steps, starting at 1500, with the same 0.75 skew as the two pass
    // filters.
    inline const Float peakFreq       { "peakFreq", "peakFreq", 60.0f, 5000.0f, 1500.0f, 1.0f, 0.75f };
    // Starts at its minimum, 0.05.
    inline const Float peakQ          { "peakQ", "peakQ", 0.05f, 1.0f, 0.05f, 0.01f };
    // Symmetric about 0 in steps of 0.05, which gives 601 values.
    inline const Float peakGain       { "peakGain", "peakGain", -15.0f, 15.0f, 0.0f, 0.05f };
}

namespace BitCrusher
{
    // Whole steps from 4 to 24, starting at 18.
    inline const Float bitRate        { "bitRate", "Bit", 4.0f, 24.0f, 18.0f, 1.0f };
    // The id is bitSampleRate; code uses sampleRate.
    inline const Float sampleRate     { "bitSampleRate", "SR", 0.0f, 1.0f, 0.5f, 0.01f };
    inline const Float dryWet         { "bitDryWet", "Wet", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float crusherLC      { "crusherLC", "crusherLC", 20.0f, 20000.0f, 20.0f, 1.0f };
    inline const Float crusherHC      { "crusherHC", "crusherHC", 20.0f, 20000.0f, 20000.0f, 1.0f };
    // Starts on.
    inline const Switch tapeMode      { "tapeMode", "tapeMode", true };
    // The rate pair uses the ids randomBitRateLow and randomBitRateHigh, while the bit pair uses
    // randomBitLow and randomBitHigh; the four ids are distinct.
    inline const Float randomRateLow  { "randomBitRateLow", "randomBitRateLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomRateHigh { "randomBitRateHigh", "randomBitRateHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomBitLow   { "randomBitLow", "randomBitLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomBitHigh  { "randomBitHigh", "randomBitHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomMixLow   { "randomBitMixLow", "randomBitMixLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomMixHigh  { "randomBitMixHigh", "randomBitMixHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // The unit starts active.
    inline const Switch bypass        { "bitcursherBypass", "Bypass", false };
    inline const Float randomizeSpeed { "bitcursherRandom", "bitcursherRandom", 0.0f, 10.0f, 0.0f, 0.01f };
}

namespace Pumper
{
    // Three defaults lie below their ranges on purpose: saved states rely on
    // the host seeing the range start as the default.
    inline const Float pumperRate            { "pumperRate", "Rate", 0.1f, 20.0f, 0.0f, 0.1f };
    // Four choices, starting at index 2, "BAR", whose stepDivisionMultiplier entry is 4.0; the
    // list and that array have the same four entries in the same order.
    inline const Choice pumperRateSync       { "pumperRateSync", "Rate Sync", { "1/4", "1/2", "BAR", "2 BARS" }, 2 };
    // 0.01 to 0.99, starting at 0.89.
    inline const Float pumperDepth           { "pumperDepth", "Depth", 0.01f, 0.99f, 0.89f, 0.01f };
    inline const Float pumperAttackBias      { "pumperAttackBias", "pumperAttackBias", 0.01f, 1.0f, 0.5f, 0.01f };
    inline const Float pumperReleaseBias     { "pumperReleaseBias", "pumperReleaseBias", 0.01f, 1.0f, 0.5f, 0.01f };
    // Two choices, starting at index 1, "Tri".
    inline const Choice pumperStyle          { "pumperStyle", "Style", { "Sin", "Tri" }, 1 };
    // Starts on.
    inline const Switch pumperSync           { "pumperSync", "Sync", true };
    // 0 to 1, starting halfway.
    inline const Float pumperMix             { "pumperMix", "Mix", 0.0f, 1.0f, 0.5f, 0.01f };
    // Pairs for rate, depth, both biases and mix, each over 0 to 1 from 0 to 1.
    inline const Float randomRateLow         { "randomPumperRateLow", "randomPumperRateLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomRateHigh        { "randomPumperRateHigh", "randomPumperRateHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomDepthLow        { "randomPumperDepthLow", "randomPumperDepthLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomDepthHigh       { "randomPumperDepthHigh", "randomPumperDepthHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomAttackBiasLow   { "randomAttackBiasLow", "randomAttackBiasLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomAttackBiasHigh  { "randomAttackBiasHigh", "randomAttackBiasHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomReleaseBiasLow  { "randomReleaseBiasLow", "randomReleaseBiasLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomReleaseBiasHigh { "randomReleaseBiasHigh", "randomReleaseBiasHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomMixLow          { "randomPumperMixLow", "randomPumperMixLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomMixHigh         { "randomPumperMixHigh", "randomPumperMixHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // The pumper's LC and HC use the same 20 to 20000 range as the other units' filters.
    inline const Float pumperLC              { "pumperLC", "pumperLC", 20.0f, 20000.0f, 20.0f, 1.0f };
    inline const Float pumperHC              { "pumperHC", "pumperHC", 20.0f, 20000.0f, 20000.0f, 1.0f };
    // The Start and End entries run from 0.01 to 1; each Start begins at 0 and each End at 1.
    inline const Float pumperAttackStart     { "pumperAttackStart", "pumperAttackStart", 0.01f, 1.0f, 0.0f, 0.01f };
    inline const Float pumperAttackEnd       { "pumperAttackEnd", "pumperAttackEnd", 0.01f, 1.0f, 1.0f, 0.01f };
    inline const Float pumperReleaseStart    { "pumperReleaseStart", "pumperReleaseStart", 0.01f, 1.0f, 0.0f, 0.01f };
    inline const Float pumperReleaseEnd      { "pumperReleaseEnd", "pumperReleaseEnd", 0.01f, 1.0f, 1.0f, 0.01f };
    // The pumper starts active.
    inline const Switch bypass               { "pumperBypass", "Pumper Bypass", false };
    // 0 to 10, starting at 0.
    inline const Float randomizeSpeed        { "pumperRandom", "pumperRandom", 0.0f, 10.0f, 0.0f, 0.01f };
}

namespace WaveShaper
{
    // The two cuts share the range 20 to 20000 with a skew of 0.35; LowCut starts at the bottom
    // and HighCut at the top.
    inline const Float waveShaperLowCut           { "waveShaperLowCut", "LowCut", 20.0f, 20000.0f, 20.0f, 1.0f, 0.35f };
    inline const Float waveShaperHighCut          { "waveShaperHighCut", "HighCut", 20.0f, 20000.0f, 20000.0f, 1.0f, 0.35f };
    // 0 to 20, starting at 15.
    inline const Float waveShaperGain             { "waveShaperGain", "Gain", 0.0f, 20.0f, 15.0f, 0.01f };
    inline const Float waveShaperBias             { "waveShaperBias", "Bias", 0.0f, 1.0f, 0.5f, 0.01f };
    inline const Float waveShaperClipper          { "waveShaperClipper", "Clipper", 0.01f, 1.0f, 0.5f, 0.01f };
    inline const Float waveShaperDryWet           { "waveShaperDryWet", "Dry Wet", 0.0f, 20.0f, 0.0f, 0.01f };
    // WaveShaper's only random pair, the one for dry/wet.
    inline const Float randomWaveShaperDryWetLow  { "randomWaveShaperDryWetLow", "randomWaveShaperDryWetLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomWaveShaperDryWetHigh { "randomWaveShaperDryWetHigh", "randomWaveShaperDryWetHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // Four choices, starting at index 1, "Xformer".
    inline const Choice waveShaperMode            { "waveShaperMode", "mode", { "Tape", "Xformer", "Tube", "Dist" }, 1 };
    inline const Float waveShaperOutTrim          { "waveShaperOutTrim", "Trim", -60.0f, 0.0f, 0.0f, 0.01f };
    // Nine choices, starting at index 1, "EXP2".
    inline const Choice waveShaper1               { "waveShaper1", "Shape",
                                                    { "FEXP2", "EXP2", "SQS", "CUBE", "HCLIP", "HWR", "FWR", "SQR", "ASQRT" }, 1 };
    // Four choices, starting at index 1, "atan".
    inline const Choice waveShaper2               { "waveShaper2", "Clip", { "tanh", "atan", "sig", "fexp" }, 1 };
    // The wave shaper starts active.
    inline const Switch bypass                    { "waveShaperBypass", "WaveShaper Bypass", false };
}

namespace PitchDrop
{
    // Attack and decay run from 0 to 2000 in whole steps, starting at 0.
    inline const Float pitchDropAttack  { "pitchDropAttack", "Attack", 0.0f, 2000.0f, 0.0f, 1.0f };
    inline const Float pitchDropDecay   { "pitchDropDecay", "Decay", 0.0f, 2000.0f, 0.0f, 1.0f };
    // Release runs twice as far, from 0 to 4000, starting at 466.
    inline const Float pitchDropRelease { "pitchDropRelease", "Release", 0.0f, 4000.0f, 466.0f, 1.0f };
    // 1 to 3, starting at its minimum.
    inline const Float pitchDropTarget  { "pitchDropTarget", "Target", 1.0f, 3.0f, 1.0f, 0.01f };
    inline const Switch chanceOn        { "pitchDropChanceOn", "pitchDrop ChanceOn", false };
    // The unit starts bypassed, and it has no randomise speed or random pairs.
    inline const Switch bypass          { "pitchDropBypass", "PitchDrop Bypass", true };
}

namespace Wow
{
    // Every wow entry runs from 0 to 1 in steps of 0.01 with skew 1, so a normalised value equals
    // the plain one; WowRack relies on this when it reads flutterRate's getValue.
    inline const Float flutterRate            { "flutterRate", "Flutter Rate", 0.0f, 1.0f, 0.34f, 0.01f };
    inline const Float flutterDepth           { "flutterDepth", "Flutter Depth", 0.0f, 1.0f, 0.77f, 0.01f };
    inline const Float wowRate                { "wowRate", "Wow Rate", 0.0f, 1.0f, 0.38f, 0.01f };
    inline const Float wowDepth               { "wowDepth", "Wow Depth", 0.0f, 1.0f, 0.37f, 0.01f };
    // The drift, variance, rate and depth here feed the WowSettings of the rack's picture.
    inline const Float wowVariance            { "wowVariance", "Wow Variance", 0.0f, 1.0f, 0.4f, 0.01f };
    inline const Float wowDrift               { "wowDrift", "Wow Drift", 0.0f, 1.0f, 0.06f, 0.01f };
    inline const Float wowMix                 { "wowMix", "Mix", 0.0f, 1.0f, 0.0f, 0.01f };
    // WowRack::centreFlutterRange rewrites this pair when a drag on the flutter rate starts; its
    // bounds stay within 0 to 1, inside this range.
    inline const Float randomFlutterRateLow   { "randomFlutterRateLow", "randomFlutterRateLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomFlutterRateHigh  { "randomFlutterRateHigh", "randomFlutterRateHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomFlutterDepthLow  { "randomFlutterDepthLow", "randomFlutterDepthLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomFlutterDepthHigh { "randomFlutterDepthHigh", "randomFlutterDepthHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomWowRateLow       { "randomWowRateLow", "randomWowRateLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomWowRateHigh      { "randomWowRateHigh", "randomWowRateHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomWowDepthLow      { "randomWowDepthLow", "randomWowDepthLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomWowDepthHigh     { "randomWowDepthHigh", "randomWowDepthHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomWowVarianceLow   { "randomWowVarianceLow", "randomWowVarianceLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomWowVarianceHigh  { "randomWowVarianceHigh", "randomWowVarianceHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomWowDriftLow      { "randomWowDriftLow", "randomWowDriftLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomWowDriftHigh     { "randomWowDriftHigh", "randomWowDriftHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    inline const Float randomMixLow           { "randomWowMixLow", "randomWowMixLow", 0.0f, 1.0f, 0.0f, 0.01f };
    inline const Float randomMixHigh          { "randomWowMixHigh", "randomWowMixHigh", 0.0f, 1.0f, 1.0f, 0.01f };
    // The unit starts active.
    inline const Switch bypass                { "wowBypass", "Wow Bypass", false };
    // flutterRangeAround reads this as 0 to 10: speed 10 gives a half-width of 1, so the range
    // covers 0 to 1 from any value, and speed 0 puts both ends at the value.
    inline const Float randomizeSpeed         { "wowRandom", "wowRandom", 0.0f, 10.0f, 0.0f, 0.01f };
}

namespace Stereo
{
    // 1 to 5, starting at 3.
    inline const Float stereoExpanderWidth { "stereoWidth", "Stereo Width", 1.0f, 5.0f, 3.0f, 0.01f };
    // 100 to 8000 in steps of 10, which gives 791 values.
    inline const Float stereoExpanderCO    { "stereoCO", "Stereo CrossOver", 100.0f, 8000.0f, 2000.0f, 10.0f };
    // Stereo starts bypassed.
    inline const Switch bypass             { "stereoBypass", "Stereo Bypass", true };
}

namespace Gain
{
    // 0 to 1, starting at the top.
    inline const Float outputDryWet { "outputDryWet", "output DryWet Gain", 0.0f, 1.0f, 1.0f, 0.01f };
    // Output and input gain run symmetrically from -12 to 12, starting at 0.
    inline const Float outputGain   { "outputGain", "Output Gain", -12.0f, 12.0f, 0.0f, 0.01f };
    inline const Float inputGain    { "inputGain", "Input Gain", -12.0f, 12.0f, 0.0f, 0.01f };
    // 0 to 50, starting at 0.
    inline const Float compressor   { "compressor", "compressor", 0.0f, 50.0f, 0.0f, 0.01f };
    // Starts off.
    inline const Switch bypass      { "masterBypass", "Master Bypass", false };
    // The id is infoONOFF and the name ToolTips; it starts off.
    inline const Switch infoSW      { "infoONOFF", "ToolTips", false };
    // Both master EQ and compressor bypasses start true.
    inline const Switch EQbypass    { "eqBypass", "MasterEQ Bypass", true };
    inline const Switch COMPbypass  { "compBypass", "MasterCOMP Bypass", true };
}

namespace Common
{
    /** The chain-order state property and its default order. */
    inline const KeyValue<juce::Array<ProcessorIdentifier>> processorOrder {
        "processorOrder",
        { ProcessorIdentifier::SamplePlayer, ProcessorIdentifier::BitCrusher, ProcessorIdentifier::Chorus,
          ProcessorIdentifier::Pumper, ProcessorIdentifier::Wow }
    };
}

/** Documents/Quillbrook/Presets/Ferrawn: the default content folder, which
    also holds the sample folder. */
juce::File quillbrookFolder();

namespace Preset
{
    /** The state property holding the current preset's name. */
    inline const KeyValue<juce::String> currentName { "presetCurrentName", {} };

    /** The state property holding the current preset file's path below the
        content folder's "Presets", "/" between folders; empty when the
        preset has no file there (none loaded or saved yet, deleted, or loaded
        from elsewhere), absent in states stored before it. */
    inline const KeyValue<juce::String> currentPath { "presetCurrentPath", {} };

    /** Extension of preset files, without the dot. */
    inline const KeyValue<juce::String> extension { {}, "preset" };

    /** Documents/Ferrawn. */
    KeyValue<juce::File> defaultDirectory();
}
} // namespace Config
