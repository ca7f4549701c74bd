#pragma once

#include "EffectRack.h"

struct SingleFifo;

namespace Gui
{
/** The rack of the tempo-synced pumper. Rack name "Pumper".

    The envelope display reads the pumper's display ring; the rack gets none
    (null) when the chain has no pumper, and then shows no envelope.

    Threading: message thread only.
*/
class PumperRack : public EffectRack
{
public:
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

private:
    SingleFifo* displayRing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PumperRack)
};
} // namespace Gui
