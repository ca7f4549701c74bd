/*
 * Runs each in-place, stride-1 vector operation through vDSP on Apple platforms and
 * FloatVectorOperations elsewhere, asserting first that the count is not negative.
 */
#include "dsp/VectorOps.h"

#if JUCE_MAC || JUCE_IOS
 #include <Accelerate/Accelerate.h>
#endif

void VectorOps::multiply (float* destination, const float* source, int numSamples) noexcept
{
    jassert (numSamples >= 0);
   #if JUCE_MAC || JUCE_IOS
    // The destination is passed as both the first input and the output; the count becomes an
    // unsigned vDSP_Length, which is why it must not be negative.
    vDSP_vmul (destination, 1, source, 1, destination, 1, (vDSP_Length) numSamples);
   #else
    juce::FloatVectorOperations::multiply (destination, source, numSamples);
   #endif
}

void VectorOps::multiply (float* destination, float gain, int numSamples) noexcept
{
    jassert (numSamples >= 0);
   #if JUCE_MAC || JUCE_IOS
    // vDSP_vsmul takes its scalar by address, so the address of the by-value gain is passed.
    vDSP_vsmul (destination, 1, &gain, destination, 1, (vDSP_Length) numSamples);
   #else
    juce::FloatVectorOperations::multiply (destination, gain, numSamples);
   #endif
}

void VectorOps::add (float* destination, const float* source, int numSamples) noexcept
{
    jassert (numSamples >= 0);
   #if JUCE_MAC || JUCE_IOS
    vDSP_vadd (destination, 1, source, 1, destination, 1, (vDSP_Length) numSamples);
   #else
    juce::FloatVectorOperations::add (destination, source, numSamples);
   #endif
}

void VectorOps::clear (float* destination, int numSamples) noexcept
{
    jassert (numSamples >= 0);
   #if JUCE_MAC || JUCE_IOS
    vDSP_vclr (destination, 1, (vDSP_Length) numSamples);
   #else
    juce::FloatVectorOperations::clear (destination, numSamples);
   #endif
}
