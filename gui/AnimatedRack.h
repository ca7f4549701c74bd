#pragma once

#include "EffectRack.h"
#include "FrameClock.h"
#include "RackParameters.h"

#include <memory>
#include <vector>

namespace Gui
{
/** A rack with a visualiser that a frame clock feeds every 41 ms with the
    unit's state: whether the unit is on, and the normalised values of some
    of its parameters, each into its own field of the visualiser's settings.

    The visualiser lies behind the rack's controls.

    Threading: message thread only.
*/
template <typename VisualizerType>
class AnimatedRack : public EffectRack
{
public:
    using Visualizer = VisualizerType;
    using Settings = typename Visualizer::Settings;

    /** A parameter and the field of the settings its normalised value goes into. */
    struct Feed
    {
        float Settings::*field;
        juce::String parameterId;
    };

    /** Builds the rack from the unit's table, adds the visualiser and starts
        the animation. [message thread; allocates] */
    AnimatedRack (const juce::String& rackName, juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer,
                  Config::ProcessorIdentifier unitShown, juce::Rectangle<int> visualizerBounds,
                  std::initializer_list<Feed> feeds)
        : EffectRack (rackName, state, owningOrderer, unitShown)
    {
        for (const auto& feed : feeds)
            fed.push_back ({ feed.field, state.getParameter (feed.parameterId) });

        addDisplay (visualizer, visualizerBounds);
        tick();
        frameClock = std::make_unique<FrameClock> (*this, framePeriodMs, [this] { tick(); });
    }

    /** Stops the animation. [message thread] */
    ~AnimatedRack() override = default;

    /** Hands the visualiser the unit's state and moves it on; runs every
        41 ms. [message thread; no allocation] */
    void tick()
    {
        Settings settings;
        settings.isActive = ! bypassButton->getToggleState();

        for (const auto& f : fed)
            settings.*(f.field) = RackParameters::normalisedValue (f.parameter);

        visualizer.tick (settings);
    }

    const Visualizer& getVisualizer() const noexcept { return visualizer; }

    static constexpr int framePeriodMs = 41;

private:
    struct Fed
    {
        float Settings::*field;
        juce::RangedAudioParameter* parameter;
    };

    Visualizer visualizer;
    std::vector<Fed> fed;
    std::unique_ptr<FrameClock> frameClock; // last: stops before anything it reads goes

    JUCE_DECLARE_NON_COPYABLE (AnimatedRack)
};
} // namespace Gui
