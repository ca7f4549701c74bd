#include "dsp/LFO.h"

#include "dsp/DspConstants.h"
#include "dsp/VectorOps.h"
#include "plugin/Config.h"

#include <cmath>

namespace tolvan
{
namespace
{
using DspConstants::isUsableTempo;

/** Blocks a cycle switch lasts: the fade moves on by this much per block. */
constexpr float fadeStep = 0.01f;

constexpr int numSyncChoices = (int) std::size (Config::stepDivisionMultiplier);

/** A sync choice index that always lies among the choices. */
int syncChoice (float value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    return juce::jlimit (0, numSyncChoices - 1, (int) juce::jlimit (-1.0f, (float) numSyncChoices, value));
}

/** Where within a cycle of beatsPerCycle quarter notes the host position lies, 0 to below 1.
    Counted from the bar line below the position, so that a pre-roll position before
    0 lands on the same grid. */
double fractionOfCycle (double position, double beatsPerCycle) noexcept
{
    const auto cycles = position / beatsPerCycle;
    const auto fraction = cycles - std::floor (cycles);
    return juce::jlimit (0.0, 1.0, fraction);
}

/** round (length x fraction), kept inside the cycle. */
int positionAt (int length, double fraction) noexcept
{
    const auto position = juce::roundToInt ((double) length * fraction);
    return length > 0 ? position % length : 0;
}

juce::dsp::AudioBlock<float> channelView (juce::AudioBuffer<float>& buffer, size_t numChannels, size_t numSamples)
{
    return juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
}
} // namespace

//==============================================================================
LFO::LFO (double& hostBpm, float& hostPpqPosition, bool& hostIsPlaying, SingleFifo& fifo)
    : bpm (hostBpm), ppqPosition (hostPpqPosition), isPlaying (hostIsPlaying), displayFifo (fifo)
{
}

void LFO::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    // Sized for the largest block here, so no block ever resizes them on the audio thread.
    const auto length = (int) spec.maximumBlockSize;
    currentEnvelope.setSize (1, length, false, true, false);
    nextEnvelope.setSize (1, length, false, true, false);
    inputCopy.setSize ((int) spec.numChannels, length, false, true, false);

    depthRamp.reset (sampleRate, 0.02);

    for (auto* glide : { &attackStartGlide, &attackEndGlide, &attackBiasGlide, &releaseStartGlide, &releaseEndGlide, &releaseBiasGlide })
        glide->reset (sampleRate, segmentGlideSeconds);

    segmentSteps.restart();
    glidesStarted = false;
}

//==============================================================================
float LFO::beatsPerCycle (float syncIndex) noexcept
{
    return Config::stepDivisionMultiplier[syncChoice (syncIndex)];
}

int LFO::cycleLengthFor (float value, bool synced) const noexcept
{
    double samples;

    if (synced)
        samples = DspConstants::samplesIn ((double) beatsPerCycle (value), sampleRate, bpm);
    else
    {
        // A rate below the control's range (the stored default lies there) is its slowest rate.
        const auto& range = Config::Pumper::pumperRate;
        const auto hz = std::isfinite (value) ? juce::jlimit (range.min, range.max, value) : range.min;
        samples = sampleRate / (double) hz;
    }

    if (! std::isfinite (samples))
        return longestCycle;

    return (int) juce::jlimit (1.0, (double) longestCycle, samples);
}

LFO::Segment LFO::attackSegment (float start, float end, float bias) noexcept
{
    constexpr auto halfPi = DspConstants::halfPi<float>;
    Segment s;
    s.k = 1.0f / std::max (end - start, 0.01f);
    const auto startAngle = start * halfPi;
    s.angleOffset = (s.k - 1.0f) * startAngle * halfPi;
    s.lo = (halfPi - halfPi / s.k) * startAngle;
    s.hi = s.lo + halfPi / s.k;
    s.bias = bias;
    return s;
}

LFO::Segment LFO::releaseSegment (float start, float end, float bias) noexcept
{
    constexpr auto halfPi = DspConstants::halfPi<float>;
    Segment s;
    s.k = 1.0f / std::max (end - start, 0.01f);
    s.angleOffset = (s.k - 1.0f) * (start + 1.0f) * halfPi;
    s.lo = (halfPi - halfPi / s.k) * start + halfPi;
    s.hi = s.lo + halfPi / s.k;
    s.bias = bias;
    return s;
}

