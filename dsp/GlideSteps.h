#pragma once

/** The pace at which gliding settings reach what is computed from them.

    A setting that moves glides to its new value (a juce::SmoothedValue its
    owner keeps) instead of jumping. What follows from the setting (filter
    coefficients, a curve, a threshold) costs too much to recompute at every
    sample, so it follows the glide in steps of samplesPerStep samples. The
    rule, the same wherever settings glide:

        while anything glides, each step moves the settings on by a whole
        step (samplesPerStep samples), and the step's samples are processed
        with the values it reached. The count of samples to the next step
        runs on across blocks, so what is heard does not depend on how the
        host cuts its blocks. Once nothing glides the count starts afresh:
        the next glide takes its first step at its first sample.

    Threading: [audio thread]; no allocation.
*/
class GlideSteps
{
public:
    /** [any thread; no allocation] */
    explicit GlideSteps (int samplesPerStep) noexcept;

    /** Forgets the count, as after prepare: the next glide steps at its first sample. [audio side] */
    void restart() noexcept { samplesToNextStep = 0; }

    /** Calls processPiece (start, length) over the samples [0, numSamples) of
        a block. When gliding is false, in one piece, and the count starts
        afresh. Otherwise in pieces that end where a step falls, calling
        step (samplesPerStep) before each piece that starts with a step, so
        step moves the settings on and recomputes what follows from them.
        [audio thread; no allocation] */
    template <typename Step, typename ProcessPiece>
    void process (int numSamples, bool gliding, Step&& step, ProcessPiece&& processPiece)
    {
        if (! gliding)
        {
            restart();
            processPiece (0, numSamples);
            return;
        }

        for (int start = 0; start < numSamples;)
        {
            if (stepIsDue())
                step (samplesPerStep);

            const auto length = takePiece (numSamples - start);
            processPiece (start, length);
            start += length;
        }
    }

private:
    /** True when the next sample starts a step; the count then starts the step's length. */
    bool stepIsDue() noexcept;

    /** The length of the next piece, at most remaining samples and never past
        the next step; counts its samples off. */
    int takePiece (int remaining) noexcept;

    const int samplesPerStep;
    int samplesToNextStep = 0;
};
