#pragma once

#include "CrusherReadouts.h"
#include "EffectRack.h"
#include "HorizontalSlider.h"
#include "RotaryKnob.h"
#include "RotaryKnob1.h"

namespace Gui
{
/** The rack of the bit crusher and its wave shaper.
    Rack name "BitCrusher".

    Besides the shared controls it has the bit depth knob, the sample-rate
    divider, the shaper's drive, the pair of tape-mode switches and, while the
    unit is not bypassed, the bit depth and resulting sample rate as large
    numbers on its face.

    A user's click on a tape switch sets the shaper's style, clipper and trim
    to the tape mode's values, each as a gesture of its own. Nothing is
    written when the rack is built or when "tapeMode" changes elsewhere, so a
    stored shaper setting survives opening the editor.

    Threading: message thread only. The readouts follow the controls, which
    bring changes from other threads over to the message thread.
*/
class BitCrusherRack : public EffectRack
{
public:
    /** Builds the rack from the unit's table, then what is its own. [message thread; allocates] */
    BitCrusherRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** [message thread] */
    ~BitCrusherRack() override;

    /** The shaper's style, clipper and trim (normalised) that a tape mode stands for. */
    struct TapeModeValues
    {
        float mode, clipper, outTrim;
    };

    /** [any thread; no allocation] */
    static TapeModeValues tapeModeValues (bool tapeModeOn);

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    RotaryKnob1& getBitDepthKnob() noexcept { return bitDepthKnob; }
    HorizontalSlider& getSampleRateSlider() noexcept { return sampleRateSlider; }
    RotaryKnob& getDriveKnob() noexcept { return driveKnob; }
    ImageToggleButton& getTapeSwitchA() noexcept { return tapeSwitchA; }
    ImageToggleButton& getTapeSwitchB() noexcept { return tapeSwitchB; }
    const CrusherReadouts& getReadouts() const noexcept { return readouts; }

private:
    void writeTapeMode();
    void showReadouts();
    void followBypass();

    RotaryKnob1& bitDepthKnob;
    HorizontalSlider& sampleRateSlider;
    RotaryKnob& driveKnob;
    ImageToggleButton &tapeSwitchB, &tapeSwitchA;
    CrusherReadouts readouts;
    bool effectActive = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitCrusherRack)
};
} // namespace Gui
