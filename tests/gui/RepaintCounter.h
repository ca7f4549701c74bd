#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** Counts the repaint requests that reach a component, its children's
    included, without a window: it stands in as the component's cached image,
    which JUCE asks to invalidate on every repaint. The component owns it and
    draws nothing through it, so take snapshots of other instances. */
class RepaintCounter final : public juce::CachedComponentImage
{
public:
    /** Attaches a counter to a shown component; the component owns it. */
    static RepaintCounter& attachTo (juce::Component& component)
    {
        auto* counter = new RepaintCounter (component);
        component.setVisible (true);
        component.setCachedComponentImage (counter);
        counter->reset(); // taking the image repaints once
        return *counter;
    }

    explicit RepaintCounter (juce::Component& c) : component (c) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { areas.add (component.getLocalBounds()); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

    int count() const { return areas.size(); }
    void reset() { areas.clear(); }

    /** Every area asked for, in the component's coordinates. */
    juce::Array<juce::Rectangle<int>> areas;

private:
    juce::Component& component;
};
} // namespace test
