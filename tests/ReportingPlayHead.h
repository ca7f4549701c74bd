#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <utility>

namespace test
{
/** How a host reports its transport between the moments it changes. */
enum class Reporting
{
    everyBlock,     // the position of each block (VST3, most hosts)
    repeated,       // the last position sent, block after block
    onChangesOnly,  // a position only when it changes, none in between (LV2's time:Position)
    withoutPosition // tempo, bar and time in samples every block, but no position (Ardour's LV2 transport)
};

/** A playing host transport whose true position the test moves on after each
    block, and which reports it as a host of the given kind would. */
class ReportingPlayHead final : public juce::AudioPlayHead
{
public:
    ReportingPlayHead (Reporting kind, double tempo, double rate) : reporting (kind), bpm (tempo), sampleRate (rate) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto changed = std::exchange (hasChanged, false);
        if (reporting == Reporting::onChangesOnly && ! changed)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);

        if (reporting == Reporting::withoutPosition)
        {
            // As Ardour sends it: the bar (from 0) and the time, in 4/4, and no beat.
            info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
            info.setBarCount ((int64_t) std::floor (truePosition / 4.0));
            info.setTimeInSamples ((int64_t) std::llround (truePosition * 60.0 / bpm * sampleRate));
            return info;
        }

        info.setPpqPosition (reporting == Reporting::everyBlock ? truePosition : sentPosition);
        return info;
    }

    void advance (int numSamples) { truePosition += numSamples / sampleRate * bpm / 60.0; }

    void jumpTo (double ppq) { truePosition = sentPosition = ppq; hasChanged = true; }

    void setPlaying (bool shouldPlay) { playing = shouldPlay; sentPosition = truePosition; hasChanged = true; }

private:
    Reporting reporting;
    double bpm, sampleRate;
    double truePosition = 0.0, sentPosition = 0.0;
    bool playing = true;
    mutable bool hasChanged = true;
};
} // namespace test
