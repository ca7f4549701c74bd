#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** A rack's animated picture of its unit's settings. The owner's timer hands
    it the unit's state once per tick; the animation moves on there, never in
    paint, so extra paints do not speed it up. It repaints only when the
    picture changes, and only where the picture was or is.

    Settings holds isActive (nothing is drawn while the unit is bypassed) and
    compares with !=; Motion is where the animation stands.

    Threading: message thread only.
*/
template <typename Settings, typename Motion>
class AnimatedPicture : public juce::Component
{
public:
    /** One animation tick: takes the unit's state and, while the unit is
        active, moves the animation on; repaints, where the picture was and
        is, when the frame changed. [message thread; no allocation] */
    void tick (const Settings& newSettings)
    {
        const auto areaBefore = areaDrawn();
        const auto motionBefore = motion;
        const auto changed = newSettings != settings;
        settings = newSettings;

        // A bypassed unit's picture is blank and stands still.
        if (settings.isActive)
            motion = motionAfterTick();

        if (changed || (settings.isActive && motion != motionBefore))
            repaint (areaBefore.getUnion (areaDrawn()));
    }

    /** [message thread] */
    const Settings& getSettings() const noexcept { return settings; }

protected:
    /** Where the current frame draws, line widths included; empty while the unit is inactive. */
    virtual juce::Rectangle<int> areaDrawn() const = 0;

    /** Where the animation stands one tick on, under the current settings. */
    virtual Motion motionAfterTick() const = 0;

    Settings settings;
    Motion motion {};
};
} // namespace Gui
