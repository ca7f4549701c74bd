#pragma once

#include "dsp/GlideSteps.h"
#include "dsp/SingleFifo.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace tolvan
{
/** The pumper's envelope generator: one gain cycle per free-rate period or
    per beat division of the host tempo, pulling the level down at the start
    of each cycle (the attack half) and letting it back up, then down again
    towards the end (the release half). The gain lies between 1 - depth and 1.

    When the rate in use changes, the old and the new cycle run side by side
    and the gain cross-fades from one to the other over 101 blocks; the new
    cycle starts at the same fraction of its length; switching sync on or
    off is such a change too. A synced cycle is re-aligned to the host's bar
    position at the start of every block and stays at gain 1 while the host
    transport is stopped; a free cycle runs on. The curve settings glide
    over 20 ms. Every gain sample also goes to the display ring.

    The host's tempo, position and playing flag are read through references
    that the processor writes before the chain runs.

    Threading: the settings are atomics that any thread may store; everything
    else belongs to the audio side (prepare while audio is stopped).
*/
class LFO
{
public:
    /** The references must outlive the generator. [message thread; no allocation] */
    LFO (double& bpm, float& ppqPosition, bool& isPlaying, SingleFifo& displayFifo);

    /** Sizes the work buffers for the largest block and restarts the depth
        ramp; cycles, phases and any running cross-fade carry over.
        [audio side, audio stopped; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Runs the envelope for one block and applies it to every channel of
        band as a gain. Does nothing while the tempo is not a positive number.
        [audio thread; no allocation, no lock] */
    void process (juce::dsp::AudioBlock<float> band) noexcept;

    /** Samples per cycle for a free rate in Hz (limited to the rate control's
        range) or, in sync mode, for a sync choice index (limited to the
        choices), at the current tempo and sample rate; always between 1 and
        longestCycle. [audio thread; no allocation] */
    int cycleLengthFor (float value, bool synced) const noexcept;

    /** Quarter notes per cycle for a sync choice index (limited to the choices). [any thread] */
    static float beatsPerCycle (float syncIndex) noexcept;

    /** The longest cycle, in samples: a float position still counts whole samples up to here. */
    static constexpr int longestCycle = 1 << 24;

    //==============================================================================
    // Settings, copied from the parameters at the start of every block.
    std::atomic<bool> sync { false };
    std::atomic<float> rate { 1.0f };
    std::atomic<float> rateSyncIndex { 1.0f };
    std::atomic<float> depth { 0.5f };
    std::atomic<float> attackBias { 0.5f };
    std::atomic<float> releaseBias { 0.5f };
    std::atomic<float> attackStart { 0.5f };
    std::atomic<float> attackEnd { 0.5f };
    std::atomic<float> releaseStart { 0.5f };
    std::atomic<float> releaseEnd { 0.5f };

private:
    /** Computes one envelope sample at position (in samples within a cycle of
        cycleLength samples whose attack segment lasts attackLength samples),
        the blend of the segment's sine and shaped curves by its bias, scaled
        to a gain by depth, and moves position on by increment, back to 0 at
        the cycle's end. A synced cycle waits at gain 1 while the host is
        stopped. Uses the segment shapes in force.
        Inline in the block loop. [audio thread; no allocation] */
    float nextEnvelopeSample (float& position, float increment, int cycleLength, int attackLength, float depth,
                              bool cycleIsSynced) const noexcept;

    /** One segment's transition, worked out once per block from its settings. */
    struct Segment
    {
        float k = 1.0f;           // steepness: 1 / (end - start)
        float angleOffset = 0.0f; // angle = k theta - angleOffset
        float lo = 0.0f, hi = 0.0f;
        float bias = 0.5f;
    };

    static Segment attackSegment (float start, float end, float bias) noexcept;
    static Segment releaseSegment (float start, float end, float bias) noexcept;

    void startFirstCycle (float value, bool synced) noexcept;
    void adoptIncomingCycleIfDue() noexcept;
    void beginSwitchIfValueChanged (float value, bool synced) noexcept;
    void alignToHost() noexcept;
    void updateSegmentTargets() noexcept;
    void updateSegments() noexcept;
    bool segmentsAreGliding() const noexcept;
    void glideSegments (int numSamples) noexcept;
    void renderEnvelopes (int numSamples) noexcept;
    void renderEnvelopes (int start, int numSamples) noexcept;
    void applyGain (juce::dsp::AudioBlock<float> band) noexcept;

    const double& bpm;
    const float& ppqPosition;
    const bool& isPlaying;
    SingleFifo& displayFifo;

    double sampleRate = 0.0;
    int phase = 0, nextPhase = 0;
    int cycleLength = 0, nextCycleLength = 0;
    int attackLength = 0, nextAttackLength = 0;

    /** The value in use (Hz, or sync index) behind the latest cycle length, and the mode it was taken in. */
    float lastRateValue = 0.0f;
    bool lastRateSynced = false;

    /** Quarter notes per cycle of the current and the incoming cycle; 0 for a
        free-rate cycle. Only a synced cycle follows the host's position and
        waits while the host is stopped, so that a switch between free and
        synced cross-fades from one cycle to the other instead of snapping. */
    float cycleBeats = 0.0f, nextCycleBeats = 0.0f;

    float fadePosition = 0.0f;
    juce::AudioBuffer<float> currentEnvelope, nextEnvelope, inputCopy;
    bool switching = false;
    std::atomic<bool> switchDue { false };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> depthRamp;

    // This block's snapshot of the settings.
    bool syncInUse = false;
    Segment attack, release;

    /** A moved curve setting glides to its new value over this time; the
        segments follow it every segmentGlideInterval samples meanwhile. */
    static constexpr double segmentGlideSeconds = 0.02;
    static constexpr int segmentGlideInterval = 32;

    using Glide = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Glide attackStartGlide, attackEndGlide, attackBiasGlide, releaseStartGlide, releaseEndGlide, releaseBiasGlide;
    GlideSteps segmentSteps { segmentGlideInterval };

    /** False until the first block after prepare, which starts the glides at the settings. */
    bool glidesStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFO)
};
} // namespace tolvan
