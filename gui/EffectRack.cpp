/*
 * Builds a rack's controls from its unit's table in two passes. First each row's control is made,
 * bound, labelled and recorded with its bounds in placed; then each ranged row gets a random-range
 * slider tied to its control. builtControls owns what the table builds, while placed and
 * randomRanges keep raw pointers for resized, control() and setRandomRangesVisible. A rack class
 * adds its own controls and displays through addOwnControl and addDisplay, which also record into
 * placed.
 */
#include "EffectRack.h"

#include "DoubleParameterSlider.h"
#include "HorizontalSlider.h"
#include "PumperAngleSlider.h"
#include "RackParameters.h"
#include "RotaryKnob.h"
#include "RotaryKnob1.h"
#include "VerticalSlider.h"

#include "plugin/RandomizeManager.h"

namespace Gui
{
namespace
{
    using Kind = RackLayout::Kind;
    using Ranging = RackLayout::Ranging;

    // Random bounds are fractions of their control's normalised range.
    const juce::Range<double> randomBoundRange { 0.0, 1.0 };
    constexpr int popupHoverTimeoutMs = 2000;

    std::unique_ptr<juce::Component> knob (juce::AudioProcessorValueTreeState& apvts, RotaryKnob::Type type,
                                           const RackLayout::Row& row)
    {
        return std::make_unique<RotaryKnob> (apvts, type, row.parameter);
    }

    std::unique_ptr<juce::Component> toggle (juce::AudioProcessorValueTreeState& apvts, ImageToggleButton::Type type,
                                             const RackLayout::Row& row)
    {
        return std::make_unique<ImageToggleButton> (apvts, type, row.parameter);
    }

    // The row's travel and both of its parameters set the band slider, whose value text ends in
    // Hz.
    std::unique_ptr<juce::Component> bandSlider (juce::AudioProcessorValueTreeState& apvts, const RackLayout::Row& row)
    {
        auto slider = std::make_unique<DoubleParameterSlider> (apvts, DoubleParameterSlider::band, row.travel);
        slider->setParams (row.parameter, row.upperParameter);
        slider->setTextValueSuffix (" Hz");
        return slider;
    }

