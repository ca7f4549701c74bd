#pragma once

#include "Artwork.h"

namespace Gui
{
/** A push button bound to nothing: its owner reacts to its clicks. It
    shows the normal half of its picture, and the pressed half while held or
    while its owner sets its toggle state on.

    Threading: message thread only.
*/
class TriggerButton : public juce::DrawableButton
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

    /** The picture of a type and the rectangles cut from it, before they are
        clipped to the picture. */
    struct StateLayout
    {
        Artwork::Role role;
        juce::Rectangle<int> normal;
        juce::Rectangle<int> pressed;
    };

    /** The layout of a type, or nothing for a type outside the table.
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
