#pragma once

#include <juce_dsp/juce_dsp.h>

namespace Processor
{
/** What the chain engine asks of each of its re-orderable units beyond
    prepare, process and reset.

    A unit moved by a reorder hears a different signal from then on, so what
    it still holds (lines, tails, filter state) belongs to its old place. The
    engine changes the order where the chain's output has dipped to silence
    and fades the whole chain back in itself; so, unlike reset, which has to
    hide a restart under a signal that runs on, the unit keeps its mix where
    it is.
*/
class ChainUnit : public juce::dsp::ProcessorBase
{
public:
    /** Clears what the unit holds from the signal it heard until now, at a
        point where the chain's output is silent. [audio thread; no allocation, no lock] */
    virtual void startAfreshInSilence() = 0;
};
} // namespace Processor
