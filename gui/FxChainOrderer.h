#pragma once

#include "BaseRack.h"

#include <memory>
#include <vector>

class VentriskAudioProcessor;

namespace Gui
{
/** The rack area: one rack per effect unit, side by side from left to right
    in the chain order that the state property "processorOrder" holds.

    Dragging a rack sideways onto another column moves it there by exchanges
    with its neighbours and rewrites "processorOrder", which the chain engine
    follows; so the order never depends on how fast the mouse moved. An order
    changed elsewhere (host restore, preset load) moves the same rack objects
    by the same kind of exchanges; no rack is built or destroyed after
    construction, so every control keeps its state.

    The racks mirror the chain: they start in the order the chain engine
    plans (which also decides where units a stored text leaves out go) and
    follow each change by the exchanges the engine makes, so racks and audio
    always show one order, and identifiers and racks stay aligned.

    Threading: message thread only. A state replaced on a host thread arrives
    while that thread holds the message thread.
*/
class FxChainOrderer : public juce::Component,
                       public juce::Value::Listener,
                       public juce::ValueTree::Listener
{
public:
    /** Binds the order and builds the racks. [message thread; allocates] */
    explicit FxChainOrderer (VentriskAudioProcessor& processor);

    /** Stops listening, then destroys the racks, last column first. [message thread] */
    ~FxChainOrderer() override;

    /** Draws nothing: the racks cover the area. [message thread] */
    void paint (juce::Graphics&) override;

    /** Puts every rack but a dragged one into its column. [message thread] */
    void resized() override;

    /** The state was replaced: follows the new state's order at once. [message thread, or a thread holding it] */
    void valueTreeRedirected (juce::ValueTree& tree) override;

    /** "processorOrder" changed: moves the racks to the new order. [message thread; allocates] */
    void valueChanged (juce::Value& value) override;

    //==============================================================================
    /** The identifiers of the racks, left to right. [message thread] */
    const std::vector<int>& getOrder() const noexcept { return order; }

    /** The racks, left to right. [message thread] */
    const std::vector<std::unique_ptr<BaseRack>>& getRacks() const noexcept { return racks; }

    /** The rack of an identifier, or null when there is none. [message thread] */
    BaseRack* rackFor (int identifier) const;

    //==============================================================================
    // The drag, driven by the pressed rack.

    /** Records the rack's column; false when the rack is not one of ours. [message thread] */
    bool beginDrag (BaseRack& rack);

    /** Moves the dragged rack by neighbour exchanges to the column its offset
        from the press points at, and writes the new order when it moved.
        A horizontal offset counts in rack widths, a vertical one in rack
        heights times four, each rounded to the nearest whole (halves to
        even); the column is clamped to the racks there are.
        [message thread; allocates the order text] */
    void dragTo (juce::Point<int> offsetFromPress, int rackWidth, int rackHeight);

    /** Puts the released rack into its column. [message thread] */
    void endDrag();

    /** Keeps a dragged rack inside the rack area. [message thread] */
    juce::ComponentBoundsConstrainer& getDragConstrainer() noexcept { return constrainer; }

private:
    std::unique_ptr<BaseRack> createRack (int identifier);
    void buildRacks();
    void followStoredOrder();
    void exchange (size_t first, size_t second);
    void writeOrder();

    int dragStartSlot = 0;
    int dragTargetSlot = 0;
    int lastAppliedSlot = 0;

    VentriskAudioProcessor& processor;
    juce::Value orderValue;
    std::vector<int> order;
    std::vector<std::unique_ptr<BaseRack>> racks;
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxChainOrderer)
};
} // namespace Gui
