#pragma once

#include "Artwork.h"

#include <optional>

namespace Gui
{
/** What the switch and the push button share: a juce::DrawableButton named
    "imageToggleButton", its image fitted into its bounds, with a
    pointing-hand cursor, showing one of two images cut from one picture in
    which its two states are stacked. Each kind has its own table of
    pictures and says which button states show which image.

    Threading: message thread only.
*/
class StateImageButton : public juce::DrawableButton
{
public:
    /** A picture and the two rectangles cut from it, before they are clipped
        to the picture. */
    struct StateLayout
    {
        Artwork::Role role;
        juce::Rectangle<int> normal; ///< shown at rest: the switch off, the push button up
        juce::Rectangle<int> lit;    ///< the switch on; the push button pressed or held on
    };

    /** The layout of a two-state picture; nothing for a picture that is no
        button's. [any thread; no allocation] */
    static std::optional<StateLayout> layoutOf (Artwork::Role role);

protected:
    /** [message thread] */
    StateImageButton();

    /** The two images a layout cuts. */
    struct StateDrawables
    {
        std::unique_ptr<juce::Drawable> normal, lit;
    };

    /** Cuts both images; nothing for a missing layout. [message thread; allocates] */
    static std::optional<StateDrawables> cut (const std::optional<StateLayout>& layout);

    /** The layout of the picture in the table's row for a type; nothing for
        a type outside the table. [any thread; no allocation] */
    template <size_t numRows>
    static std::optional<StateLayout> layoutOf (const Artwork::Role (&pictures)[numRows], int type)
    {
        if (type < 0 || type >= (int) numRows)
            return std::nullopt;

        return layoutOf (pictures[type]);
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateImageButton)
};
} // namespace Gui
