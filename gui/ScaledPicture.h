#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** A large picture drawn stretched over an area, such as a background.

    Scaling it anew for every repaint costs more than what usually repaints
    over it (an animation, a meter): it is scaled once to the size it takes
    in the window's pixels, and while that size holds every repaint only
    copies the pixels it covers.

    Threading: message thread only.
*/
class ScaledPicture
{
public:
    ScaledPicture() = default;
    explicit ScaledPicture (juce::Image picture);

    bool isValid() const noexcept { return picture.isValid(); }

    /** Draws the picture stretched over the area, as drawImage with
        stretchToFit does; only the part under the clip costs anything.
        [message thread; allocates] */
    void draw (juce::Graphics& g, juce::Rectangle<float> area);

    /** The scaled picture's pixels that lie under the clip, for the picture
        stretched over the area at the pixel scale; may reach past the
        picture. [any thread; no allocation] */
    static juce::Rectangle<int> pixelsUnder (juce::Rectangle<float> clip, juce::Rectangle<float> area, float pixelScale);

private:
    juce::Image picture, scaled;
};
} // namespace Gui