forcedinline float LFO::nextEnvelopeSample (float& position, float increment, int length, int attackSamples, float gainDepth,
                                             bool cycleIsSynced) const noexcept
{
    // A synced pump waits for the host's transport: no pumping, no movement.
    if (cycleIsSynced && ! isPlaying)
        return 1.0f;

    constexpr auto pi = DspConstants::pi<float>, halfPi = DspConstants::halfPi<float>;
    const auto theta = position / (float) length * pi;
    float b, sine, shaped;

    // Each segment's shaped curve is its sine moved a quarter turn and lifted by 1.
    if (position < (float) attackSamples)
    {
        b = attack.bias;

        if (theta < attack.lo)
            sine = shaped = 0.0f;
        else if (theta > attack.hi)
            sine = shaped = 1.0f;
        else
        {
            const auto angle = attack.k * theta - attack.angleOffset;
            sine = std::sin (angle);
            shaped = std::sin (angle - halfPi) + 1.0f;
        }
    }
    else
    {
        b = release.bias;

        if (theta < release.lo)
            sine = shaped = 1.0f;
        else if (theta > release.hi)
            sine = shaped = 0.0f;
        else
        {
            const auto angle = release.k * theta - release.angleOffset;
            sine = std::sin (angle);
            shaped = std::sin (angle + halfPi) + 1.0f;
        }
    }

    const auto envelope = b * shaped + (1.0f - b) * sine;

    position += increment;
    if (position >= (float) length)
        position = 0.0f;

    return 1.0f - (1.0f - envelope) * gainDepth;
}

//==============================================================================
void LFO::process (juce::dsp::AudioBlock<float> band) noexcept
{
    const auto numSamples = (int) band.getNumSamples();

    // No tempo, no cycle: the band passes as it is and the display hears nothing.
    if (! isUsableTempo (bpm) || sampleRate <= 0.0 || numSamples == 0)
        return;

    jassert (numSamples <= currentEnvelope.getNumSamples());
    if (numSamples > currentEnvelope.getNumSamples())
        return;

    syncInUse = sync.load();
    const auto value = syncInUse ? (float) juce::roundToInt (rateSyncIndex.load()) : rate.load();

    if (cycleLength == 0)
        startFirstCycle (value, syncInUse);

    adoptIncomingCycleIfDue();
    beginSwitchIfValueChanged (value, syncInUse);

    depthRamp.setTargetValue (depth.load());
    updateSegmentTargets();

    if (syncInUse)
        alignToHost();

    renderEnvelopes (numSamples);
    applyGain (band);
}

void LFO::updateSegmentTargets() noexcept
{
    const std::pair<Glide*, float> settings[] {
        { &attackStartGlide, attackStart.load() }, { &attackEndGlide, attackEnd.load() }, { &attackBiasGlide, attackBias.load() },
        { &releaseStartGlide, releaseStart.load() }, { &releaseEndGlide, releaseEnd.load() }, { &releaseBiasGlide, releaseBias.load() }
    };

    for (auto [glide, value] : settings)
    {
        if (glidesStarted)
            glide->setTargetValue (value);
        else
            glide->setCurrentAndTargetValue (value);
    }

    glidesStarted = true;
    updateSegments();
}

void LFO::updateSegments() noexcept
{
    attack = attackSegment (attackStartGlide.getCurrentValue(), attackEndGlide.getCurrentValue(), attackBiasGlide.getCurrentValue());
    release = releaseSegment (releaseStartGlide.getCurrentValue(), releaseEndGlide.getCurrentValue(), releaseBiasGlide.getCurrentValue());
}

bool LFO::segmentsAreGliding() const noexcept
{
    return attackStartGlide.isSmoothing() || attackEndGlide.isSmoothing() || attackBiasGlide.isSmoothing()
        || releaseStartGlide.isSmoothing() || releaseEndGlide.isSmoothing() || releaseBiasGlide.isSmoothing();
}

void LFO::glideSegments (int numSamples) noexcept
{
    for (auto* glide : { &attackStartGlide, &attackEndGlide, &attackBiasGlide, &releaseStartGlide, &releaseEndGlide, &releaseBiasGlide })
        glide->skip (numSamples);

    updateSegments();
}

void LFO::startFirstCycle (float value, bool synced) noexcept
{
    cycleLength = cycleLengthFor (value, synced);
    attackLength = (int) (0.5 * cycleLength);
    cycleBeats = synced ? beatsPerCycle (value) : 0.0f;

    // Recorded, so that only a real change starts a switch: a value restored
    // just after this block then comes in with one switch, not behind a switch
    // from this cycle to one of the same length.
    lastRateValue = value;
    lastRateSynced = synced;
}

