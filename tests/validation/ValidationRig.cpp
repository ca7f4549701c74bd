/*
 * Builds the inputs, parameter set-ups, chain orders and block schedules the validation suites
 * feed to the processor, and checks its output for non-finite, subnormal or oversized samples.
 * Each random choice takes a caller's juce::Random or a fixed seed, so a run repeats exactly.
 * switchEveryUnitOn drives parameters through setParameter and then hands the sample player a
 * noise buffer, so the texture unit has material before any block runs.
 */
#include "validation/ValidationRig.h"

#include "Setting.h"
#include "TestSignals.h"
#include "dsp/SamplePlayer.h"

#include <limits>

namespace test
{
const char* signalName (SignalKind kind)
{
    switch (kind)
    {
        case SignalKind::noise:     return "noise";
        case SignalKind::silence:   return "silence";
        case SignalKind::square:    return "square";
        case SignalKind::hugeBurst: return "hugeBurst";
    }
    // Reached only when kind holds a value outside the enumerators.
    return "";
}

juce::AudioBuffer<float> validationSignal (SignalKind kind, int numSamples, int numChannels, double rate)
{
    switch (kind)
    {
        case SignalKind::noise:
            return noise (numSamples, numChannels, 1.0f, 11);

        case SignalKind::silence:
            return constant (0.0f, numSamples, numChannels);

        case SignalKind::square:
        {
            juce::AudioBuffer<float> buffer (numChannels, numSamples);
            // A full period is two half periods, so rate / 200 samples per half gives 100 Hz: at
            // 48000 Hz that is 240 samples high, then 240 low. jmax keeps the divisor at least 1
            // for very low rates.
            const auto halfPeriod = juce::jmax (1, juce::roundToInt (rate / 200.0));
            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    buffer.setSample (channel, i, (i / halfPeriod) % 2 == 0 ? 1.0f : -1.0f);
            return buffer;
        }

        case SignalKind::hugeBurst:
        {
            auto buffer = noise (numSamples, numChannels, 0.5f, 12);
            // With 64 samples the burst starts at 16 and runs up to 48 samples, clipped at the
            // buffer's end, so it covers 16 to 63.
            const auto start = numSamples / 4;
            constexpr float huge[] { std::numeric_limits<float>::max(), -1.0e30f, 3.0e38f, -std::numeric_limits<float>::max() };
            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = start; i < juce::jmin (numSamples, start + 48); ++i)
                    buffer.setSample (channel, i, huge[(i + channel) % 4]);
            return buffer;
        }
    }
    return {};
}

