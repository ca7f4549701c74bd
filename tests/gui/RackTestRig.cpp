/*
 * Drives a processor and its rack area for GUI tests. RackRig owns the processor and the
 * FxChainOrderer that open builds over it, and sets or reads parameters by id in plain or
 * normalised form. EverythingSpy puts a HostSpy on every processor parameter and listens to the
 * state tree, summing value changes, gestures and root property changes. sliderAt finds a child
 * slider by exact bounds, and pumpMessages runs the message loop for a given time.
 */
#include "RackTestRig.h"

namespace test
{
RackRig::RackRig() = default;

RackRig::~RackRig()
{
    // The orderer, built from the processor, is released before the processor itself.
    orderer.reset();
    processor.reset();
}

void RackRig::set (const juce::String& id, float plainValue)
{
    auto* parameter = processor->apvts.getParameter (id);
    // setValueNotifyingHost takes a normalised value, so the plain one goes through the
    // parameter's own range first.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

float RackRig::plain (const juce::String& id)
{
    auto* parameter = processor->apvts.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

float RackRig::normalised (const juce::String& id)
{
    return processor->apvts.getParameter (id)->getValue();
}

void RackRig::open()
{
    orderer = std::make_unique<Gui::FxChainOrderer> (*processor);
    orderer->setBounds (0, 0, 1050, 400);
}

EverythingSpy::EverythingSpy (VentriskAudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        spies.push_back (std::make_unique<HostSpy> (*parameter));

    processor.apvts.state.addListener (this);
}

EverythingSpy::~EverythingSpy()
{
    processor.apvts.state.removeListener (this);
}

int EverythingSpy::parameterChanges() const
{
    int total = 0;
    for (const auto& spy : spies)
        total += spy->changes;
    return total;
}

int EverythingSpy::gestures() const
{
    int total = 0;
    for (const auto& spy : spies)
        total += spy->begins + spy->ends;
    return total;
}

juce::StringArray EverythingSpy::changedIds() const
{
    juce::StringArray ids;
    const auto& parameters = processor.getParameters();
    // Spies were made in getParameters order, so index i names the same parameter in both;
    // parameters without an id are skipped.
    for (size_t i = 0; i < spies.size(); ++i)
        if (spies[i]->changes > 0)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[(int) i]))
                ids.add (withId->paramID);
    return ids;
}

void EverythingSpy::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Only property changes on the state's root count, not those on child trees.
    if (tree == processor.apvts.state)
        ++propertyChanges;
}

juce::Slider* sliderAt (juce::Component& parent, juce::Rectangle<int> bounds)
{
    for (auto* child : parent.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            if (slider->getBounds() == bounds)
                return slider;

    return nullptr;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace test
