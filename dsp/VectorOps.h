#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The few element-wise vector operations the effect units use, in place
    with stride 1: Accelerate's vDSP routines on Apple platforms, JUCE's
    FloatVectorOperations elsewhere.

    Threading: [any thread]; never allocates, never locks.
*/
class VectorOps
{
public:
    VectorOps() = delete;

    /** destination[i] *= source[i] (vDSP_vmul). */
    static void multiply (float* destination, const float* source, int numSamples) noexcept;

    /** destination[i] *= gain (vDSP_vsmul). */
    static void multiply (float* destination, float gain, int numSamples) noexcept;

    /** destination[i] += source[i] (vDSP_vadd). */
    static void add (float* destination, const float* source, int numSamples) noexcept;

    /** destination[i] = 0 (vDSP_vclr). */
    static void clear (float* destination, int numSamples) noexcept;
};
