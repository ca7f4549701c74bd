#include "dsp/SamplePlayer.h"

#include "plugin/Config.h"

#include <cmath>

namespace Processor
{

namespace
{
using Context = juce::dsp::ProcessContextReplacing<float>;

/** The level follower's ramp: a tenth of a second. */
constexpr double levelRampSeconds = 0.1;

/** A level no real signal reaches; keeps an infinite input from poisoning the follower. */
constexpr float loudestDecibels = 200.0f;

float channelDecibels (const float* samples, size_t numSamples) noexcept
{
    if (numSamples == 0)
        return SamplePlayer::silenceDecibels;

    double sumOfSquares = 0.0;
    for (size_t i = 0; i < numSamples; ++i)
        sumOfSquares += (double) samples[i] * (double) samples[i];

    const auto rms = std::sqrt (sumOfSquares / (double) numSamples);

    if (! (rms > 0.0)) // silence, or a NaN that slipped through
        return SamplePlayer::silenceDecibels;

    if (! std::isfinite (rms))
        return loudestDecibels;

    return juce::jlimit (SamplePlayer::silenceDecibels, loudestDecibels, (float) (20.0 * std::log10 (rms)));
}
} // namespace

//==============================================================================
SamplePlayer::SamplePlayer (juce::AudioProcessorValueTreeState& parameters)
    : BandUnit (parameters, Config::SamplePlayer::sampleLC.id, Config::SamplePlayer::sampleHC.id, BandOf::layer),
      gainDecibels (UnitParameters::value (parameters, Config::SamplePlayer::gain.id)),
      attackSeconds (UnitParameters::value (parameters, Config::SamplePlayer::attack.id)),
      decaySeconds (UnitParameters::value (parameters, Config::SamplePlayer::decay.id)),
      sustainLevel (UnitParameters::value (parameters, Config::SamplePlayer::sustain.id)),
      releaseSeconds (UnitParameters::value (parameters, Config::SamplePlayer::release.id)),
      threshold (UnitParameters::value (parameters, Config::SamplePlayer::threshold.id)),
      bypassed (UnitParameters::value (parameters, Config::SamplePlayer::bypass.id)),
      mix (UnitParameters::value (parameters, Config::SamplePlayer::mix.id))
{
    startTimer (500);
}

SamplePlayer::~SamplePlayer()
{
    stopTimer();

    buffers.clear();
    currentBuffer = nullptr;

    if (auto* waiting = pendingBuffer.exchange (nullptr))
        waiting->decReferenceCount();
}

juce::ADSR::Parameters SamplePlayer::storedEnvelope() const noexcept
{
    return { attackSeconds.load(), decaySeconds.load(), sustainLevel.load(), releaseSeconds.load() };
}

//==============================================================================
void SamplePlayer::handOver (ReferenceCountedBuffer::Ptr buffer)
{
    if (buffer == nullptr || ! buffer->isPlayable())
        return; // nothing to loop over: keep playing what plays now

    buffers.add (buffer);

    // The slot keeps a reference of its own until the audio thread takes it.
    buffer->incReferenceCount();
    if (auto* untaken = pendingBuffer.exchange (buffer.get(), std::memory_order_acq_rel))
        untaken->decReferenceCount(); // never the last: the release list still holds it

    newBufferAvailable.store (true, std::memory_order_release);
}

void SamplePlayer::timerCallback()
{
    // A count of one means only this list holds the sample: it neither plays nor waits.
    for (auto i = buffers.size(); --i >= 0;)
        if (const auto* buffer = buffers.getObjectPointerUnchecked (i); buffer != nullptr && buffer->getReferenceCount() == 1)
            buffers.remove (i);
}

void SamplePlayer::takeNewBuffer() noexcept
{
    auto expected = true;
    if (! newBufferAvailable.compare_exchange_strong (expected, false, std::memory_order_acquire))
        return;

    auto* taken = pendingBuffer.exchange (nullptr, std::memory_order_acq_rel);
    if (taken == nullptr)
        return;

    // The slot's reference moves to currentBuffer; the sample it replaces is
    // still held by the release list, so letting it go here frees nothing.
    ReferenceCountedBuffer::Ptr next (taken);
    taken->decReferenceCountWithoutDeleting();
    std::swap (currentBuffer, next);
    jassert (next == nullptr || next->getReferenceCount() > 1);
}

//==============================================================================
void SamplePlayer::prepareBand (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    // A new gain glides in rather than jumping; a prepared player starts at its gain.
    gain.prepare (spec);
    gain.setRampDurationSeconds (gainRampSeconds);
    gain.setGainLinear (juce::Decibels::decibelsToGain (gainDecibels.load(), silenceDecibels));
    gain.reset();

    envelope.setSampleRate (sampleRate);
    appliedEnvelope = storedEnvelope();
    envelope.setParameters (appliedEnvelope);

    level.reset ((int) std::floor (levelRampSeconds * sampleRate));
    level.setCurrentAndTargetValue (silenceDecibels);
}

void SamplePlayer::resetBand()
{
    gain.reset();
    envelope.reset();
    gateOpen = false;

    // The gate hears the input afresh, as after prepare.
    level.setCurrentAndTargetValue (silenceDecibels);
}

//==============================================================================
bool SamplePlayer::startBlock() noexcept
{
    takeNewBuffer();
    return currentBuffer != nullptr;
}

void SamplePlayer::makeLayer (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> layer)
{
    applyStoredSettings();
    updateGate (input);
    generateLayer (layer);
    gain.process (Context (layer));
}

void SamplePlayer::applyStoredSettings() noexcept
{
    gain.setGainLinear (juce::Decibels::decibelsToGain (gainDecibels.load(), silenceDecibels));

    // Only new values recompute the rates: recomputing a releasing envelope's
    // rate every block would change how it fades.
    const auto stored = storedEnvelope();
    const auto changed = stored.attack != appliedEnvelope.attack || stored.decay != appliedEnvelope.decay
                         || stored.sustain != appliedEnvelope.sustain || stored.release != appliedEnvelope.release;

    if (changed)
    {
        appliedEnvelope = stored;
        envelope.setParameters (appliedEnvelope);
    }
}

float SamplePlayer::measureLevel (const juce::dsp::AudioBlock<const float>& block) noexcept
{
    // An empty block has no channel pointers to read.
    const auto channels = block.getNumChannels();
    if (channels == 0 || block.getNumSamples() == 0)
        return silenceDecibels;

    auto sum = 0.0f;
    for (size_t channel = 0; channel < channels; ++channel)
        sum += channelDecibels (block.getChannelPointer (channel), block.getNumSamples());

    // The mean of the channels' levels in dB, not of their powers.
    return sum / (float) channels;
}

void SamplePlayer::updateGate (juce::dsp::AudioBlock<const float> input) noexcept
{
    level.setTargetValue (measureLevel (input));
    const auto smoothedLevel = level.skip ((int) input.getNumSamples());

    if (smoothedLevel > threshold.load())
    {
        // Re-open a releasing or idle envelope; leave one in attack, decay or sustain alone.
        if (! gateOpen || ! envelope.isActive())
            envelope.noteOn();

        gateOpen = true;
        return;
    }

    // Repeated every quiet block: each note-off fades from the envelope's present value.
    if (envelope.isActive())
        envelope.noteOff();

    gateOpen = false;
}

void SamplePlayer::generateLayer (juce::dsp::AudioBlock<float> layer) noexcept
{
    auto& sample = *currentBuffer;
    const auto length = sample.audio.getNumSamples();
    const auto sampleChannels = sample.audio.getNumChannels();
    const auto increment = sample.sampleRate / sampleRate;

    auto position = sample.position;
    if (! (position >= 0.0 && position < (double) length))
        position = 0.0;

    for (size_t i = 0; i < layer.getNumSamples(); ++i)
    {
        const auto e = envelope.getNextSample();
        const auto k = (int) position;
        const auto f = (float) (position - (double) k);
        const auto next = k + 1 < length ? k + 1 : 0; // across the loop point, last sample to first

        for (size_t channel = 0; channel < layer.getNumChannels(); ++channel)
        {
            const auto* a = sample.audio.getReadPointer ((int) channel % sampleChannels);
            layer.setSample ((int) channel, (int) i, e * (a[k] * (1.0f - f) + a[next] * f));
        }

        position += increment;
        if (position >= (double) length)
            position = std::fmod (position, (double) length);
    }

    sample.position = position;
}
} // namespace Processor
