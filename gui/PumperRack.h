#pragma once

#include "DynamicDisplay.h"
#include "EffectRack.h"
#include "PumperAngleSlider.h"

struct SingleFifo;

namespace Gui
{
/** The rack of the tempo-synced pumper. Rack name "Pumper".

    Besides the shared controls it has the free and the tempo-synced rate
    knobs (one shown at a time, as the sync switch says), depth, attack and
    release bias, the two angle sliders and the envelope display.

    The envelope display reads the pumper's display ring; the rack gets none
    (null) when the chain has no pumper, and then shows no envelope.

    Threading: message thread only. The rack follows its sync and bypass
    switches, which JUCE's attachments update on the message thread.
*/
class PumperRack : public EffectRack
{
public:
    using DynamicDisplay = Gui::DynamicDisplay;

    /** Builds the rack: the shared controls, then the unit's own. [message thread; allocates] */
    PumperRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer, SingleFifo* displayRing);

    /** [message thread] */
    ~PumperRack() override;

    /** The background, then anything the rack draws on its face. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The shared controls, then the unit's own, at fixed places in the rack's units. [message thread] */
    void resized() override;

    /** The parameters and texts of this rack's shared controls. */
    static EffectRack::SharedControls sharedControls();

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    DynamicDisplay* getDisplay() noexcept { return display.get(); }
    RotaryKnob& getFreeRateKnob() noexcept { return *freeRateKnob; }
    RotaryKnob& getSyncedRateKnob() noexcept { return *syncedRateKnob; }
    RotaryKnob& getAttackBiasKnob() noexcept { return *attackBiasKnob; }
    ImageToggleButton& getSyncSwitch() noexcept { return *syncSwitch; }
    PumperAngleSlider& getAttackAngleSlider() noexcept { return *attackAngleSlider; }

private:
    void followSync();
    void followBypass();

    SingleFifo* displayRing;
    std::unique_ptr<DynamicDisplay> display;
    std::unique_ptr<RotaryKnob> freeRateKnob, syncedRateKnob, depthKnob, attackBiasKnob, releaseBiasKnob;
    std::unique_ptr<ImageToggleButton> syncSwitch;
    std::unique_ptr<PumperAngleSlider> attackAngleSlider, releaseAngleSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PumperRack)
};
} // namespace Gui
