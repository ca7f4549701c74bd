#pragma once

#include "ControlRig.h"

#include "gui/FxChainOrderer.h"
#include "plugin/PluginProcessor.h"

namespace test
{
/** A processor and its rack area, as the editor builds it. */
struct RackRig
{
    RackRig();
    ~RackRig();

    /** The rack of a unit, as its own class. */
    template <typename Rack>
    Rack& rack (Config::ProcessorIdentifier identifier)
    {
        return dynamic_cast<Rack&> (*orderer->rackFor ((int) identifier));
    }

    /** Sets a parameter's plain value as the host would, on the message thread. */
    void set (const juce::String& id, float plain);

    float plain (const juce::String& id);
    float normalised (const juce::String& id);

    /** Builds the rack area (after the state was set up). */
    void open();

    std::unique_ptr<VentriskAudioProcessor> processor = std::make_unique<VentriskAudioProcessor>();
    std::unique_ptr<Gui::FxChainOrderer> orderer;
};

/** Counts every change the host and the state would see: parameter values,
    gestures and properties of the state's root. */
class EverythingSpy final : private juce::ValueTree::Listener
{
public:
    explicit EverythingSpy (VentriskAudioProcessor& processor);
    ~EverythingSpy() override;

    int parameterChanges() const;
    int gestures() const;
    juce::StringArray changedIds() const;

    int propertyChanges = 0;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&) override;

    VentriskAudioProcessor& processor;
    std::vector<std::unique_ptr<HostSpy>> spies;
};

/** The first child slider with exactly these bounds, or null. */
juce::Slider* sliderAt (juce::Component& parent, juce::Rectangle<int> bounds);

/** Runs the message loop for the given time. */
void pumpMessages (int milliseconds);
} // namespace test
