#pragma once

#include "dsp/ParameterTreeRig.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** Counts what a parameter tells the host: value changes and gesture begins and ends. */
class HostSpy final : public juce::AudioProcessorParameter::Listener
{
public:
    explicit HostSpy (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostSpy() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    int changes = 0, begins = 0, ends = 0;

private:
    juce::AudioProcessorParameter& parameter;
};

/** Sets a parameter's plain value as the host or a preset would. */
inline void setFromElsewhere (ParameterTreeRig& rig, const juce::String& id, float plain)
{
    rig.set (id, plain);
}

/** The pixels a component draws at its own size. */
inline juce::Image snapshotOf (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f);
}

/** True when every pixel of the image is fully transparent. */
inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

/** True when both images have the same size and pixels. */
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
} // namespace test
