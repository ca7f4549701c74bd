#include "dsp/DspEngine.h"

#include "dsp/BitCrusher.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/DspConstants.h"
#include "dsp/Pumper.h"
#include "dsp/SamplePlayer.h"
#include "dsp/WowFlutterProcessor.h"
#include "plugin/Config.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Processor
{
namespace
{
const juce::Identifier& orderKey()
{
    static const juce::Identifier key { Config::Common::processorOrder.key };
    return key;
}

/** Room for this many waiting exchanges is made once, up front, and never
    outgrown: however long no block runs (bypass, a stopped host), the list
    keeps its one allocation. Ten full reversals of five units fit; beyond
    that the backlog is replaced by the direct route, never longer than one
    reversal. */
constexpr size_t pendingSwapCapacity = 100;

constexpr int firstIdentifier = (int) Config::ProcessorIdentifier::SamplePlayer;
constexpr int lastIdentifier = (int) Config::ProcessorIdentifier::Wow;

bool isUnitIdentifier (int identifier)
{
    return identifier >= firstIdentifier && identifier <= lastIdentifier;
}
} // namespace

//==============================================================================
DspEngine::DspEngine (juce::AudioProcessorValueTreeState& state, double& hostBpm, float& hostPpqPosition, bool& hostIsPlaying,
                      ChainOrder::Planning planning)
    : parameters (state),
      orderPlanning (planning),
      bpm (hostBpm),
      ppqPosition (hostPpqPosition),
      isPlaying (hostIsPlaying),
      orderValue (state.state.getPropertyAsValue (orderKey(), nullptr, false))
{
    jassert (orderPlanning.read != nullptr && orderPlanning.swapsBetween != nullptr);

    std::vector<int> requested;
    orderPlanning.read (orderValue, requested);

    // One unit per identifier keeps order and processors aligned: unknown and
    // repeated identifiers build nothing and are left out of the order.
    for (const auto identifier : requested)
    {
        if (! isUnitIdentifier (identifier) || std::find (order.begin(), order.end(), identifier) != order.end())
            continue;

        if (auto unit = createUnit (identifier))
        {
            processors.push_back (std::move (unit));
            order.push_back (identifier);
        }
    }

    plannedOrder = order;
    pendingSwaps.reserve (std::max (pendingSwapCapacity, order.size() * order.size()));

    orderValue.addListener (this);
    parameters.state.addListener (this);
}

DspEngine::~DspEngine()
{
    parameters.state.removeListener (this);

    {
        const juce::ScopedLock planning (planningLock);
        orderValue.removeListener (this);
    }

    while (! processors.empty())
        processors.pop_back();
}

std::unique_ptr<ChainUnit> DspEngine::createUnit (int identifier)
{
    using Id = Config::ProcessorIdentifier;

    switch ((Id) identifier)
    {
        case Id::SamplePlayer: return std::make_unique<SamplePlayer> (parameters);
        case Id::BitCrusher:   return std::make_unique<BitCrusher> (parameters);
        case Id::Chorus:       return std::make_unique<Chorus> (parameters);
        case Id::Pumper:
        {
            auto pumper = std::make_unique<Pumper> (parameters, bpm, ppqPosition, isPlaying);
            pumperFifo = &pumper->getDisplayFifo();
            return pumper;
        }
        case Id::Wow:          return std::make_unique<WowFlutterProcessor> (parameters);
    }

    return nullptr;
}

//==============================================================================
void DspEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& processor : processors)
        processor->prepare (spec);

    sampleRate = spec.sampleRate;
    reorderDip.prepare (spec.sampleRate, reorderFadeSeconds, 1.0f);
    hasPlayed = false;
}

void DspEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto dipInProgress = reorderDip.isFading() || reorderDip.getTarget() != 1.0f;
    const auto fadeNeeded = dipInProgress || swapsPending.load (std::memory_order_acquire);
    const auto firstBlock = ! std::exchange (hasPlayed, true);

    if (! fadeNeeded)
    {
        runUnits (context);
        return;
    }

    // Nothing has run since prepare, so no unit holds anything to clear.
    if (firstBlock)
    {
        applyPendingSwaps();
        runUnits (context);
        return;
    }

    processAroundReorder (context.getOutputBlock());
}

void DspEngine::runUnits (const juce::dsp::ProcessContextReplacing<float>& context)
{
    for (auto& processor : processors)
        processor->process (context);
}

void DspEngine::processAroundReorder (juce::dsp::AudioBlock<float> block)
{
    // Not prepared: nothing to fade with.
    if (CrossFade::lengthInSamples (sampleRate, reorderFadeSeconds) <= 0)
    {
        applyPendingReorder();
        reorderDip.jumpTo (1.0f);
        runUnits (juce::dsp::ProcessContextReplacing<float> (block));
        return;
    }

    const auto blockPosition = ppqPosition;

    for (size_t done = 0; done < block.getNumSamples();)
    {
        // From where the dip stands, also when a reorder follows another. A
        // dip starts only while the order lock is free, so that a reader
        // holding it does not keep the chain dipping again and again.
        if (swapsPending.load (std::memory_order_acquire) && reorderDip.getTarget() != 0.0f && orderLockIsFree())
            reorderDip.fadeTo (0.0f);

        // At the silent sample. When the lock has been taken meanwhile, the
        // old order comes back, and the dip is tried again in a later block.
        const auto fadingOut = reorderDip.getTarget() == 0.0f;
        if (fadingOut && ! reorderDip.isFading())
        {
            applyPendingReorder();
            reorderDip.fadeTo (1.0f);
        }

        // The units change places exactly where the chain has gone silent.
        auto length = block.getNumSamples() - done;
        if (reorderDip.getTarget() == 0.0f && reorderDip.isFading())
            length = juce::jmin (length, (size_t) reorderDip.samplesToTarget());

        auto piece = block.getSubBlock (done, length);

        // Tempo-synced units read the transport once, at the start of what they are given.
        ppqPosition = transportPositionAfter (blockPosition, done);
        runUnits (juce::dsp::ProcessContextReplacing<float> (piece));
        reorderDip.applyAgainstSilence (piece);

        done += length;
    }

    ppqPosition = blockPosition;
}