void LFO::adoptIncomingCycleIfDue() noexcept
{
    auto due = true;
    if (! switchDue.compare_exchange_strong (due, false))
        return;

    phase = nextPhase;
    cycleLength = nextCycleLength;
    attackLength = nextAttackLength;
    cycleBeats = nextCycleBeats;
    switching = false;
}

void LFO::beginSwitchIfValueChanged (float value, bool synced) noexcept
{
    // Switching between free and synced counts as a change even when the two
    // numbers happen to agree (2 Hz against the third sync choice).
    if (value == lastRateValue && synced == lastRateSynced)
        return;

    // A change during a running switch waits until that switch has finished.
    if (! switching)
    {
        nextCycleLength = cycleLengthFor (value, synced);
        nextAttackLength = (int) (0.5 * nextCycleLength);
        nextCycleBeats = synced ? beatsPerCycle (value) : 0.0f;
        lastRateValue = value;
        lastRateSynced = synced;

        // The incoming cycle starts at the same fraction of its length.
        const auto fraction = (float) phase / (float) cycleLength;
        nextPhase = std::min ((int) ((float) nextCycleLength * fraction), nextCycleLength - 1);
    }

    switching = true;
}

void LFO::alignToHost() noexcept
{
    const auto position = (double) ppqPosition;

    // A host position that is not a number gives no grid: the cycles run on.
    if (! std::isfinite (position))
        return;

    // Each synced cycle keeps to its own grid, so that during a fade between
    // two divisions neither envelope jumps at the block starts. A free cycle
    // fading out after sync was switched on runs on where it was.
    if (cycleBeats > 0.0f)
        phase = positionAt (cycleLength, fractionOfCycle (position, cycleBeats));
    if (switching && nextCycleBeats > 0.0f)
        nextPhase = positionAt (nextCycleLength, fractionOfCycle (position, nextCycleBeats));
}

void LFO::renderEnvelopes (int numSamples) noexcept
{
    // The curve moves in short steps rather than once per block.
    segmentSteps.process (numSamples, segmentsAreGliding(), [this] (int stepLength) { glideSegments (stepLength); },
                          [this] (int start, int length) { renderEnvelopes (start, length); });
}

void LFO::renderEnvelopes (int start, int numSamples) noexcept
{
    auto* envelope = currentEnvelope.getWritePointer (0, start);
    auto* nextEnvelopeOut = nextEnvelope.getWritePointer (0, start);

    auto position = (float) phase;
    auto nextPosition = (float) nextPhase;
    const auto synced = cycleBeats > 0.0f;
    const auto nextSynced = nextCycleBeats > 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto d = depthRamp.getNextValue();
        envelope[i] = nextEnvelopeSample (position, 1.0f, cycleLength, attackLength, d, synced);
        auto display = envelope[i];

        if (switching)
        {
            nextEnvelopeOut[i] = nextEnvelopeSample (nextPosition, 1.0f, nextCycleLength, nextAttackLength, d, nextSynced);
            display = (envelope[i] + nextEnvelopeOut[i]) / 2.0f;
        }

        displayFifo.push (display);
    }

    phase = (int) position;
    nextPhase = (int) nextPosition;
}

void LFO::applyGain (juce::dsp::AudioBlock<float> band) noexcept
{
    const auto numSamples = (int) band.getNumSamples();
    const auto* envelope = currentEnvelope.getReadPointer (0);

    if (! switching)
    {
        for (size_t channel = 0; channel < band.getNumChannels(); ++channel)
            VectorOps::multiply (band.getChannelPointer (channel), envelope, numSamples);
        return;
    }

    // band = (1 - fade) x current gain x band + fade x next gain x band
    const auto numChannels = juce::jmin (band.getNumChannels(), (size_t) inputCopy.getNumChannels());
    auto copy = channelView (inputCopy, numChannels, (size_t) numSamples);
    copy.copyFrom (band.getSubsetChannelBlock (0, numChannels));

    const auto* nextGain = nextEnvelope.getReadPointer (0);

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* out = band.getChannelPointer (channel);
        auto* incoming = copy.getChannelPointer (channel);

        VectorOps::multiply (out, envelope, numSamples);
        VectorOps::multiply (out, 1.0f - fadePosition, numSamples);
        VectorOps::multiply (incoming, nextGain, numSamples);
        VectorOps::multiply (incoming, fadePosition, numSamples);
        VectorOps::add (out, incoming, numSamples);
    }

    fadePosition += fadeStep;
    if (fadePosition >= 1.0f)
    {
        fadePosition = 0.0f;
        switchDue.store (true);
    }
}
} // namespace tolvan
