#pragma once

#include "StateImageButton.h"

namespace Gui
{
/** A push button bound to nothing: its owner reacts to its clicks. It
    shows the normal half of its picture, and the pressed half while held or
    while its owner sets its toggle state on.

    Threading: message thread only.
*/
class TriggerButton : public StateImageButton
{
public:
    /** Which picture and which halves of it a push button shows. */
    enum Type : int
    {
        nextSample     = 0,
        previousSample = 1,
        previousPreset = 2,
        nextPreset     = 3,
        savePreset     = 4,
        deletePreset   = 5,
        rangeView      = 6,
        spare          = 7
    };

    /** The picture of a type: its normal half is shown at rest, its lit half
        while pressed or held on; nothing for a type outside the table.
        [any thread; no allocation] */
    static std::optional<StateLayout> layoutFor (Type type);

    /** Builds the button; a type outside the table gives a button with no
        images that still reports clicks. [message thread; allocates] */
    explicit TriggerButton (Type type);

    /** [message thread] */
    ~TriggerButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriggerButton)
};
} // namespace Gui
