#pragma once

#include "dsp/CrossFade.h"
#include "dsp/PreparedBlock.h"

#include <juce_dsp/juce_dsp.h>

/** Turns a stage's on/off switch into a short cross-fade between the stage's
    input and its output, so that flipping the switch never cuts the signal.

    Settled on, the stage runs alone; settled off, it is skipped and costs
    nothing. Only while a fade is in flight is the stage's input kept aside
    and cross-faded with its output (CrossFade), the share moving in a
    straight line between 0 and 1.

    A stage switched off keeps its state while it is skipped. Switched on
    again after it had faded out fully, that state is from before the switch:
    setOn tells the caller so, and the caller clears it.

    Threading: prepare on the message thread (allocates); everything else on
    the audio thread, no allocation, no lock.
*/
class SwitchFade
{
public:
    /** How long a switch takes to fade its stage in or out. */
    static constexpr double fadeSeconds = 0.02;

    /** Sizes the kept input for the largest block and settles where the
        switch stands, so that a fresh start does not fade. [message thread; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec, bool on);

    /** Where the switch stands for the coming block; a change starts a fade.
        Returns true when this switches on a stage that had faded out fully:
        its state is then from before the switch, for the caller to clear
        before the stage runs. Switched back on while still fading out, the
        stage has kept running and goes on from where it is. [audio thread] */
    bool setOn (bool on) noexcept;

    /** True once switched off and faded out: the stage is not run at all. [audio thread] */
    bool isOff() const noexcept { return ! share.isFading() && share.getTarget() == 0.0f; }

    /** True while the fade between the two paths is in flight. [audio thread] */
    bool isFading() const noexcept { return share.isFading(); }

    /** Runs stage (a callable taking an AudioBlock<float>) over the block as the
        switch asks: alone, not at all, or faded against its own input.
        [audio thread; no allocation] */
    template <typename Stage>
    void process (juce::dsp::AudioBlock<float> block, Stage&& stage)
    {
        if (! isFading())
        {
            if (! isOff())
                stage (block);

            return;
        }

        PreparedBlock::inPieces (block, (size_t) kept.getNumSamples(), [&] (juce::dsp::AudioBlock<float> piece)
        {
            const auto input = keep (piece);
            stage (piece);
            share.apply (input, piece);
        });
    }

private:
    juce::dsp::AudioBlock<float> keep (juce::dsp::AudioBlock<const float> block) noexcept;

    /** 1: the stage alone; 0: the stage skipped. */
    CrossFade share { 1.0f };
    juce::AudioBuffer<float> kept;
};
