#pragma once

#include "BaseRack.h"
#include "DoubleParameterSlider.h"
#include "ImageToggleButton.h"
#include "RackLayout.h"
#include "RandomRangeSlider.h"
#include "RotaryKnob.h"
#include "ScaledPicture.h"
#include "TriggerButton.h"
#include "VerticalSlider.h"

#include <optional>

namespace Gui
{
/** What every rack of a chain unit has, at the same place in each: the
    background picture, the bypass switch, the mix knob with its random-range
    slider, the randomiser speed slider, the band slider of a unit that works
    on a band, and the random-range view switch.

    A rack builds its own controls in its constructor after these, adds a
    random-range slider per ranged control with addRandomRange, anchors its
    ranged controls with anchorOnDragEnd, and places its own controls with
    place in its resized after calling this class's. Every place comes from
    the rack's table (RackLayout), which also prints the legends on the
    rack's picture.

    Threading: message thread only.
*/
class EffectRack : public BaseRack
{
public:
    /** The parameters and texts that tell the racks' shared controls apart. */
    struct SharedControls
    {
        Config::ProcessorIdentifier unit;   ///< whose layout table and picture
        juce::String bypassId;
        juce::String mixId;
        juce::String mixRandomLowId;
        juce::String mixRandomHighId;
        juce::String mixHelpText;
        juce::String randomizeSpeedId;
        std::optional<std::pair<juce::String, juce::String>> bandIds;   ///< low cut, high cut
    };

    /** Builds the shared controls; the random-range sliders start hidden.
        [message thread; allocates] */
    EffectRack (const juce::String& name, juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer,
                const SharedControls& shared);

    /** [message thread] */
    ~EffectRack() override;

    /** The background stretched over the rack. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The shared controls and every random-range slider at their places
        in the rack's own 210 x 400 units. [message thread] */
    void resized() override;

    //==============================================================================
    /** Adds a hidden random-range slider for the parameter pair of a control:
        resized places it under the control's legend. [message thread; allocates] */
    RandomRangeSlider& addRandomRange (const juce::String& lowId, const juce::String& highId,
                                       juce::Component& control, const juce::String& controlName);

    /** When the user lets go of the control, its random range starts at the
        control's value: the low bound takes the control parameter's
        normalised value, and the randomiser moves the control between that
        and the high bound. [message thread] */
    void anchorOnDragEnd (juce::Slider& control, const juce::String& controlId, const juce::String& lowId);

    /** Turns the random-range view on or off: it shows the random-range
        slider of every control that is shown, and the view switch lights.
        [message thread] */
    void setRandomRangesVisible (bool shouldShow);

    /** True while the random-range view is on. [message thread] */
    bool randomRangesVisible() const noexcept { return showRandomRanges; }

    /** The control whose random range a slider of this rack sets, or null. [message thread] */
    const juce::Component* controlRangedBy (const RandomRangeSlider& range) const;

    /** The unit whose controls the rack holds. */
    Config::ProcessorIdentifier getUnit() const noexcept { return unit; }

    //==============================================================================
    /** The help text of the randomiser speed slider, the same in every rack. */
    static const juce::String randomizeSpeedHelpText;

    /** The help text of the band slider, the same in every rack. */
    static const juce::String bandHelpText;

protected:
    /** Puts a control at its table row's place; the control takes the row's
        name as its component id. [message thread] */
    void place (juce::Component& control, const juce::String& rowName);

    const Config::ProcessorIdentifier unit;
    ScaledPicture background;
    TriggerButton randomRangeToggle { TriggerButton::rangeView };
    bool showRandomRanges = false;

    std::unique_ptr<ImageToggleButton> bypassButton;
    std::unique_ptr<VerticalSlider> randomizeSpeedSlider;
    std::unique_ptr<RotaryKnob> mixKnob;
    std::unique_ptr<DoubleParameterSlider> bandSlider;   ///< null in a rack without a band
    RandomRangeSlider* mixRandomRange = nullptr;

private:
    struct PlacedRange
    {
        std::unique_ptr<RandomRangeSlider> slider;
        juce::Component* control;
        juce::String controlName;
    };

    std::vector<PlacedRange> randomRanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectRack)
};
} // namespace Gui
