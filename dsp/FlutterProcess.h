#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The fast "flutter" of a tape machine: three cosines at the flutter
    frequency f and at 2f and 3f, in milliseconds per unit of depth. In
    samples the three components swing by 230, 80 and 99 times the depth at
    any sample rate. Also holds the fixed part of the modulated delay, 350
    samples.

    Threading: prepare where the owner prepares (audio stopped); the rest on
    the audio thread. Nothing allocates or locks.
*/
class FlutterProcess
{
public:
    /** Restarts the phases, sets the depth to the floor of 0.001 with a
        0.05 s ramp, scales the amplitudes for the sample rate and sizes the
        block's flutter for the largest block. [audio side, audio stopped; allocates] */
    void prepare (float sampleRate, int maximumBlockSize);

    /** Takes this block's depth target and rate (each 0 to 1) and works out
        the block's flutter, advancing the phases; they are brought back below
        2 pi afterwards. [audio thread; no allocation] */
    void prepareBlock (float flutterDepth, float flutterRate, int numSamples) noexcept;

    /** Adds the flutter delay in milliseconds of the block prepared last to
        each sample; it is the same on every channel. [audio thread; no allocation] */
    void process (int channel, float* delayMs, int numSamples) const noexcept;

    /** The fixed part of the modulated delay in milliseconds. [audio thread] */
    float getOffset() const noexcept { return offset; }

    /** The first component's frequency in Hz for a rate of 0 to 1: 0.1 Hz to 100 Hz. [any thread] */
    static float frequency (float flutterRate) noexcept;

    /** The depth the smoothers aim at for a depth setting of 0 to 1. [any thread] */
    static float depthTarget (float flutterDepth) noexcept;

private:
    float phase1 = 0.0f, phase2 = 0.0f, phase3 = 0.0f;
    float amplitude1 = 0.0f, amplitude2 = 0.0f, amplitude3 = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> depth;
    juce::HeapBlock<float> flutterMs;
    int capacity = 0, blockLength = 0;
    float increment1 = 0.0f, increment2 = 0.0f, increment3 = 0.0f;
    float offset = 0.0f;
    float sampleRate = 44100.0f;
};
