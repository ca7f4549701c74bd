#pragma once

#include <cstddef>

/** One-pole peak follower that drives an output meter: it jumps to any
    larger input at once and falls back with a 0.1 s time constant.

    Threading: [audio thread] for everything; no allocation.
*/
class LevelFollower
{
public:
    explicit LevelFollower (float sampleRate = 44100.0f, float timeConstantSeconds = 0.1f) noexcept;

    /** Restarts at level 0 for a new sample rate, keeping the time constant. */
    void prepare (float newSampleRate) noexcept;

    /** Feeds one sample and returns the new level (twice the sample's magnitude at the peak). */
    float process (float sample) noexcept
    {
        const auto input = 2.0f * (sample < 0.0f ? -sample : sample);
        const auto coefficient = input > level ? attackCoefficient : releaseCoefficient;
        level += (input - level) * coefficient;
        return level;
    }

    /** Feeds a run of samples and returns the level after the last one. */
    float process (const float* samples, size_t numSamples) noexcept
    {
        // The level stays in a register: as a member, each store to it could
        // change the next input as far as the compiler knows.
        auto follower = *this;
        for (size_t i = 0; i < numSamples; ++i)
            follower.process (samples[i]);

        level = follower.level;
        return level;
    }

    float getLevel() const noexcept { return level; }

    /** Forgets a level made invalid by non-finite input. */
    void resetLevel() noexcept { level = 0.0f; }

private:
    float sampleRate;
    float level = 0.0f;
    float attackCoefficient = 1.0f;
    float timeConstant;
    float releaseCoefficient = 0.0f;
};
