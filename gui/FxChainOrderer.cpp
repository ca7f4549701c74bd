#include "FxChainOrderer.h"

#include "BitCrusherRack.h"
#include "ChorusRack.h"
#include "PumperRack.h"
#include "SamplerRack.h"
#include "WowRack.h"

#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOrderHelper.h"

namespace Gui
{
namespace
{
    using OrderHelper = Utilities::ProcessorOrderHelper;
    using Id = Config::ProcessorIdentifier;

    const juce::Identifier& orderKey()
    {
        static const juce::Identifier key { Config::Common::processorOrder.key };
        return key;
    }
} // namespace

FxChainOrderer::FxChainOrderer (VentriskAudioProcessor& owner)
    : processor (owner),
      orderValue (owner.apvts.state.getPropertyAsValue (orderKey(), nullptr, false))
{
    processor.apvts.state.addListener (this);
    orderValue.addListener (this);

    buildRacks();
}

FxChainOrderer::~FxChainOrderer()
{
    processor.apvts.state.removeListener (this);
    orderValue.removeListener (this);

    while (! racks.empty())
        racks.pop_back();
}

void FxChainOrderer::buildRacks()
{
    // The racks start where the chain engine has planned the units and then
    // take the stored order by the engine's own exchanges, so they agree with
    // it even before it has heard of the latest text, and the engine alone
    // decides where units that a stored text leaves out go.
    for (auto identifier : processor.dspEngine->getPlannedOrder())
    {
        if (auto rack = createRack (identifier))
        {
            rack->setMouseCursor (juce::MouseCursor::PointingHandCursor);
            addAndMakeVisible (*rack);
            racks.push_back (std::move (rack));
            order.push_back (identifier);
        }
    }

    followStoredOrder();
}

std::unique_ptr<BaseRack> FxChainOrderer::createRack (int identifier)
{
    auto& apvts = processor.apvts;

    switch ((Id) identifier)
    {
        case Id::SamplePlayer: return std::make_unique<SamplerRack> (processor, *this);
        case Id::BitCrusher:   return std::make_unique<BitCrusherRack> (apvts, *this);
        case Id::Chorus:       return std::make_unique<ChorusRack> (apvts, *this);
        case Id::Pumper:       return std::make_unique<PumperRack> (apvts, *this, processor.dspEngine != nullptr
                                                                                        ? processor.dspEngine->pumperFifo
                                                                                        : nullptr);
        case Id::Wow:          return std::make_unique<WowRack> (apvts, *this);
    }

    return nullptr;
}

BaseRack* FxChainOrderer::rackFor (int identifier) const
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == identifier)
            return racks[i].get();

    return nullptr;
}

//==============================================================================
void FxChainOrderer::paint (juce::Graphics&)
{
}

void FxChainOrderer::resized()
{
    constrainer.setMinimumOnscreenAmounts (getHeight(), getWidth(), getHeight(), getWidth());

    if (racks.empty())
        return;

    const int columnWidth = getWidth() / (int) racks.size();
    int x = 0;
    int remaining = getWidth();

    for (auto& rack : racks)
    {
        const int width = std::min (columnWidth, remaining);

        // A held rack stays under the mouse; its column stays reserved.
        if (! rack->isBeingDragged)
            rack->setBounds (x, 0, width, getHeight());

        x += width;
        remaining -= width;
    }
}

//==============================================================================
void FxChainOrderer::valueTreeRedirected (juce::ValueTree& tree)
{
    // Refers to the new state's property; referTo tells valueChanged when the source changes.
    orderValue.referTo (tree.getPropertyAsValue (orderKey(), nullptr, false));
}

void FxChainOrderer::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (orderValue))
        followStoredOrder();
}

void FxChainOrderer::followStoredOrder()
{
    std::vector<int> newOrder;
    OrderHelper::valueToVector (orderValue, newOrder);

    if (newOrder == order)
        return;

    // Exchanges never change the length, so order and racks stay aligned for any text.
    const auto swaps = OrderHelper::determineSwapsRequiredBetween (order, newOrder);
    if (swaps.empty())
        return;

    OrderHelper::applySwaps (swaps, order);
    OrderHelper::applySwaps (swaps, racks);

    resized();
    repaint();
}

//==============================================================================
bool FxChainOrderer::beginDrag (BaseRack& rack)
{
    for (size_t i = 0; i < racks.size(); ++i)
    {
        if (racks[i].get() == &rack)
        {
            dragStartSlot = (int) i;
            dragTargetSlot = (int) i;
            lastAppliedSlot = (int) i;
            return true;
        }
    }

    return false;
}

void FxChainOrderer::dragTo (juce::Point<int> offset, int rackWidth, int rackHeight)
{
    if (racks.empty() || rackWidth <= 0 || rackHeight <= 0)
        return;

    // A vertical move of more than half a rack height counts as four columns.
    const int columns = juce::roundToInt ((float) offset.x / (float) rackWidth);
    const int rows = juce::roundToInt ((float) offset.y / (float) rackHeight);
    dragTargetSlot = juce::jlimit (0, (int) racks.size() - 1, dragStartSlot + columns + 4 * rows);

    if (dragTargetSlot == lastAppliedSlot)
        return;

    // Step by step through the columns in between, as a slow drag would.
    while (lastAppliedSlot != dragTargetSlot)
    {
        const int next = lastAppliedSlot + (dragTargetSlot > lastAppliedSlot ? 1 : -1);
        exchange ((size_t) lastAppliedSlot, (size_t) next);
        lastAppliedSlot = next;
    }

    writeOrder();
    resized();
    repaint();
}

void FxChainOrderer::endDrag()
{
    resized();
    repaint();
}

void FxChainOrderer::exchange (size_t first, size_t second)
{
    std::swap (order[first], order[second]);
    std::swap (racks[first], racks[second]);
}

void FxChainOrderer::writeOrder()
{
    juce::StringArray texts;

    for (auto identifier : order)
        texts.add (juce::String (identifier));

    orderValue = texts.joinIntoString (",");
}
} // namespace Gui
