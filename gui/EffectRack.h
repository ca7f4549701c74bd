#pragma once

#include "BaseRack.h"
#include "ImageToggleButton.h"
#include "RackLayout.h"
#include "RandomRangeSlider.h"
#include "ScaledPicture.h"
#include "TriggerButton.h"

namespace Gui
{
/** A rack of a chain unit, built from the unit's table (RackLayout): every
    row's control is bound to its parameter, given its help text and decimal
    places, placed where the row says, and given a random-range slider and
    drag-end anchoring when the row asks for them. The same rows print the
    legends on the rack's picture.

    Every unit's table starts with the controls all racks have, at the same
    place in each: the bypass switch, the random-range view switch, the
    randomiser speed slider, the mix knob and, for a unit that works on a
    band, the band slider.

    A rack class adds only what is its own: controls its row marks as the
    rack's own (addOwnControl), displays (addDisplay) and how controls
    follow each other.

    Threading: message thread only.
*/
class EffectRack : public BaseRack
{
public:
    /** Builds the controls of the unit's table; the random-range sliders
        start hidden. [message thread; allocates] */
    EffectRack (const juce::String& name, juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer,
                Config::ProcessorIdentifier unit);

    /** [message thread] */
    ~EffectRack() override;

    /** The background stretched over the rack. [message thread] */
    void paint (juce::Graphics& g) override;

    /** Every control, display and random-range slider at its place in the
        rack's own 210 x 400 units. [message thread] */
    void resized() override;

    //==============================================================================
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

    /** The control of a row of the rack's table; asserts and gives the rack
        itself for a name the rack does not hold. [message thread] */
    juce::Component& control (const juce::String& rowName) const;

    /** The control of a row as its own class. [message thread] */
    template <typename ControlType>
    ControlType& control (const juce::String& rowName) const
    {
        return dynamic_cast<ControlType&> (control (rowName));
    }

protected:
    /** Adds a control the rack builds itself (its row's kind is the rack's
        own) as a visible child, placed where its row says. [message thread] */
    void addOwnControl (juce::Component& control, const juce::String& rowName);

    /** Adds a display as a visible child behind the controls, at a fixed
        place in the rack's units. [message thread] */
    void addDisplay (juce::Component& display, juce::Rectangle<int> bounds);

    ImageToggleButton* bypassButton = nullptr;   ///< every table's, set once the controls are built
    juce::Slider* randomizeSpeedSlider = nullptr;

private:
    struct Placed
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };

    struct PlacedRange
    {
        std::unique_ptr<RandomRangeSlider> slider;
        juce::Component* control;
        const RackLayout::Row* row;
    };

    const RackLayout::Table& table() const;
    std::unique_ptr<juce::Component> makeControl (const RackLayout::Row& row);
    void addControl (const RackLayout::Row& row);
    void addRandomRange (const RackLayout::Row& row, juce::Component& control);
    void anchorOnDragEnd (juce::Component& control, const juce::String& controlId, const juce::String& lowId);

    const Config::ProcessorIdentifier unit;
    ScaledPicture background;
    TriggerButton randomRangeToggle { TriggerButton::rangeView };
    bool showRandomRanges = false;

    std::vector<std::unique_ptr<juce::Component>> builtControls;
    std::vector<Placed> placed;
    std::vector<PlacedRange> randomRanges;
    int displays = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectRack)
};
} // namespace Gui
