#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace test
{
/** Counts the repaint requests that reach a component, its children's
    included, without a window: it stands in as the component's cached image,
    which JUCE asks to invalidate on every repaint. The component owns it and
    draws nothing through it, so take snapshots of other instances.
    A request made on any thread but the message thread is counted apart. */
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
    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++offMessageThread;
        else
            areas.add (area);

        return false;
    }

    void releaseResources() override {}

    int count() const { return areas.size() + offMessageThread.load(); }
    void reset() { areas.clear(); offMessageThread = 0; }

    /** Every area asked for on the message thread, in the component's coordinates. */
    juce::Array<juce::Rectangle<int>> areas;

    /** Requests made on another thread: UI work where it must not happen. */
    std::atomic<int> offMessageThread { 0 };

private:
    juce::Component& component;
};
} // namespace test
