#include "EffectRack.h"

#include "RackParameters.h"

namespace Gui
{
namespace
{
    // Random bounds are fractions of their control's normalised range.
    const juce::Range<double> randomBoundRange { 0.0, 1.0 };
    const juce::Range<double> bandRange { 20.0, 20000.0 };
    constexpr int popupHoverTimeoutMs = 2000;
} // namespace

const juce::String EffectRack::randomizeSpeedHelpText { "Randomness Generator \n: increase Speed and Range" };
const juce::String EffectRack::bandHelpText { "Band Filter \n Upper Tab: High Cut \n  Lower Tab: Low Cut " };

EffectRack::EffectRack (const juce::String& rackName, juce::AudioProcessorValueTreeState& state,
                        FxChainOrderer& owningOrderer, const SharedControls& shared)
    : BaseRack (rackName, state, owningOrderer),
      unit (shared.unit),
      background (Artwork::image (RackLayout::of (shared.unit).background))
{
    bypassButton = std::make_unique<ImageToggleButton> (apvts, ImageToggleButton::rackBypass, shared.bypassId);
    addAndMakeVisible (*bypassButton);

    randomizeSpeedSlider = std::make_unique<VerticalSlider> (apvts, VerticalSlider::randomizeSpeed, shared.randomizeSpeedId);
    randomizeSpeedSlider->setHelpText (randomizeSpeedHelpText);
    addAndMakeVisible (*randomizeSpeedSlider);

    mixKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rackMix, shared.mixId);
    mixKnob->setHelpText (shared.mixHelpText);
    addAndMakeVisible (*mixKnob);

    if (shared.bandIds.has_value())
    {
        bandSlider = std::make_unique<DoubleParameterSlider> (apvts, DoubleParameterSlider::band, bandRange);
        bandSlider->setParams (shared.bandIds->first, shared.bandIds->second);
        bandSlider->setNumDecimalPlacesToDisplay (0);
        bandSlider->setTextValueSuffix (" Hz");
        bandSlider->setHelpText (bandHelpText);
        addAndMakeVisible (*bandSlider);
    }

    mixRandomRange = &addRandomRange (shared.mixRandomLowId, shared.mixRandomHighId, *mixKnob, "mixKnob");
    anchorOnDragEnd (*mixKnob, shared.mixId, shared.mixRandomLowId);

    randomRangeToggle.onClick = [this] { setRandomRangesVisible (! showRandomRanges); };
}

EffectRack::~EffectRack() = default;

void EffectRack::paint (juce::Graphics& g)
{
    background.draw (g, getLocalBounds().toFloat());
}

void EffectRack::resized()
{
    place (*bypassButton, "bypassButton");
    place (randomRangeToggle, "randomRangeToggle");
    place (*randomizeSpeedSlider, "randomizeSpeedSlider");
    place (*mixKnob, "mixKnob");

    if (bandSlider != nullptr)
        place (*bandSlider, "bandSlider");

    for (auto& range : randomRanges)
        range.slider->setBounds (RackLayout::rangeArea (RackLayout::row (unit, range.controlName)));
}

void EffectRack::place (juce::Component& control, const juce::String& rowName)
{
    control.setComponentID (rowName);
    control.setBounds (RackLayout::row (unit, rowName).bounds);
}

RandomRangeSlider& EffectRack::addRandomRange (const juce::String& lowId, const juce::String& highId,
                                              juce::Component& control, const juce::String& controlName)
{
    auto slider = std::make_unique<RandomRangeSlider> (apvts, randomBoundRange);
    addChildComponent (*slider);
    slider->setParams (lowId, highId);
    slider->setVisible (showRandomRanges);
    slider->setPopupDisplayEnabled (true, false, this, popupHoverTimeoutMs);
    slider->setBounds (RackLayout::rangeArea (RackLayout::row (unit, controlName)));

    randomRanges.push_back ({ std::move (slider), &control, controlName });
    return *randomRanges.back().slider;
}

const juce::Component* EffectRack::controlRangedBy (const RandomRangeSlider& range) const
{
    for (const auto& placed : randomRanges)
        if (placed.slider.get() == &range)
            return placed.control;

    return nullptr;
}

void EffectRack::anchorOnDragEnd (juce::Slider& control, const juce::String& controlId, const juce::String& lowId)
{
    control.onDragEnd = [this, controlId, lowId]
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
        range.slider->setVisible (shouldShow && range.control->isVisible());

        if (range.slider->isVisible())
            range.slider->toFront (false);
    }
}
} // namespace Gui
