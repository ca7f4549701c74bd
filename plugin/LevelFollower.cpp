/*
 * Sets the follower's coefficients for a sample rate: an attack coefficient of 1 takes any larger
 * input at once, and release closes 1 − exp(−1/(τ·rate)) of the gap per sample, about 0.000227 at
 * 44100 Hz with τ 0.1 s.
 */
#include "plugin/LevelFollower.h"

#include <cmath>

LevelFollower::LevelFollower (float rate, float timeConstantSeconds) noexcept
    : sampleRate (rate), timeConstant (timeConstantSeconds)
{
    prepare (rate);
}

void LevelFollower::prepare (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    level = 0.0f;
    attackCoefficient = 1.0f;
    releaseCoefficient = 1.0f - std::exp (-1.0f / (timeConstant * sampleRate));
}
