#pragma once

#include "dsp/CrossFade.h"

/** Turns a unit's bypass switch into a fade instead of a cut.

    Switched on, the unit keeps running while its wet share ramps to 0; once
    the ramp has ended the unit is skipped and the block passes untouched, as
    if it had never run. Switched off again, the unit starts afresh: it
    clears what it held from before the bypass, so none of it is heard
    again, and its wet share ramps up from 0. Switched off before the ramp
    had ended, the unit has never stopped and simply ramps back. The unit
    owns the ramp (its mixer's, or a share of its own); this class counts
    it, so that the unit stops exactly when its share has come to 0.

    Threading: [audio thread]; no allocation.
*/
class BypassFade
{
public:
    /** What a block is to do. */
    enum class Step
    {
        skip,          ///< bypassed and settled: leave the block untouched
        run,           ///< process; the share moves towards shareFor()
        runFromDry     ///< was bypassed: clear the unit's state, set the share to 0 at once, then process
    };

    /** The length of the unit's ramp, counted as every fade counts it, and
        whether the unit starts bypassed. [audio side, audio stopped] */
    void prepare (double sampleRate, double rampSeconds, bool bypassed) noexcept
    {
        rampSamples = CrossFade::lengthInSamples (sampleRate, rampSeconds);
        fadeOutRemaining = 0;
        settled = bypassed;
    }

    /** Called at the start of every block with the switch's current state. */
    Step startBlock (bool bypassOn) noexcept
    {
        if (bypassOn)
        {
            if (settled)
                return Step::skip;

            if (fadeOutRemaining == 0)
                fadeOutRemaining = rampSamples;

            if (fadeOutRemaining <= 0)
            {
                settled = true;
                return Step::skip;
            }
            return Step::run;
        }

        fadeOutRemaining = 0;

        if (settled)
        {
            settled = false;
            return Step::runFromDry;
        }
        return Step::run;
    }

    /** The share to ramp to: the unit's own, or 0 while it fades out. */
    float shareFor (float unitShare) const noexcept { return fadeOutRemaining > 0 ? 0.0f : unitShare; }

    /** Counts down the fade-out by the samples the block processed. */
    void endBlock (int numSamples) noexcept
    {
        if (fadeOutRemaining <= 0)
            return;

        fadeOutRemaining -= numSamples;
        if (fadeOutRemaining <= 0)
        {
            fadeOutRemaining = 0;
            settled = true;
        }
    }

    /** True while a fade-out is running. */
    bool isFadingOut() const noexcept { return fadeOutRemaining > 0; }

private:
    int rampSamples = 0;
    int fadeOutRemaining = 0;
    bool settled = false;
};