void switchEveryUnitOn (VentriskAudioProcessor& processor)
{
    // Each id and value pair goes to setParameter in this order.
    const Setting settings[] {
        // texture sample player: gate wide open, layer mixed in
        { "samplePlayerBypass", 0.0f }, { "samplePlayerMix", 0.8f }, { "samplePlayerThreshold", -80.0f },
        { "samplePlayerGain", -6.0f }, { "samplePlayerAttack", 0.05f }, { "sampeLC", 100.0f }, { "sampeHC", 8000.0f },
        // bit crusher and wave shaper
        { "bitcursherBypass", 0.0f }, { "bitDryWet", 0.7f }, { "bitRate", 8.0f }, { "bitSampleRate", 0.3f },
        { "crusherLC", 60.0f }, { "crusherHC", 12000.0f }, { "tapeMode", 0.0f },
        { "waveShaperBypass", 0.0f }, { "waveShaperDryWet", 12.0f }, { "waveShaperMode", 2.0f }, { "waveShaperGain", 8.0f },
        { "waveShaper1", 4.0f }, { "waveShaper2", 0.0f },
        // pre-delay reverb
        { "chorusBypass", 0.0f }, { "chorusMix", 0.6f }, { "chorusRate", 200.0f }, { "chorusDepth", 0.95f },
        { "chorusFeedBack", 0.3f }, { "chorusLC", 200.0f },
        // pumper, synced to the play head
        { "pumperBypass", 0.0f }, { "pumperMix", 0.8f }, { "pumperSync", 1.0f }, { "pumperRateSync", 0.0f },
        { "pumperDepth", 0.7f }, { "pumperStyle", 0.0f },
        // wow and flutter
        { "wowBypass", 0.0f }, { "wowMix", 0.7f }, { "wowDepth", 0.8f }, { "flutterDepth", 0.8f }, { "wowDrift", 0.5f },
        { "pitchDropBypass", 0.0f },
        // master section: on means the stage runs
        { "eqBypass", 1.0f }, { "lowpassFrequency", 8000.0f }, { "highpassFrequency", 80.0f }, { "peakGain", 6.0f },
        { "compBypass", 1.0f }, { "compressor", 20.0f },
        { "stereoBypass", 1.0f }, { "stereoWidth", 4.0f },
        { "inputGain", 3.0f }, { "outputGain", -3.0f }, { "outputDryWet", 0.9f },
    };

    for (const auto& setting : settings)
        setParameter (processor, setting.id, setting.value);

    // The engine hands out the unit by identifier; the cast needs it to be a SamplePlayer, and
    // jassert checks that only in debug builds.
    auto* player = dynamic_cast<Processor::SamplePlayer*> (
        processor.dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
    jassert (player != nullptr);

    // A 9000-sample stereo buffer at 44100 Hz, filled with seeded noise, is held by
    // reference-counted pointer while it is handed to the player.
    Processor::ReferenceCountedBuffer::Ptr sample (new Processor::ReferenceCountedBuffer (2, 9000, 44100.0));
    sample->audio.makeCopyOf (noise (9000, 2, 0.5f, 13));
    player->handOver (sample);
}

void moveRandomParameter (VentriskAudioProcessor& processor, juce::Random& random)
{
    const auto& parameters = processor.getParameters();
    // nextInt gives 0 to size - 1, so the processor must have at least one parameter.
    parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
}

void randomiseEveryParameter (VentriskAudioProcessor& processor, juce::Random& random)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

juce::String randomOrderText (juce::Random& random)
{
    juce::StringArray order { "1", "2", "3", "4", "5" };
    // Swaps each position, from the last down, with a random one at or before it, so every
    // ordering of "1" to "5" can come out and each identifier appears once.
    for (int i = order.size() - 1; i > 0; --i)
        order.getReference (i).swapWith (order.getReference (random.nextInt (i + 1)));
    return order.joinIntoString (",");
}

std::vector<int> blockLengths (int total, int maximum, bool varying, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<int> lengths;

    // Both ends of the range come first, so a short run still sees them.
    if (varying)
        for (int length : { maximum, 1, maximum - 1, 2 })
            if (length >= 1 && total > 0)
            {
                lengths.push_back (juce::jmin (length, total));
                total -= lengths.back();
            }

    while (total > 0)
    {
        // Varying lengths are 1 + nextInt (maximum), so 1 to maximum; fixed lengths are maximum
        // with a shorter last block: total 100, maximum 32 gives 32, 32, 32, 4.
        const auto length = juce::jmin (total, varying ? 1 + random.nextInt (maximum) : maximum);
        lengths.push_back (length);
        total -= length;
    }

    return lengths;
}

int firstBadSample (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Zero and normal values pass; NaN, infinity and subnormal values are reported.
            const auto kind = std::fpclassify (buffer.getSample (channel, i));
            if (kind != FP_NORMAL && kind != FP_ZERO)
                return channel * buffer.getNumSamples() + i;
        }
    return -1;
}

float peakMagnitude (const juce::AudioBuffer<float>& buffer)
{
    auto peak = 0.0f;
    // The peak absolute value over all channels; a buffer without channels or samples gives 0.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        peak = juce::jmax (peak, buffer.getMagnitude (channel, 0, buffer.getNumSamples()));
    return peak;
}
} // namespace test
