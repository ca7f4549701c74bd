#pragma once

#include "ValuePopup.h"

#include <memory>
#include <optional>

namespace Gui
{
/** What every slider control of the editor has in common: a look-and-feel
    shared by all controls of its kind, and, for most kinds, a value bubble
    while the mouse is over it.

    One look serves a whole kind instead of one per control: it is made for
    the first control that asks for it and goes with the last one. Each
    control clears the look from itself before letting go of it, so no
    control ever outlives the look it is drawn with.

    Threading: message thread only.
*/
class ControlSlider : public juce::Slider
{
public:
    using NumberPopup = ValuePopup;

    /** Clears the look from the control, then lets go of it. [message thread] */
    ~ControlSlider() override;

    /** The slider's own hover handling, then shows the value bubble. [message thread] */
    void mouseEnter (const juce::MouseEvent&) override;

    /** The slider's own hover handling, then hides the value bubble. [message thread] */
    void mouseExit (const juce::MouseEvent&) override;

    /** The value bubble; only for a control built with one. [message thread] */
    NumberPopup& getPopup() noexcept;

protected:
    /** A slider with a value bubble of the layout, or with none. [message thread] */
    explicit ControlSlider (std::optional<NumberPopup::Layout> bubble);

    /** Draws the control with the one look of the kind Look, making it when
        no control holds it now. [message thread; allocates for the first control of a kind] */
    template <typename Look>
    void useSharedLook()
    {
        static std::weak_ptr<Look> current;
        auto shared = current.lock();

        if (shared == nullptr)
        {
            shared = std::make_shared<Look>();
            current = shared;
        }

        look = std::move (shared);
        setLookAndFeel (look.get());
    }

private:
    std::shared_ptr<juce::LookAndFeel> look;
    std::optional<NumberPopup> popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlSlider)
};
} // namespace Gui
