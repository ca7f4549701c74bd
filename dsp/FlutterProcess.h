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
    /** Restarts the phases, sets both depths to the floor of 0.001 with a
        0.05 s ramp and scales the amplitudes for the sample rate.
        [audio side, audio stopped; no allocation] */
    void prepare (float sampleRate) noexcept;

    /** Takes this block's depth target and rate (each 0 to 1). [audio thread; no allocation] */
    void prepareBlock (float flutterDepth, float flutterRate) noexcept;

    /** Adds the channel's flutter delay in milliseconds to each sample of the
        block and advances its phases; they are brought back below 2 pi
        afterwards. [audio thread; no allocation] */
    void process (int channel, float* delayMs, int numSamples) noexcept;

    /** The fixed part of the modulated delay in milliseconds. [audio thread] */
    float getOffset() const noexcept { return offset; }

    /** The first component's frequency in Hz for a rate of 0 to 1: 0.1 Hz to 100 Hz. [any thread] */
    static float frequency (float flutterRate) noexcept;

    /** The depth the smoothers aim at for a depth setting of 0 to 1. [any thread] */
    static float depthTarget (float flutterDepth) noexcept;

private:
    float phase1[2] {}, phase2[2] {}, phase3[2] {};
    float amplitude1 = 0.0f, amplitude2 = 0.0f, amplitude3 = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> depth[2];
    float increment1 = 0.0f, increment2 = 0.0f, increment3 = 0.0f;
    float offset = 0.0f;
    float sampleRate = 44100.0f;
};
