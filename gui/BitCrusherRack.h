#pragma once

#include "EffectRack.h"

namespace Gui
{
/** The rack of the bit crusher and its wave shaper.
    Rack name "BitCrusher".

    Threading: message thread only.
*/
class BitCrusherRack : public EffectRack
{
public:
    /** Builds the rack: the shared controls, then the unit's own. [message thread; allocates] */
    BitCrusherRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** [message thread] */
    ~BitCrusherRack() override;

    /** The background, then anything the rack draws on its face. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The shared controls, then the unit's own, at fixed places in the rack's units. [message thread] */
    void resized() override;

    /** The parameters and texts of this rack's shared controls. */
    static EffectRack::SharedControls sharedControls();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitCrusherRack)
};
} // namespace Gui
