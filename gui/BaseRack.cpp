/*
 * Carries a rack through a drag: the press asks the orderer whether a drag may start, drag events
 * move the rack under the orderer's constrainer and report the offset, and the release hands over
 * the drop. dragStarted links the three, so a refused or right-button press moves nothing.
 */
#include "BaseRack.h"

#include "FxChainOrderer.h"

namespace Gui
{
BaseRack::BaseRack (const juce::String& rackName, juce::AudioProcessorValueTreeState& state, FxChainOrderer& owner)
    : apvts (state), name (rackName), orderer (owner)
{
}

BaseRack::~BaseRack() = default;

void BaseRack::mouseDown (const juce::MouseEvent& e)
{
    // Cleared first so a refused press keeps no flag from an earlier one.
    dragStarted = false;

    if (e.mods.isRightButtonDown())
        return;

    if (! orderer.beginDrag (*this))
        return;

    dragStarted = true;
    dragger.startDraggingComponent (this, e);
    // Brings the rack over its neighbours while it moves.
    toFront (true);
}

void BaseRack::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragStarted || e.mods.isRightButtonDown())
        return;

    isBeingDragged = true;
    dragger.dragComponent (this, e, &orderer.getDragConstrainer());
    orderer.dragTo (e.getOffsetFromDragStart(), getWidth(), getHeight());
}

void BaseRack::mouseUp (const juce::MouseEvent& e)
{
    isBeingDragged = false;

    // A plain click without movement never calls endDrag.
    if (dragStarted && e.mouseWasDraggedSinceMouseDown())
        orderer.endDrag();

    dragStarted = false;
}
} // namespace Gui