    std::unique_ptr<juce::Component> angleSlider (juce::AudioProcessorValueTreeState& apvts, const RackLayout::Row& row)
    {
        // The angle slider pairs its parameters the same way and shows a pointing-hand cursor.
        auto slider = std::make_unique<PumperAngleSlider> (apvts, row.travel);
        slider->setParams (row.parameter, row.upperParameter);
        slider->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return slider;
    }
} // namespace

EffectRack::EffectRack (const juce::String& rackName, juce::AudioProcessorValueTreeState& state,
                        FxChainOrderer& owningOrderer, Config::ProcessorIdentifier unitShown)
    : BaseRack (rackName, state, owningOrderer),
      unit (unitShown),
      background (Artwork::image (RackLayout::of (unitShown).background))
{
    // The first pass builds every control, so the second can find each ranged control by name and
    // add its slider above all controls.
    for (const auto& row : table().rows)
        addControl (row);

    for (const auto& row : table().rows)
        if (row.ranging != Ranging::none)
            addRandomRange (row, control (row.control));

    // A name the rack does not hold asserts in control(), and the reference cast of the rack
    // itself would then throw.
    bypassButton = &control<ImageToggleButton> ("bypassButton");
    randomizeSpeedSlider = &control<juce::Slider> ("randomizeSpeedSlider");
    // The view switch flips the rack's own flag; it follows no parameter.
    randomRangeToggle.onClick = [this] { setRandomRangesVisible (! showRandomRanges); };
}

EffectRack::~EffectRack() = default;

const RackLayout::Table& EffectRack::table() const
{
    return RackLayout::of (unit);
}

std::unique_ptr<juce::Component> EffectRack::makeControl (const RackLayout::Row& row)
{
    switch (row.kind)
    {
        case Kind::knob:             return knob (apvts, RotaryKnob::rack, row);
        case Kind::smallKnob:        return knob (apvts, RotaryKnob::small, row);
        case Kind::mixKnob:          return knob (apvts, RotaryKnob::rackMix, row);
        case Kind::shaperKnob:       return knob (apvts, RotaryKnob::shaper, row);
        case Kind::bitDepthKnob:     return std::make_unique<RotaryKnob1> (apvts, row.parameter);
        case Kind::fader:            return std::make_unique<HorizontalSlider> (apvts, HorizontalSlider::rackFader, row.parameter);
        case Kind::speedFader:       return std::make_unique<VerticalSlider> (apvts, VerticalSlider::randomizeSpeed, row.parameter);
        case Kind::bandSlider:       return bandSlider (apvts, row);
        case Kind::angleSlider:      return angleSlider (apvts, row);
        case Kind::bypassSwitch:     return toggle (apvts, ImageToggleButton::rackBypass, row);
        case Kind::syncSwitch:       return toggle (apvts, ImageToggleButton::pumperSync, row);
        case Kind::tapeSwitchFirst:  return toggle (apvts, ImageToggleButton::tapeModeFirst, row);
        case Kind::tapeSwitchSecond: return toggle (apvts, ImageToggleButton::tapeModeSecond, row);
        // addControl handles both kinds before calling here, so the null below is not reached from
        // it.
        case Kind::rangeToggle:
        case Kind::rackOwn:          break;
    }

    return nullptr;
}

void EffectRack::addControl (const RackLayout::Row& row)
{
    if (row.kind == Kind::rackOwn)
        return;

    if (row.kind == Kind::rangeToggle)
    {
        // The switch is a member, so it never joins builtControls.
        addOwnControl (randomRangeToggle, row.control);
        return;
    }

    // builtControls owns the control; the raw pointers in placed and randomRanges stay valid while
    // the rack lives.
    builtControls.push_back (makeControl (row));
    auto& built = *builtControls.back();
    built.setComponentID (row.control);

    if (row.helpText.isNotEmpty())
        built.setHelpText (row.helpText);

    // A negative decimals value keeps the slider's own formatting.
    if (auto* slider = dynamic_cast<juce::Slider*> (&built); slider != nullptr && row.decimals >= 0)
        slider->setNumDecimalPlacesToDisplay (row.decimals);

    // An anchored row copies its value into the low random bound when a drag ends.
    if (row.ranging == Ranging::anchored)
        if (const auto* range = Utilities::RandomizeManager::rangeOf (row.parameter))
            anchorOnDragEnd (built, row.parameter, range->low.id);

    // A control that is not shown is still bound, so the parameter moves with it.
    if (row.place != RackLayout::LegendPlace::notShown)
        addAndMakeVisible (built);

    // Recorded even when hidden, so resized still sets its bounds and control() still finds it.
    placed.push_back ({ &built, row.bounds });
}

void EffectRack::addOwnControl (juce::Component& ownControl, const juce::String& rowName)
{
    ownControl.setComponentID (rowName);
    addAndMakeVisible (ownControl);
    placed.push_back ({ &ownControl, RackLayout::row (unit, rowName).bounds });
}

void EffectRack::addDisplay (juce::Component& display, juce::Rectangle<int> bounds)
{
    // Behind the controls, so a control that reaches over a display stays
    // whole; a later display lies over an earlier one.
    addAndMakeVisible (display, displays++);
    placed.push_back ({ &display, bounds });
}

juce::Component& EffectRack::control (const juce::String& rowName) const
{
    // Linear search by component ID; with two rows of one name, the first placed wins.
    for (const auto& p : placed)
        if (p.component->getComponentID() == rowName)
            return *p.component;

    jassertfalse;
    // Returning the rack keeps the reference valid after the assertion in release builds.
    return const_cast<EffectRack&> (*this);
}

void EffectRack::paint (juce::Graphics& g)
{
    background.draw (g, getLocalBounds().toFloat());
}

void EffectRack::resized()
{
    // Controls, own controls and displays all take the bounds recorded when they were added.
    for (const auto& p : placed)
        p.component->setBounds (p.bounds);

    for (auto& range : randomRanges)
        range.slider->setBounds (RackLayout::rangeArea (*range.row));
}

void EffectRack::addRandomRange (const RackLayout::Row& row, juce::Component& rangedControl)
{
    const auto* range = Utilities::RandomizeManager::rangeOf (row.parameter);
    jassert (range != nullptr); // a row that asks for a slider names a randomised parameter
    if (range == nullptr)
        return;

    // Both bounds are fractions from 0 to 1 of the control's normalised range.
    auto slider = std::make_unique<RandomRangeSlider> (apvts, randomBoundRange);
    // Added hidden as the newest child, so it lies above every control built in the first pass.
    addChildComponent (*slider);
    slider->setParams (range->low.id, range->high.id);
    slider->setVisible (showRandomRanges);
    // The value pops up while dragging but not on hover, shown inside this rack.
    slider->setPopupDisplayEnabled (true, false, this, popupHoverTimeoutMs);
    slider->setBounds (RackLayout::rangeArea (row));

    // resized reads the stored row to place the slider again, so the table row must outlive the
    // rack.
    randomRanges.push_back ({ std::move (slider), &rangedControl, &row });
}

const juce::Component* EffectRack::controlRangedBy (const RandomRangeSlider& range) const
{
    for (const auto& p : randomRanges)
        if (p.slider.get() == &range)
            return p.control;

    return nullptr;
}

void EffectRack::anchorOnDragEnd (juce::Component& anchored, const juce::String& controlId, const juce::String& lowId)
{
    auto* slider = dynamic_cast<juce::Slider*> (&anchored);
    jassert (slider != nullptr); // only a slider is dragged
    if (slider == nullptr)
        return;

    // The IDs are captured by value. At drag end the control's normalised value, from 0 to 1, is
    // written as the low bound; an unknown control ID writes nothing.
    slider->onDragEnd = [this, controlId, lowId]
    {
        if (auto* controlParameter = apvts.getParameter (controlId))
            RackParameters::writeAsGesture (apvts, lowId, controlParameter->getValue());
    };
}

void EffectRack::setRandomRangesVisible (bool shouldShow)
{
    showRandomRanges = shouldShow;
    randomRangeToggle.setToggleState (shouldShow, juce::dontSendNotification);

    // A control that is not on screen shows no range. Ranges lie over
    // everything else, so none is hidden behind a neighbouring control.
    for (auto& range : randomRanges)
    {
        // With the view on, a control hidden by its row still gets no range; with the view off,
        // every range hides.
        range.slider->setVisible (shouldShow && range.control->isVisible());

        // Own controls a rack class adds after construction lie above the ranges until they are
        // raised.
        if (range.slider->isVisible())
            range.slider->toFront (false);
    }
}
} // namespace Gui
