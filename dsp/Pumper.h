#pragma once

#include "dsp/BandUnit.h"
#include "dsp/LFO.h"
#include "dsp/SingleFifo.h"
#include "dsp/UnitParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace Processor
{
/** The pumper unit: the rhythmic ducking of a side-chained compressor. A
    periodic gain envelope (one cycle per free-rate period, or per beat
    division of the host tempo when synced) acts on the band between
    "pumperLC" and "pumperHC", and the result is blended with the untouched
    block by "pumperMix". Every gain sample also goes to the display ring that
    the pumper rack draws.

    Threading: prepare and reset from the host's prepare and release calls,
    process on the audio thread; its parameters are read once per block. No
    lock is taken; the display ring is shared without waiting.
*/
class Pumper : public BandUnit
{
public:
    /** Resolves its parameters. The tempo, position and
        playing flag belong to the processor, which writes them before the
        chain runs, and must outlive the unit. [message thread; allocates] */
    Pumper (juce::AudioProcessorValueTreeState& parameters, double& bpm, float& ppqPosition, bool& isPlaying);

    /** The ring the pumper rack's display reads. [any thread; no allocation] */
    SingleFifo& getDisplayFifo() noexcept { return displayFifo; }

private:
    /** Sizes the envelope's buffers; its cycles and the display ring carry over. */
    void prepareBand (const juce::dsp::ProcessSpec& spec) override;
    /** Applies this block's envelope to the band. */
    void processBand (const Context& band) override;
    /** The envelope keeps its place in the cycle. */
    void resetBand() override {}
    bool isBypassed() const noexcept override;
    float wetProportion() const noexcept override;

    void copySettingsToLfo() noexcept;

    SingleFifo displayFifo;
    tolvan::LFO lfo;

    const std::atomic<float>& rate;
    const std::atomic<float>& depth;
    const std::atomic<float>& attackBias;
    const std::atomic<float>& attackStart;
    const std::atomic<float>& attackEnd;
    const std::atomic<float>& releaseBias;
    const std::atomic<float>& releaseStart;
    const std::atomic<float>& releaseEnd;
    const std::atomic<float>& mix;
    const std::atomic<float>& rateSyncIndex;
    const std::atomic<float>& sync;
    const std::atomic<float>& bypass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pumper)
};
} // namespace Processor
