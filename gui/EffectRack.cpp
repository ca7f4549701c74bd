#include "EffectRack.h"

#include "RackParameters.h"

namespace Gui
{
namespace
{
    // Places in the rack's own units, the same in every rack.
    const juce::Rectangle<int> bypassBounds { 17, 22, 22, 20 };
    const juce::Rectangle<int> rangeToggleBounds { 22, 245, 33, 33 };
    const juce::Rectangle<int> randomizeSpeedBounds { 16, 250, 40, 125 };
    const juce::Rectangle<int> mixBounds { 63, 265, 83, 83 };
    const juce::Rectangle<int> mixRandomRangeBounds { 77, 369, 59, 24 };
    const juce::Rectangle<int> bandBounds { 158, 261, 29, 95 };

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
      background (Artwork::image (shared.background))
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

    mixRandomRange = &addRandomRange (shared.mixRandomLowId, shared.mixRandomHighId, mixRandomRangeBounds);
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
    bypassButton->setBounds (bypassBounds);
    randomRangeToggle.setBounds (rangeToggleBounds);
    randomizeSpeedSlider->setBounds (randomizeSpeedBounds);
    mixKnob->setBounds (mixBounds);

    if (bandSlider != nullptr)
        bandSlider->setBounds (bandBounds);

    for (auto& range : randomRanges)
        range.slider->setBounds (range.bounds);
}

RandomRangeSlider& EffectRack::addRandomRange (const juce::String& lowId, const juce::String& highId,
                                              juce::Rectangle<int> bounds)
{
    auto slider = std::make_unique<RandomRangeSlider> (apvts, randomBoundRange);
    addChildComponent (*slider);
    slider->setParams (lowId, highId);
    slider->setVisible (showRandomRanges);
    slider->setPopupDisplayEnabled (true, false, this, popupHoverTimeoutMs);
    slider->setBounds (bounds);

    randomRanges.push_back ({ std::move (slider), bounds });
    return *randomRanges.back().slider;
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

    // Over everything else, so a range is never hidden behind a control it overlaps.
    for (auto& range : randomRanges)
    {
        range.slider->setVisible (shouldShow);

        if (shouldShow)
            range.slider->toFront (false);
    }
}
} // namespace Gui
