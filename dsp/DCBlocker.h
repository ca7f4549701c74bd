#pragma once

/** Removes DC and subsonic rumble from the wow-and-flutter signal: a
    fourth-order Butterworth high-pass made of two second-order sections in
    transposed direct form II.

    Threading: calcCoefs and reset where the owner prepares (audio stopped),
    process on the audio thread; nothing allocates or locks.
*/
class DCBlocker
{
public:
    /** Designs both sections for a cut-off in Hz at sampleRate, kept below
        the Nyquist frequency. [audio side; no allocation] */
    void calcCoefs (float cutoff) noexcept;

    /** Clears both sections' state. [audio side; no allocation] */
    void reset() noexcept;

    /** Filters the samples in place, both sections in one pass. [audio thread; no allocation] */
    void process (float* samples, int numSamples) noexcept;

    float sampleRate = 44100.0f;

private:
    /** One second-order section; a0 is 1. In double precision: at 15 Hz the
        poles sit so close to 1 that single precision moves the corner by
        almost a decibel at 192 kHz. */
    struct Section
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double z1 = 0.0, z2 = 0.0;

        void design (double K, double q) noexcept;
    };

    Section stage1, stage2;
};
