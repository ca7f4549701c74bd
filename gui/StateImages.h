#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Cuts one state of a two-state button picture. Shared by the switches and
    the push buttons so both clip their rectangles to the picture the same way.

    Threading: message thread (it builds drawables).
*/
class StateImages
{
public:
    /** The part of the rectangle that lies inside the picture, as a drawable;
        a rectangle that overhangs the picture yields only its inside part.
        [message thread; allocates] */
    static std::unique_ptr<juce::Drawable> cut (const juce::Image& picture, juce::Rectangle<int> area);
};
} // namespace Gui
