// The bit crusher rack: its two tape switches and its readouts.

#include "RackTestRig.h"
#include "TestSignals.h"
#include "presets/ScopedPresetHome.h"

#include "gui/BitCrusherRack.h"

#include <gtest/gtest.h>

namespace
{
using Id = Config::ProcessorIdentifier;
namespace Crusher = Config::BitCrusher;
namespace Shaper = Config::WaveShaper;

// crusher() opens the rig on first use, so each test only has to call it. home is declared before
// rig, so it is built first.
class BitCrusherRackTest : public ::testing::Test
{
protected:
    Gui::BitCrusherRack& crusher()
    {
        if (rig.orderer == nullptr)
            rig.open();
        return rig.rack<Gui::BitCrusherRack> (Id::BitCrusher);
    }

    test::ScopedPresetHome home;
    test::RackRig rig;
};

//==============================================================================
TEST_F (BitCrusherRackTest, AClickOnEitherTapeSwitchWritesTheModesValuesInGestures)
{
    // Each pass flips what the previous pass left. The two switches are kept in step, so the two
    // passes cover both directions, whatever the start state.
    for (auto* tapeSwitch : { &crusher().getTapeSwitchA(), &crusher().getTapeSwitchB() })
    {
        const auto turningOn = ! tapeSwitch->getToggleState();
        SCOPED_TRACE (turningOn);
        auto& tree = rig.processor->apvts;
        // The spies are made fresh for each pass, so their counts cover this one click.
        test::HostSpy mode (*tree.getParameter (Shaper::waveShaperMode.id)), clipper (*tree.getParameter (Shaper::waveShaperClipper.id)),
            trim (*tree.getParameter (Shaper::waveShaperOutTrim.id));

        tapeSwitch->triggerClick();
        // Lets updates that arrive on the message thread reach the parameters and the switches.
        test::pumpMessages (50);

        EXPECT_EQ (rig.normalised (Crusher::tapeMode.id) > 0.5f, turningOn);
        EXPECT_EQ (crusher().getTapeSwitchA().getToggleState(), crusher().getTapeSwitchB().getToggleState());
        // On: "Xformer", clipper 0.5, -60 dB; off: "Tape", 0.3, -39 dB (normalised 0.35).
        EXPECT_EQ (juce::roundToInt (rig.plain (Shaper::waveShaperMode.id)), turningOn ? 1 : 0);
        EXPECT_NEAR (rig.normalised (Shaper::waveShaperClipper.id), turningOn ? 0.5f : 0.3f, 0.006f);
        EXPECT_NEAR (rig.plain (Shaper::waveShaperOutTrim.id), turningOn ? -60.0f : -39.0f, 0.01f);

        for (const auto* spy : { &mode, &clipper, &trim })
        {
            // Each of the three parameters gets one gesture around exactly one change.
            EXPECT_EQ (spy->begins, 1);
            EXPECT_EQ (spy->ends, 1);
            EXPECT_EQ (spy->changes, 1);
        }
    }
}

TEST_F (BitCrusherRackTest, ReadoutsFollowTheHostInWholeNumbers)
{
    // The rate readout shows the fraction times 44100, for example 0.01 gives 441. The bits
    // readout shows the plain value as given.
    struct Case { float bits, fraction; const char* bitText; const char* rateText; };
    const Case cases[] { { 18.0f, 0.5f, "18", "22050" }, { 4.0f, 0.01f, "4", "441" }, { 24.0f, 1.0f, "24", "44100" },
                         { 11.0f, 0.0f, "11", "0" } };
    crusher();

    for (const auto& c : cases)
    {
        // Both values are set from the host's thread, then the messages are pumped so the readouts
        // can catch up.
        test::onHostThread ([&] { rig.set (Crusher::bitRate.id, c.bits); rig.set (Crusher::sampleRate.id, c.fraction); });
        test::pumpMessages (50);
        EXPECT_EQ (crusher().getReadouts().textsShown(), juce::StringArray ({ c.bitText, c.rateText }));
    }
}
} // namespace
