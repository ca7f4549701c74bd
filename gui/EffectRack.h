#pragma once

#include "Artwork.h"
#include "BaseRack.h"
#include "DoubleParameterSlider.h"
#include "ImageToggleButton.h"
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
    ranged controls with anchorOnDragEnd, and places its own controls in its
    resized after calling this class's.

    Threading: message thread only.
*/
class EffectRack : public BaseRack
{
public:
    /** The parameters and texts that tell the racks' shared controls apart. */
    struct SharedControls
    {
        Artwork::Role background;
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

    /** The shared controls and every random-range slider at their fixed
        places in the rack's own 210 x 400 units. [message thread] */
    void resized() override;

    //==============================================================================
    /** Adds a hidden random-range slider for the parameter pair, placed at
        bounds by resized. [message thread; allocates] */
    RandomRangeSlider& addRandomRange (const juce::String& lowId, const juce::String& highId,
                                       juce::Rectangle<int> bounds);

    /** When the user lets go of the control, its random range starts at the
        control's value: the low bound takes the control parameter's
        normalised value, and the randomiser moves the control between that
        and the high bound. [message thread] */
    void anchorOnDragEnd (juce::Slider& control, const juce::String& controlId, const juce::String& lowId);

    /** Shows or hides every random-range slider. [message thread] */
    void setRandomRangesVisible (bool shouldShow);

    /** True while the random-range sliders are shown. [message thread] */
    bool randomRangesVisible() const noexcept { return showRandomRanges; }

    //==============================================================================
    /** The help text of the randomiser speed slider, the same in every rack. */
    static const juce::String randomizeSpeedHelpText;

    /** The help text of the band slider, the same in every rack. */
    static const juce::String bandHelpText;

protected:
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
        juce::Rectangle<int> bounds;
    };

    std::vector<PlacedRange> randomRanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectRack)
};
} // namespace Gui
