// What every unit's rack shares: drag-end anchoring of the mix and the
// random-range sliders it shows and hides.

#include "gui/EffectRack.h"
#include "gui/FxChainOrderer.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "presets/ScopedPresetHome.h"

#include "ControlRig.h"

#include <gtest/gtest.h>

namespace
{
// One row per rack. It holds the identifier passed to rackFor, the Config descriptors of the mix
// parameter and its two random-range bounds, and the help text the test matches to find the mix
// knob among the rack's child sliders.
struct RackCase
{
    int identifier;
    // These are references to Config's descriptor objects. Their id fields look up the live
    // parameters in the processor's tree.
    const Config::Float& mix;
    const Config::Float& low;
    const Config::Float& high;
    const char* mixHelpText;
};

const RackCase rackCases[] {
    { 1, Config::SamplePlayer::mix, Config::SamplePlayer::randomMixLow, Config::SamplePlayer::randomMixHigh,
      "Mix in the \nTexture Effect \nto the signal chain" },
    { 2, Config::BitCrusher::dryWet, Config::BitCrusher::randomMixLow, Config::BitCrusher::randomMixHigh,
      "Mix in the \nCrusher Effect \nto the signal chain" },
    { 3, Config::Chorus::mix, Config::Chorus::randomMixLow, Config::Chorus::randomMixHigh,
      "Mix in the \nReverb Effect \nto the signal chain" },
    { 4, Config::Pumper::pumperMix, Config::Pumper::randomMixLow, Config::Pumper::randomMixHigh,
      "Mix in the \nMotion Effect \nto the signal chain" },
    { 5, Config::Wow::wowMix, Config::Wow::randomMixLow, Config::Wow::randomMixHigh,
      "Mix in the \n TapeMod Effect \nto the signal chain" },
};

// Returns only direct children of parent that dynamic_cast to ComponentType, in child order.
// Grandchildren are not searched, and the vector is empty when nothing matches.
template <typename ComponentType>
std::vector<ComponentType*> childrenOf (juce::Component& parent)
{
    std::vector<ComponentType*> result;

    for (auto* c : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (c))
            result.push_back (typed);

    return result;
}

// Members are built in declaration order: the preset home first, then the processor, then the
// orderer that takes it. Each TEST_F gets a fresh set.
class EffectRacks : public ::testing::Test
{
protected:
    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    Gui::FxChainOrderer orderer { processor };
};

TEST_F (EffectRacks, ReleasingTheMixAnchorsItsRandomRange)
{
    // The mix is set to normalized 0.7 and the high bound to 0.9. Ending the drag must copy 0.7
    // into the low bound, leave high at 0.9, and report the low change to the host as one change
    // inside one begin/end pair.
    for (const auto& c : rackCases)
    {
        SCOPED_TRACE (c.identifier);
        auto* rack = dynamic_cast<Gui::EffectRack*> (orderer.rackFor (c.identifier));
        ASSERT_NE (rack, nullptr);

        // If several sliders carry the same help text, the last one found wins.
        juce::Slider* mixKnob = nullptr;
        for (auto* slider : childrenOf<juce::Slider> (*rack))
            if (slider->getHelpText() == c.mixHelpText)
                mixKnob = slider;

        ASSERT_NE (mixKnob, nullptr);

        auto* mix = processor.apvts.getParameter (c.mix.id);
        auto* low = processor.apvts.getParameter (c.low.id);
        auto* high = processor.apvts.getParameter (c.high.id);
        mix->setValueNotifyingHost (0.7f);
        high->setValueNotifyingHost (0.9f);
        // The spy is created after the setup writes, so its counts cover only what the drag end
        // does.
        test::HostSpy lowSeenByHost (*low);

        // onDragEnd is a std::function, and calling an empty one throws std::bad_function_call, so
        // this check comes first.
        ASSERT_TRUE (mixKnob->onDragEnd != nullptr);
        mixKnob->onDragEnd();

        EXPECT_FLOAT_EQ (low->getValue(), 0.7f);
        EXPECT_FLOAT_EQ (high->getValue(), 0.9f);
        EXPECT_EQ (lowSeenByHost.changes, 1);
        EXPECT_EQ (lowSeenByHost.begins, 1);
        EXPECT_EQ (lowSeenByHost.ends, 1);
    }
}

TEST_F (EffectRacks, RandomRangesStartHiddenAndShowTogetherForTheControlsShown)
{
    for (const auto& c : rackCases)
    {
        SCOPED_TRACE (c.identifier);
        auto* rack = dynamic_cast<Gui::EffectRack*> (orderer.rackFor (c.identifier));
        ASSERT_NE (rack, nullptr);
        const auto ranges = childrenOf<Gui::RandomRangeSlider> (*rack);
        // Without this check, an empty list would let the inner loop pass without testing
        // anything.
        ASSERT_FALSE (ranges.empty());

        // The states run hidden, shown, hidden, and the setter is called only when the state
        // differs. A range must be visible only while ranges are shown and its own control is
        // visible, so a range beside a hidden control stays hidden.
        for (const bool shown : { false, true, false })
        {
            if (shown != rack->randomRangesVisible())
                rack->setRandomRangesVisible (shown);

            for (auto* range : ranges)
            {
                const auto* control = rack->controlRangedBy (*range);
                ASSERT_NE (control, nullptr);
                EXPECT_EQ (range->isVisible(), shown && control->isVisible());
            }
        }
    }
}
} // namespace