float DspEngine::transportPositionAfter (float blockPosition, size_t numSamples) const noexcept
{
    if (! isPlaying || numSamples == 0)
        return blockPosition;

    // As the host's clock runs on.
    const auto position = (double) blockPosition + DspConstants::quarterNotesIn ((double) numSamples, sampleRate, bpm);
    return std::isfinite (position) ? (float) position : blockPosition;
}

void DspEngine::reset()
{
    for (auto& processor : processors)
        processor->reset();
}

void DspEngine::applyPendingReorder() noexcept
{
    static_assert (std::tuple_size_v<UnitOrder> == lastIdentifier - firstIdentifier + 1);

    // Only the audio thread changes the order, so it reads it here without the lock.
    jassert (order.size() <= UnitOrder().size());
    UnitOrder previous {};
    std::copy_n (order.begin(), std::min (order.size(), previous.size()), previous.begin());

    if (applyPendingSwaps())
        startAfreshFrom (firstPlaceThatChanged (previous));
}

size_t DspEngine::firstPlaceThatChanged (const UnitOrder& previous) const noexcept
{
    for (size_t place = 0; place < std::min (order.size(), previous.size()); ++place)
        if (order[place] != previous[place])
            return place;

    return order.size();
}

void DspEngine::startAfreshFrom (size_t place) noexcept
{
    // A unit hears what the units before it make: from the first place whose
    // unit changed, every unit hears something new, and what it still held
    // belongs to its old place. The dip fades the chain back in around it.
    for (; place < processors.size(); ++place)
        processors[place]->startAfreshInSilence();
}

bool DspEngine::orderLockIsFree() const noexcept
{
    const juce::SpinLock::ScopedTryLockType probe (orderLock);
    return probe.isLocked();
}

bool DspEngine::applyPendingSwaps() noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (orderLock);
    if (! lock.isLocked())
        return false; // someone is reading or handing over: the exchanges wait for the next block

    ChainOrder::applySwaps (pendingSwaps, order);
    ChainOrder::applySwaps (pendingSwaps, processors);

    // clear() keeps the capacity, so the next hand-over does not allocate either.
    pendingSwaps.clear();
    swapsPending.store (false, std::memory_order_relaxed);
    return true;
}

//==============================================================================
void DspEngine::valueChanged (juce::Value& value)
{
    const juce::ScopedLock planning (planningLock);

    // An update still travelling from the state that was replaced is stale.
    if (! value.refersToSameSourceAs (orderValue))
        return;

    std::vector<int> requested;
    orderPlanning.read (value, requested);
    planReorderTo (requested);
}

void DspEngine::valueTreeRedirected (juce::ValueTree& tree)
{
    const juce::ScopedLock planning (planningLock);

    // A new source always reports itself, so this plans the restored order at once.
    orderValue.referTo (tree.getPropertyAsValue (orderKey(), nullptr, false));
}

void DspEngine::planReorderTo (const std::vector<int>& requestedOrder)
{
    if (requestedOrder == plannedOrder)
        return;

    // Planned from where the exchanges already handed over will leave the
    // chain, so a change that follows another before any block composes with it.
    const auto swaps = orderPlanning.swapsBetween (plannedOrder, requestedOrder);
    if (swaps.empty())
        return;

    ChainOrder::applySwaps (swaps, plannedOrder);

    const juce::SpinLock::ScopedLockType lock (orderLock);

    if (pendingSwaps.size() + swaps.size() <= pendingSwaps.capacity())
    {
        pendingSwaps.insert (pendingSwaps.end(), swaps.begin(), swaps.end());
    }
    else
    {
        // No block has run for a long time (bypass, a stopped host): replace
        // the backlog by the direct route from the running order to the plan.
        const auto direct = orderPlanning.swapsBetween (order, plannedOrder);
        pendingSwaps.assign (direct.begin(), direct.end());
    }

    swapsPending.store (! pendingSwaps.empty(), std::memory_order_release);
}

//==============================================================================
juce::dsp::ProcessorBase* DspEngine::getProcessorById (int identifier)
{
    const juce::SpinLock::ScopedLockType lock (orderLock);

    if (processors.empty())
        return nullptr;

    const auto found = std::find (order.begin(), order.end(), identifier);
    const auto index = found == order.end() ? size_t { 0 } : (size_t) std::distance (order.begin(), found);
    return processors[index].get();
}

std::vector<int> DspEngine::getOrder() const
{
    // The length never changes after construction, so the room is made before locking.
    std::vector<int> copy (order.size());

    const juce::SpinLock::ScopedLockType lock (orderLock);
    std::copy (order.begin(), order.end(), copy.begin());
    return copy;
}

std::vector<int> DspEngine::getPlannedOrder() const
{
    const juce::ScopedLock planning (planningLock);
    return plannedOrder;
}
} // namespace Processor
