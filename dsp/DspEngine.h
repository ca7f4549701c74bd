#pragma once

#include "dsp/ChainOrder.h"
#include "dsp/ChainUnit.h"
#include "dsp/CrossFade.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

struct SingleFifo;

namespace Processor
{
/** The effect chain: owns the five re-orderable effect units and runs them in
    the order stored in the state property "processorOrder".

    Every unit is built once, here, and only ever changes place, so its
    parameters, listeners and running state travel with it. A new order text
    is turned into neighbour exchanges on the thread that hears of it and
    handed to the audio thread, which applies all waiting exchanges together,
    so every stretch of audio runs one consistent order. So that a reorder
    does not click, the chain's output dips to silence (5 ms), the exchanges
    are applied at the silent sample, and the new order's output comes back
    (5 ms); before anything has been heard after prepare they are applied at
    once. The units carry state, so the two orders cannot run side by side for
    a cross-fade; a dip towards silence is never louder than the chain itself,
    as a blend with the chain's input would be where the chain makes the
    signal quieter. At the silent sample every unit whose input the exchanges
    change (each from the first place whose unit changed) starts afresh, as a
    unit switched back on does: what it held from its old place is not heard
    in its new one. The units before that place keep what they hold. When the
    order lock is busy there, the old order fades back in and the dip is
    tried again in a later block, so the chain is never silent for longer
    than a dip. The block is cut where the units change places, and each
    piece runs at its own place in the host's transport.

    Threading: prepare, process and reset belong to the audio side (the host
    calls prepare and reset while audio is stopped). Order changes arrive on
    the message thread, or on a host thread that restores the state while it
    holds the message thread; planning is serialised all the same. The audio
    thread only ever tries the order lock and leaves the exchanges for a later
    block when it is busy: it never waits, locks or allocates here.
*/
class DspEngine : public juce::dsp::ProcessorBase,
                  public juce::Value::Listener,
                  public juce::ValueTree::Listener
{
public:
    /** Builds one unit per identifier of "processorOrder", in that order. The
        references stay owned by the processor and must outlive the engine;
        planning reads the order text and plans each reorder (the processor's
        order helper). [message thread; allocates] */
    DspEngine (juce::AudioProcessorValueTreeState& parameters, double& bpm, float& ppqPosition, bool& isPlaying,
               ChainOrder::Planning planning);

    /** [message thread] */
    ~DspEngine() override;

    //==============================================================================
    /** Prepares every unit, in chain order. [audio side, audio stopped; units may allocate] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Runs every unit in place over the block, first to last. Exchanges
        waiting since the last block are applied behind a short dip: the
        chain's output fades to silence over reorderFadeSeconds, the units
        change places, those whose input changed start afresh, and the new
        order's output fades back in. A reorder that arrives during the dip
        turns it back towards silence from where it stands. A dip starts only
        while the order lock is free; when it has been taken by the silent
        sample, the old order fades back in. Around the dip the units see, in
        ppqPosition, the transport position of the piece they run; it holds
        the block's again afterwards.
        [audio thread; no allocation, no lock, no wait] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears every unit's running state, in chain order. [audio thread; no allocation] */
    void reset() override;

    //==============================================================================
    /** Hears a new "processorOrder" text and plans the exchanges that lead to
        it from the order the already handed-over exchanges will produce.
        [message thread, or the thread that replaced the state; allocates] */
    void valueChanged (juce::Value& value) override;

    /** The state was replaced (host restore, preset load): listens to the new
        state's order text and plans the way to it at once, on this thread.
        [any thread but the audio thread; allocates] */
    void valueTreeRedirected (juce::ValueTree& tree) override;

    //==============================================================================
    /** The unit at the first place of the identifier in the running order, or
        the first unit when the identifier is not there; null only for an
        empty chain. Callers that need a particular unit class cast it and must
        accept a null result.
        [any thread but the audio thread; no allocation, takes the order lock briefly] */
    juce::dsp::ProcessorBase* getProcessorById (int identifier);

    /** The identifiers of the units in the order the audio thread runs them
        now.
        [any thread but the audio thread; allocates, takes the order lock briefly] */
    std::vector<int> getOrder() const;

    /** The identifiers in the order the chain will run once every planned
        exchange is applied: the order a view of the chain shows.
        [any thread but the audio thread; allocates, takes the planning lock] */
    std::vector<int> getPlannedOrder() const;

    /** How long the chain's output takes to fade to silence before a
        reorder, and back after it. */
    static constexpr double reorderFadeSeconds = 0.005;

    /** The pumper's display ring, for the pumper rack's display; null when no
        pumper was built. Set once, while the engine is built, and never
        changed, because units only ever change place.
        [read on any thread; the ring itself is shared without waiting] */
    SingleFifo* pumperFifo = nullptr;

private:
    using Swap = ChainOrder::Swap;

    /** The one place that decides which unit an identifier builds; null for an unknown identifier. */
    std::unique_ptr<ChainUnit> createUnit (int identifier);

    void planReorderTo (const std::vector<int>& requestedOrder);

    /** The identifiers in running order, in fixed storage: a place for each
        of the five unit identifiers, the most a chain can hold. */
    using UnitOrder = std::array<int, 5>;

    /** Applies the waiting exchanges when the order lock is free, and starts
        afresh every unit whose input they change; when the lock is busy
        nothing changes and the exchanges wait. [audio thread; no allocation, no wait] */
    void applyPendingReorder() noexcept;
    size_t firstPlaceThatChanged (const UnitOrder& previous) const noexcept;
    void startAfreshFrom (size_t place) noexcept;
    bool orderLockIsFree() const noexcept;
    bool applyPendingSwaps() noexcept;
    void runUnits (const juce::dsp::ProcessContextReplacing<float>& context);
    void processAroundReorder (juce::dsp::AudioBlock<float> block);

    /** The transport position numSamples into a block that starts at
        blockPosition: later while the host plays, the same while it stands. */
    float transportPositionAfter (float blockPosition, size_t numSamples) const noexcept;


    juce::AudioProcessorValueTreeState& parameters;
    const ChainOrder::Planning orderPlanning;
    double& bpm;
    float& ppqPosition;
    bool& isPlaying;

    /** Raised once pendingSwaps holds exchanges the audio thread has not applied. */
    std::atomic<bool> swapsPending { false };

    /** Bound to "processorOrder" of the current state; only touched under planningLock. */
    juce::Value orderValue;

    /** Identifiers in running order, index-aligned with processors; changed only by the audio thread. */
    std::vector<int> order;

    /** Exchanges handed to the audio thread, in the order they are to be applied. */
    std::vector<Swap> pendingSwaps;

    std::vector<std::unique_ptr<ChainUnit>> processors;

    /** The dip around a reorder: the share of the chain's output that is heard,
        1 except while it fades to silence and back. */
    CrossFade reorderDip { 1.0f };
    double sampleRate = 0.0;

    /** False from prepare to the first block: nothing has been heard yet, so a reorder needs no fade. */
    bool hasPlayed = false;

    /** The order as it will stand once every handed-over exchange is applied. */
    std::vector<int> plannedOrder;

    /** Guards order, processors and pendingSwaps between the audio thread and
        everyone else. Held only for short copies; the audio thread only tries it. */
    mutable juce::SpinLock orderLock;

    /** Serialises planning between the message thread and any other thread
        that replaces the state; never touched by the audio thread. Re-entrant,
        because re-binding the order value reports the change at once. */
    mutable juce::CriticalSection planningLock;

    /** Lets tests hold the order lock across blocks, as a reader that is slow to let go would. */
    friend struct OrderLockHolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DspEngine)
};
} // namespace Processor
