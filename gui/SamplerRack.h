#pragma once

#include "EffectRack.h"

class VentriskAudioProcessor;

namespace Gui
{
/** The rack of the texture sample player. Rack name "SamplePlayer".

    Besides the controls every unit's rack has, it reaches the processor for
    the chain's sample player and the preset service.

    Threading: message thread only.
*/
class SamplerRack : public EffectRack
{
public:
    /** Builds the rack: the shared controls, then the player's own. [message thread; allocates] */
    SamplerRack (VentriskAudioProcessor& processor, FxChainOrderer& orderer);

    /** [message thread] */
    ~SamplerRack() override;

    /** The background, then anything the rack draws on its face. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The shared controls, then the player's own, at fixed places in the rack's units. [message thread] */
    void resized() override;

    /** The parameters and texts of this rack's shared controls. */
    static EffectRack::SharedControls sharedControls();

private:
    VentriskAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerRack)
};
} // namespace Gui
