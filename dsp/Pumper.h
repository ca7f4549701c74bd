#pragma once

#include "dsp/BandFilter.h"
#include "dsp/LFO.h"
#include "dsp/SingleFifo.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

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
class Pumper : public juce::dsp::ProcessorBase
{
public:
    /** Resolves its parameters. The tempo, position and
        playing flag belong to the processor, which writes them before the
        chain runs, and must outlive the unit. [message thread; allocates] */
    Pumper (juce::AudioProcessorValueTreeState& parameters, double& bpm, float& ppqPosition, bool& isPlaying);

    /** [message thread] */
    ~Pumper() override;

    /** Prepares the mixer, the envelope and the band split for the largest
        block; the envelope's cycles and the display ring carry over.
        [message thread; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Pumps the block in place, unless bypassed. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the band split and the mixer, so nothing a discarded block left
        behind rings on; the envelope keeps its place in the cycle.
        [audio thread; no allocation] */
    void reset() override;

    /** The ring the pumper rack's display reads. [any thread; no allocation] */
    SingleFifo& getDisplayFifo() noexcept { return displayFifo; }

private:
    void processPiece (juce::dsp::AudioBlock<float> block);
    void pumpBand (const juce::dsp::ProcessContextReplacing<float>& band);
    void copySettingsToLfo() noexcept;

    SingleFifo displayFifo;
    tolvan::LFO lfo;
    juce::dsp::DryWetMixer<float> mixer;

    juce::RangedAudioParameter* rateParameter = nullptr;
    juce::RangedAudioParameter* depthParameter = nullptr;
    juce::RangedAudioParameter* attackBiasParameter = nullptr;
    juce::RangedAudioParameter* attackStartParameter = nullptr;
    juce::RangedAudioParameter* attackEndParameter = nullptr;
    juce::RangedAudioParameter* releaseBiasParameter = nullptr;
    juce::RangedAudioParameter* releaseStartParameter = nullptr;
    juce::RangedAudioParameter* releaseEndParameter = nullptr;
    juce::RangedAudioParameter* mixParameter = nullptr;
    juce::RangedAudioParameter* rateSyncParameter = nullptr;
    juce::RangedAudioParameter* syncParameter = nullptr;
    juce::RangedAudioParameter* bypassParameter = nullptr;

    std::unique_ptr<BandFilter> bandFilter;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pumper)
};
} // namespace Processor
