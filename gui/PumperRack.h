#pragma once

#include "DynamicDisplay.h"
#include "EffectRack.h"
#include "PumperAngleSlider.h"
#include "RotaryKnob.h"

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

    /** Builds the rack from the unit's table, then what is its own. [message thread; allocates] */
    PumperRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer, SingleFifo* displayRing);

    /** [message thread] */
    ~PumperRack() override;

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    DynamicDisplay* getDisplay() noexcept { return display.get(); }
    RotaryKnob& getFreeRateKnob() noexcept { return freeRateKnob; }
    RotaryKnob& getSyncedRateKnob() noexcept { return syncedRateKnob; }
    RotaryKnob& getAttackBiasKnob() noexcept { return attackBiasKnob; }
    ImageToggleButton& getSyncSwitch() noexcept { return syncSwitch; }
    PumperAngleSlider& getAttackAngleSlider() noexcept { return attackAngleSlider; }

private:
    void followSync();
    void followBypass();

    SingleFifo* displayRing;
    std::unique_ptr<DynamicDisplay> display;
    RotaryKnob &freeRateKnob, &syncedRateKnob, &attackBiasKnob;
    ImageToggleButton& syncSwitch;
    PumperAngleSlider& attackAngleSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PumperRack)
};
} // namespace Gui
