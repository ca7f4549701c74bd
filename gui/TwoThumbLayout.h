#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Layout and drawing shared by the two-thumb sliders' looks.

    Threading: message thread.
*/
class TwoThumbLayout
{
public:
    /** The horizontal thumb travel: (0, 0, W, H) trimmed on the right by the
        whole part of 0.6 H, then on the left by the whole part of 0.5 H;
        no text box. [message thread] */
    static juce::Slider::SliderLayout horizontalTravel (const juce::Slider& slider);

    /** Draws the picture stretched into the area; a missing picture is
        skipped. [message thread] */
    static void drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area);
};
} // namespace Gui
