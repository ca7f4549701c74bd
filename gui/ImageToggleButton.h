#pragma once

#include "StateImageButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** A two-state switch bound to a boolean parameter, drawn as one of two
    halves cut from one picture: the off half while the parameter is false,
    the on half while it is true.

    Threading: message thread only; parameter changes from other threads
    arrive through the binding, which applies them on the message thread.
*/
class ImageToggleButton : public StateImageButton
{
public:
    /** Which picture and which halves of it a switch shows. */
    enum Type : int
    {
        spareSwitchA     = 0,
        spareSwitchB     = 1,
        spareSwitchC     = 2,
        rackBypass       = 3,
        spareSwitchD     = 4,
        power            = 5,
        pumperSync       = 6,
        tapeModeFirst    = 7,
        tapeModeSecond   = 8,
        equaliser        = 9,
        masterStage      = 10,
        info             = 11
    };

    /** The picture of a type: its normal half is shown while the switch is
        off, its lit half while it is on; nothing for a type outside the table.
        [any thread; no allocation] */
    static std::optional<StateLayout> layoutFor (Type type);

    /** Builds the switch and binds it to the parameter; an id that names no
        parameter leaves it unbound: it still toggles but writes nothing. The
        trailing flag has no effect. [message thread; allocates] */
    ImageToggleButton (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId,
                       bool unused = false);

    /** Releases the binding before the button. [message thread] */
    ~ImageToggleButton() override;

    /** True when the id named a parameter and the switch writes it. [message thread] */
    bool isBound() const noexcept { return attachment != nullptr; }

    /** Runs after the user toggled the switch (a mouse click, the return key
        or a triggered click), once its parameter holds the new value. Unlike
        onClick, which JUCE's attachment also runs when the parameter changes
        elsewhere (host, preset, randomiser), it never runs for such changes.
        [message thread] */
    std::function<void()> onUserToggle;

    /** [message thread] */
    void mouseUp (const juce::MouseEvent&) override;

protected:
    /** [message thread] */
    void handleCommandMessage (int commandId) override;

private:
    void reportUserToggle (const std::function<void()>& userAction);

    std::unique_ptr<juce::ButtonParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageToggleButton)
};
} // namespace Gui
