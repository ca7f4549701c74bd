#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** A transparent area over the preset bar's name: a press on it tells the
    editor, which shows or hides the preset browser. It draws nothing.

    Threading: message thread only.
*/
class BoxArea : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    /** Sends a change message (delivered asynchronously). [message thread] */
    void mouseDown (const juce::MouseEvent&) override;
};
} // namespace Gui
