#pragma once

#include <cmath>

/** The numbers, and the small formulas, that several DSP files share.

    Written once here rather than as a file-local copy in each file: besides
    being one definition, copies of the same name clash where the unity
    build compiles those files together.

    Threading: constants and pure functions, any thread, no allocation.
*/
namespace DspConstants
{
/** pi, pi / 2 and 2 pi in the precision of the formula at hand. */
template <typename T>
inline constexpr T pi = T (3.14159265358979323846);

template <typename T>
inline constexpr T halfPi = pi<T> / T (2);

template <typename T>
inline constexpr T twoPi = T (2) * pi<T>;

/** The least depth of the tape modulations, wow and flutter: their depth
    ramps in multiplicatively, which cannot start from 0. */
inline constexpr float modulationDepthFloor = 0.001f;

/** A tempo that beats can be counted with: above 0 and finite (hosts do send 0). */
inline bool isUsableTempo (double bpm) noexcept
{
    return bpm > 0.0 && std::isfinite (bpm);
}

/** The quarter notes a stretch of numSamples lasts at the given tempo:
    seconds x beats per second. */
inline double quarterNotesIn (double numSamples, double sampleRate, double bpm) noexcept
{
    return numSamples / sampleRate * bpm / 60.0;
}

/** The samples a stretch of quarterNotes lasts at the given tempo, the
    inverse of quarterNotesIn: the sample rate over how many times a second
    the stretch goes by. */
inline double samplesIn (double quarterNotes, double sampleRate, double bpm) noexcept
{
    return sampleRate / (bpm / 60.0 / quarterNotes);
}
} // namespace DspConstants
