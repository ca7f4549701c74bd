/*
 * Turns any press on the area into a change message for its listeners.
 */
#include "presets/BoxArea.h"

namespace Gui
{
void BoxArea::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}
} // namespace Gui
