#include "ChorusRack.h"

#include "RackParameters.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Reverb = Config::Chorus;

    const juce::Rectangle<int> visualizerBounds { 45, 64, 120, 40 };
} // namespace

EffectRack::SharedControls ChorusRack::sharedControls()
{
    return {
        Config::ProcessorIdentifier::Chorus,
        Config::Chorus::bypass.id,
        Config::Chorus::mix.id,
        Config::Chorus::randomMixLow.id,
        Config::Chorus::randomMixHigh.id,
        "Mix in the \nReverb Effect \nto the signal chain",
        Config::Chorus::randomizeSpeed.id,
        std::make_pair (Config::Chorus::chorusLC.id, Config::Chorus::chorusHC.id)
    };
}

ChorusRack::ChorusRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("Chorus", state, owningOrderer, sharedControls()),
      rateParameter (state.getParameter (Reverb::rate.id)),
      depthParameter (state.getParameter (Reverb::depth.id)),
      dampParameter (state.getParameter (Reverb::minDelay.id)),
      widthParameter (state.getParameter (Reverb::width.id))
{
    // The rack's picture is opaque behind the animation, which draws that part
    // itself: its frames then repaint nothing beneath it.
    visualizer.setOpaque (true);
    addAndMakeVisible (visualizer);

    preDelayKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::small, Reverb::rate.id);
    preDelayKnob->setHelpText ("Reverb \n Pre-Delay");
    reverbTimeSlider = std::make_unique<HorizontalSlider> (apvts, HorizontalSlider::rackFader, Reverb::depth.id);
    reverbTimeSlider->setHelpText ("Reverb Time \n Small / Large");
    dampingKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Reverb::minDelay.id);
    dampingKnob->setHelpText ("Reverb Damp \n High Freq ");
    widthKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Reverb::width.id);
    widthKnob->setHelpText ("Reverb Width \n Expander");

    for (juce::Slider* control : { (juce::Slider*) preDelayKnob.get(), (juce::Slider*) reverbTimeSlider.get(),
                                   (juce::Slider*) dampingKnob.get(), (juce::Slider*) widthKnob.get() })
        addAndMakeVisible (*control);

    addRandomRange (Reverb::randomRateLow.id, Reverb::randomRateHigh.id, *preDelayKnob, "preDelayKnob");
    addRandomRange (Reverb::randomDepthLow.id, Reverb::randomDepthHigh.id, *reverbTimeSlider, "reverbTimeSlider");
    addRandomRange (Reverb::randomDelayLow.id, Reverb::randomDelayHigh.id, *dampingKnob, "dampingKnob");
    addRandomRange (Reverb::randomWidthLow.id, Reverb::randomWidthHigh.id, *widthKnob, "widthKnob");

    anchorOnDragEnd (*preDelayKnob, Reverb::rate.id, Reverb::randomRateLow.id);
    anchorOnDragEnd (*reverbTimeSlider, Reverb::depth.id, Reverb::randomDepthLow.id);
    anchorOnDragEnd (*dampingKnob, Reverb::minDelay.id, Reverb::randomDelayLow.id);
    anchorOnDragEnd (*widthKnob, Reverb::width.id, Reverb::randomWidthLow.id);

    addAndMakeVisible (randomRangeToggle);

    tick();
    frameClock = std::make_unique<FrameClock> (*this, 41, [this] { tick(); });
}

ChorusRack::~ChorusRack() = default;

void ChorusRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void ChorusRack::resized()
{
    EffectRack::resized();

    visualizer.setBounds (visualizerBounds);
    place (*preDelayKnob, "preDelayKnob");
    place (*reverbTimeSlider, "reverbTimeSlider");
    place (*dampingKnob, "dampingKnob");
    place (*widthKnob, "widthKnob");
}

void ChorusRack::tick()
{
    Visualizer::Settings settings;
    settings.isActive = ! bypassButton->getToggleState();
    settings.rate = RackParameters::normalisedValue (rateParameter);
    settings.depth = RackParameters::normalisedValue (depthParameter);
    settings.damp = RackParameters::normalisedValue (dampParameter);
    settings.width = RackParameters::normalisedValue (widthParameter);
    visualizer.tick (settings);
}
} // namespace Gui
