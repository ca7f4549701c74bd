#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Lets a small, often repainted component stand on its own: the racks'
    animated pictures repaint many times a second, and each repaint would
    otherwise draw the editor's and the rack's full-size pictures again
    beneath it.

    A component that paints its parent's own picture behind itself can be
    opaque, so that JUCE paints nothing behind it; that holds only where the
    parent's picture covers the component with opaque pixels. JUCE leaves an
    opaque component's area out of the painting behind it only while no
    transform lies in between, and the editor scales its content: the editor
    leaves those areas out itself.

    Threading: message thread only.
*/
class Backdrop
{
public:
    /** For an opaque child, paints the parent's own picture (its paint(), not
        its other children) in the child's graphics, as it lies behind the
        child. Nothing for a child that is not opaque, as JUCE then paints
        what lies behind it, nor for one without a parent. [message thread] */
    static void paintParentBehind (juce::Component& child, juce::Graphics& g);

    /** Leaves out of the clip the areas that visible, opaque components inside
        the component's transformed children cover (whole pixels only), which
        JUCE does not do itself. True when nothing is left to paint.
        [message thread] */
    static bool excludeOpaqueTransformedChildren (const juce::Component& component, juce::Graphics& g);
};
} // namespace Gui
