// The five racks, driven as a user and a host drive them.

#include "RackTestRig.h"
#include "TestSignals.h"
#include "RepaintCounter.h"
#include "presets/SampleFiles.h"
#include "presets/ScopedPresetHome.h"

#include "gui/BitCrusherRack.h"
#include "gui/ChorusRack.h"
#include "gui/PluginEditor.h"
#include "gui/PumperRack.h"
#include "gui/SamplerRack.h"
#include "gui/WowRack.h"

#include <gtest/gtest.h>

namespace
{
using Id = Config::ProcessorIdentifier;
namespace Crusher = Config::BitCrusher;
namespace Shaper = Config::WaveShaper;

// Bounds of the wow rack's mix knob in that rack's own coordinates. The mix case below looks its
// slider up by them, so they must follow the wow rack's layout, or that case stops at its null
// check.
const juce::Rectangle<int> mixKnobBounds { 63, 265, 83, 83 };

class Racks : public ::testing::Test
{
protected:
    // These are references returned by rig.rack, and the tests use them only while the fixture's
    // rig is alive.
    struct AllRacks
    {
        Gui::SamplerRack& sampler;
        Gui::BitCrusherRack& crusher;
        Gui::ChorusRack& reverb;
        Gui::PumperRack& pumper;
        Gui::WowRack& wow;
    };

    AllRacks openAll()
    {
        rig.open();
        return { rig.rack<Gui::SamplerRack> (Id::SamplePlayer), rig.rack<Gui::BitCrusherRack> (Id::BitCrusher),
                 rig.rack<Gui::ChorusRack> (Id::Chorus), rig.rack<Gui::PumperRack> (Id::Pumper),
                 rig.rack<Gui::WowRack> (Id::Wow) };
    }

    // Declared before rig, so it is built first and destroyed last: the rig is torn down while the
    // scoped preset home still exists.
    test::ScopedPresetHome home;
    test::RackRig rig;
};

//==============================================================================
TEST_F (Racks, OpeningWithAStoredStateWritesNothing)
{
    // A state unlike the defaults: a shaper setting that is not the tape
    // mode's, the pumper free-running with starts below its angle sliders'
    // travel, every unit bypassed, and a sample name the folder lacks.
    const std::pair<juce::String, float> stored[] {
        { Crusher::tapeMode.id, 1.0f }, { Shaper::waveShaperMode.id, 3.0f }, { Shaper::waveShaperClipper.id, 0.8f },
        { Shaper::waveShaperOutTrim.id, -20.0f }, { Config::Pumper::pumperSync.id, 0.0f },
        { Config::Pumper::pumperAttackStart.id, 0.05f }, { Config::Pumper::pumperReleaseStart.id, 0.02f },
        { Config::SamplePlayer::bypass.id, 1.0f }, { Crusher::bypass.id, 1.0f }, { Config::Chorus::bypass.id, 1.0f },
        { Config::Pumper::bypass.id, 1.0f }, { Config::Wow::bypass.id, 1.0f }, { Config::Wow::randomFlutterRateLow.id, 0.3f },
    };
    // The stored values go in before the spy exists, so only what opening, using and closing the
    // editor write is counted.
    for (const auto& [id, value] : stored)
        rig.set (id, value);
    // A null undo manager: the name is set as a plain state property, the way a restored state
    // would carry it.
    rig.processor->apvts.state.setProperty (Config::SamplePlayer::currentFileName.key, "not in the folder", nullptr);
    // Lets the asynchronous reactions to these writes finish before the spy starts, so they are
    // not counted against the editor.
    test::pumpMessages (100);

    test::EverythingSpy spy (*rig.processor);
    {
        // The settings file sits under the scoped home. The editor lives in this block so that its
        // destruction also happens under the spy.
        VentriskEditor editor (*rig.processor, std::make_unique<EditorSettings> (home.documents().getChildFile ("editor.settings")));
        editor.setSize (1066, 528);
        // Long enough for the timers and deferred updates that opening starts to run.
        test::pumpMessages (400);

        // A change from elsewhere while the editor is open moves only itself.
        rig.set (Crusher::tapeMode.id, 0.0f);
        test::pumpMessages (200);
    }
    // Lets anything posted while the editor was destroyed run before the checks.
    test::pumpMessages (100);

    // Only the one outside change is reported: neither the open editor nor its reaction to the
    // tape mode turning off writes any other parameter.
    EXPECT_EQ (spy.changedIds(), juce::StringArray (Crusher::tapeMode.id));
    EXPECT_EQ (spy.gestures(), 0);
    EXPECT_EQ (spy.propertyChanges, 0);
    // The clipper keeps its stored 0.8 though it differs from the tape mode's value, and the
    // attack start keeps 0.05, below its slider's travel: showing a value never clamps or rewrites
    // it.
    EXPECT_FLOAT_EQ (rig.plain (Shaper::waveShaperClipper.id), 0.8f);
    EXPECT_FLOAT_EQ (rig.plain (Config::Pumper::pumperAttackStart.id), 0.05f);
    // A stored name the folder lacks loads no file.
    EXPECT_EQ (rig.processor->presetManager->currentSampleFile, juce::File());
}

TEST_F (Racks, BypassFromTheHostHidesWhatTheRackHides)
{
    const auto racks = openAll();

    // Each case pairs a unit's bypass parameter with a check that its rack shows what bypass
    // hides. For the reverb and wow visualisers that check is isActive, not visibility.
    struct Case { juce::String bypassId; std::function<bool()> shows; };
    const Case cases[] {
        { Config::SamplePlayer::bypass.id, [&] { return racks.sampler.getSampleBox().isVisible() && racks.sampler.getOverview().isVisible()
                                                        && racks.sampler.getNextSampleButton().isVisible()
                                                        && racks.sampler.getPreviousSampleButton().isVisible(); } },
        { Crusher::bypass.id, [&] { return racks.crusher.getReadouts().isVisible(); } },
        { Config::Chorus::bypass.id, [&] { return racks.reverb.getVisualizer().getSettings().isActive; } },
        { Config::Pumper::bypass.id, [&] { return racks.pumper.getDisplay()->isVisible(); } },
        { Config::Wow::bypass.id, [&] { return racks.wow.getVisualizer().getSettings().isActive; } },
    };

    // Each case ends with its unit back at 0, so every case starts with all units active.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bypassId);
        // Precondition: the unit starts active with its parts shown.
        EXPECT_TRUE (c.shows());

        // The host writes from its own thread; the rack follows on the message thread.
        test::onHostThread ([&] { rig.set (c.bypassId, 1.0f); });
        test::pumpMessages (100);
        EXPECT_FALSE (c.shows());

        // Turning the unit back on from the test thread shows the parts again.
        rig.set (c.bypassId, 0.0f);
        test::pumpMessages (100);
        EXPECT_TRUE (c.shows());
    }
}

TEST_F (Racks, ReleasingAControlAnchorsItsRandomRangeInAGesture)
{
    const auto racks = openAll();

    // plain is in the control's own units, while expectedLow is normalised; for example, a
    // threshold of -20 anchors the low end at 0.75.
    struct Case { juce::Slider* control; juce::String controlId; float plain; juce::String lowId; float expectedLow; };
    const Case cases[] {
        { &racks.sampler.getAttackKnob(), Config::SamplePlayer::attack.id, 0.7f, Config::SamplePlayer::randomAttackLow.id, 0.7f },
        { &racks.sampler.getThresholdSlider(), Config::SamplePlayer::threshold.id, -20.0f, Config::SamplePlayer::randomThreshLow.id, 0.75f },
        { &racks.crusher.getDriveKnob(), Shaper::waveShaperDryWet.id, 10.0f, Shaper::randomWaveShaperDryWetLow.id, 0.5f },
        { &racks.crusher.getBitDepthKnob(), Crusher::bitRate.id, 14.0f, Crusher::randomBitLow.id, 0.5f },
        { &racks.reverb.getWidthKnob(), Config::Chorus::width.id, 0.8f, Config::Chorus::randomWidthLow.id, 0.8f },
        { &racks.pumper.getAttackBiasKnob(), Config::Pumper::pumperAttackBias.id, 0.5f, Config::Pumper::randomAttackBiasLow.id, 0.49f / 0.99f },
        { test::sliderAt (racks.wow, mixKnobBounds), Config::Wow::wowMix.id, 0.7f, Config::Wow::randomMixLow.id, 0.7f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lowId);
        ASSERT_NE (c.control, nullptr);
        // New spies for each case, so their counts start from zero.
        test::HostSpy lowSpy (*rig.processor->apvts.getParameter (c.lowId));
        // The high id is made by replacing "Low". juce::String::replace changes every occurrence,
        // so this holds only for ids whose one "Low" is that part.
        test::HostSpy highSpy (*rig.processor->apvts.getParameter (c.lowId.replace ("Low", "High")));

        // Moving the control alone must leave the range untouched; the anchor is written only on
        // release.
        c.control->setValue (c.plain, juce::sendNotificationSync);
        EXPECT_EQ (lowSpy.changes, 0);
        // Calls the drag-end handler directly to act as the release, with no mouse involved.
        c.control->onDragEnd();

        // The low end lands at the control's value in exactly one gesture, and the high end gets
        // no change.
        EXPECT_NEAR (rig.normalised (c.lowId), c.expectedLow, 0.006f);
        EXPECT_EQ (lowSpy.begins, 1);
        EXPECT_EQ (lowSpy.ends, 1);
        EXPECT_EQ (highSpy.changes, 0);
    }
}

TEST_F (Racks, RandomRangeViewSwitchShowsAndHidesTheRangesOfEveryRack)
{
    rig.open();

    // Walks every rack the orderer holds, so each rack in the chain is checked.
    for (const auto& rack : rig.orderer->getRacks())
    {
        SCOPED_TRACE (rack->getRackName());
        auto* effectRack = dynamic_cast<Gui::EffectRack*> (rack.get());
        ASSERT_NE (effectRack, nullptr);

        juce::Button* viewSwitch = nullptr;
        int ranges = 0, rangesShown = 0;
        // Only direct children are scanned, so the switch and the range sliders are found only as
        // direct children of the rack.
        for (auto* child : rack->getChildren())
        {
            // The component id tells the switch apart from the rack's other trigger buttons.
            if (auto* trigger = dynamic_cast<Gui::TriggerButton*> (child); trigger != nullptr && trigger->getComponentID() == "randomRangeToggle")
                viewSwitch = trigger;
            if (auto* range = dynamic_cast<Gui::RandomRangeSlider*> (child))
            {
                ++ranges;
                rangesShown += range->isVisible() ? 1 : 0;
            }
        }

        ASSERT_NE (viewSwitch, nullptr);
        EXPECT_TRUE (viewSwitch->isVisible());
        EXPECT_GT (ranges, 0);
        // Range sliders start hidden.
        EXPECT_EQ (rangesShown, 0);

        // The switch shows its state: lit while the view is on. A click
        // flashes the button pressed for a moment: wait it out.
        const auto offPicture = test::snapshotOf (*viewSwitch);
        viewSwitch->triggerClick();
        test::pumpMessages (250);
        EXPECT_TRUE (effectRack->randomRangesVisible());
        EXPECT_TRUE (viewSwitch->getToggleState());
        // The lit picture must differ from the off one.
        EXPECT_FALSE (test::samePixels (test::snapshotOf (*viewSwitch), offPicture));

        viewSwitch->triggerClick();
        test::pumpMessages (250);
        EXPECT_FALSE (effectRack->randomRangesVisible());
        EXPECT_FALSE (viewSwitch->getToggleState());
        // Turning the view off restores the off picture pixel for pixel.
        EXPECT_TRUE (test::samePixels (test::snapshotOf (*viewSwitch), offPicture));
    }
}

//==============================================================================
class BitCrusherRackTest : public Racks
{
protected:
    // Opens the rig on first use only, so repeated calls within one test return the same rack.
    Gui::BitCrusherRack& crusher()
    {
        if (rig.orderer == nullptr)
            rig.open();
        return rig.rack<Gui::BitCrusherRack> (Id::BitCrusher);
    }
};

TEST_F (BitCrusherRackTest, AClickOnEitherTapeSwitchWritesTheModesValuesInGestures)
{
    for (auto* tapeSwitch : { &crusher().getTapeSwitchA(), &crusher().getTapeSwitchB() })
    {
        // The direction comes from the state before the click. Since the two switches share one
        // state, B's click reverses what A's click did.
        const auto turningOn = ! tapeSwitch->getToggleState();
        SCOPED_TRACE (turningOn);
        auto& tree = rig.processor->apvts;
        // New spies for each click.
        test::HostSpy mode (*tree.getParameter (Shaper::waveShaperMode.id)), clipper (*tree.getParameter (Shaper::waveShaperClipper.id)),
            trim (*tree.getParameter (Shaper::waveShaperOutTrim.id));

        tapeSwitch->triggerClick();
        test::pumpMessages (50);

        // A normalised value above 0.5 counts as on.
        EXPECT_EQ (rig.normalised (Crusher::tapeMode.id) > 0.5f, turningOn);
        EXPECT_EQ (crusher().getTapeSwitchA().getToggleState(), crusher().getTapeSwitchB().getToggleState());
        // On: "Xformer", clipper 0.5, -60 dB; off: "Tape", 0.3, -39 dB (normalised 0.35).
        EXPECT_EQ (juce::roundToInt (rig.plain (Shaper::waveShaperMode.id)), turningOn ? 1 : 0);
        EXPECT_NEAR (rig.normalised (Shaper::waveShaperClipper.id), turningOn ? 0.5f : 0.3f, 0.006f);
        EXPECT_NEAR (rig.plain (Shaper::waveShaperOutTrim.id), turningOn ? -60.0f : -39.0f, 0.01f);

        // Each of the three parameters gets exactly one gesture around exactly one change.
        for (const auto* spy : { &mode, &clipper, &trim })
        {
            EXPECT_EQ (spy->begins, 1);
            EXPECT_EQ (spy->ends, 1);
            EXPECT_EQ (spy->changes, 1);
        }
    }
}

TEST_F (BitCrusherRackTest, ReadoutsFollowTheHostInWholeNumbers)
{
    // In these cases the rate readout shows the fraction times 44100 as a whole number: 0.01 gives
    // 441, and 0.5 gives 22050.
    struct Case { float bits, fraction; const char* bitText; const char* rateText; };
    const Case cases[] { { 18.0f, 0.5f, "18", "22050" }, { 4.0f, 0.01f, "4", "441" }, { 24.0f, 1.0f, "24", "44100" },
                         { 11.0f, 0.0f, "11", "0" } };
    // Opens the rig on the test thread before any host write.
    crusher();

    for (const auto& c : cases)
    {
        // Both writes come from another thread, and the readouts catch up only once messages are
        // pumped.
        test::onHostThread ([&] { rig.set (Crusher::bitRate.id, c.bits); rig.set (Crusher::sampleRate.id, c.fraction); });
        test::pumpMessages (50);
        EXPECT_EQ (crusher().getReadouts().textsShown(), juce::StringArray ({ c.bitText, c.rateText }));
    }
}

//==============================================================================
TEST_F (Racks, WowFlutterDragCentresItsRangeWithinZeroToOneInGestures)
{
    rig.open();
    auto& wow = rig.rack<Gui::WowRack> (Id::Wow);
    const auto& lowId = Config::Wow::randomFlutterRateLow.id;
    const auto& highId = Config::Wow::randomFlutterRateHigh.id;

    struct Case { float value, speed, low, high; };
    // The cases centre the range at value ± 0.1 × speed, clamped to 0..1. So 0.34 with speed 2
    // gives 0.14 to 0.54, speed 0 collapses the range to 0.34, and 0.05 with speed 10 (-0.95 to
    // 1.05) clamps to 0 and 1.
    const Case cases[] { { 0.34f, 2.0f, 0.14f, 0.54f }, { 0.34f, 0.0f, 0.34f, 0.34f }, { 0.05f, 10.0f, 0.0f, 1.0f } };

    for (const auto& c : cases)
    {
        rig.set (Config::Wow::flutterRate.id, c.value);
        rig.set (Config::Wow::randomizeSpeed.id, c.speed);
        // Lets the two writes settle before the spies start, so the spies do not count them.
        test::pumpMessages (20);
        test::HostSpy lowSpy (*rig.processor->apvts.getParameter (lowId)), highSpy (*rig.processor->apvts.getParameter (highId));
        // The bounds start inverted, so if nothing is sent, both checks still pass.
        float lowestSent = 1.0f, highestSent = 0.0f;
        struct Watch final : juce::AudioProcessorParameter::Listener
        {
            float& lowest; float& highest;
            Watch (float& l, float& h) : lowest (l), highest (h) {}
            // Records every normalised value sent to either parameter, so a value sent outside
            // 0..1 on the way fails even if the final value is in range.
            void parameterValueChanged (int, float v) override { lowest = std::min (lowest, v); highest = std::max (highest, v); }
            void parameterGestureChanged (int, bool) override {}
        } watch { lowestSent, highestSent };
        // What the host is sent, not only what the parameters keep.
        for (const auto* id : { &lowId, &highId })
            rig.processor->apvts.getParameter (*id)->addListener (&watch);

        // The drag start alone re-centres the range.
        wow.getFlutterRateSlider().onDragStart();

        // Removed before watch leaves scope at the end of this iteration, so no parameter keeps a
        // dangling listener.
        for (const auto* id : { &lowId, &highId })
            rig.processor->apvts.getParameter (*id)->removeListener (&watch);

        EXPECT_NEAR (rig.normalised (lowId), c.low, 1.0e-5f);
        EXPECT_NEAR (rig.normalised (highId), c.high, 1.0e-5f);
        EXPECT_GE (lowestSent, 0.0f);
        EXPECT_LE (highestSent, 1.0f);
        // Two gestures in all, counted across both parameters.
        EXPECT_EQ (lowSpy.begins + highSpy.begins, 2);
        EXPECT_EQ (lowSpy.ends + highSpy.ends, 2);
    }
}

//==============================================================================
TEST_F (Racks, PumperShowsTheRateKnobTheSyncSwitchPicks)
{
    rig.open();
    auto& pumper = rig.rack<Gui::PumperRack> (Id::Pumper);
    // With sync on, as the rig opens, the synced rate knob is the one shown.
    EXPECT_TRUE (pumper.getSyncedRateKnob().isVisible());
    EXPECT_FALSE (pumper.getFreeRateKnob().isVisible());
    EXPECT_TRUE (pumper.getSyncSwitch().isVisible());
    // Non-empty bounds mean the switch was laid out, not only made visible.
    EXPECT_FALSE (pumper.getSyncSwitch().getBounds().isEmpty());

    test::onHostThread ([&] { rig.set (Config::Pumper::pumperSync.id, 0.0f); });
    test::pumpMessages (100);
    EXPECT_FALSE (pumper.getSyncedRateKnob().isVisible());
    EXPECT_TRUE (pumper.getFreeRateKnob().isVisible());

    // Clicking the switch turns sync back on from the UI.
    pumper.getSyncSwitch().triggerClick();
    test::pumpMessages (50);
    EXPECT_TRUE (pumper.getSyncedRateKnob().isVisible());
    EXPECT_GT (rig.normalised (Config::Pumper::pumperSync.id), 0.5f);
}

//==============================================================================
TEST_F (Racks, ChangesFromAHostThreadReachTheEditorOnTheMessageThreadOnly)
{
    VentriskEditor editor (*rig.processor, std::make_unique<EditorSettings> (home.documents().getChildFile ("editor.settings")));
    editor.setSize (1066, 528);
    test::pumpMessages (100);
    // Attached after the first pump, so the repaints from opening are not counted.
    auto& repaints = test::RepaintCounter::attachTo (editor);

    // Host automation moves every parameter away and back on its own thread.
    test::onHostThread ([&] {
        for (auto* parameter : rig.processor->getParameters())
        {
            const auto value = parameter->getValue();
            // Jumping to the opposite half makes each move a real change: 0.3 goes to 1 and back,
            // and 0.8 goes to 0 and back.
            parameter->setValueNotifyingHost (value > 0.5f ? 0.0f : 1.0f);
            parameter->setValueNotifyingHost (value);
        }
    });
    test::pumpMessages (100);

    // Any repaint request made on the host thread would be counted here.
    EXPECT_EQ (repaints.offMessageThread.load(), 0);
    EXPECT_GT (repaints.count(), 0); // the controls did follow, on the message thread
}

//==============================================================================
TEST_F (Racks, AnIdleRackAreaDoesNotRepaint)
{
    // Nothing moves: no pre-delay breathing, no wow drift, silence.
    rig.set (Config::Chorus::rate.id, 0.0f);
    rig.set (Config::Wow::wowDrift.id, 0.0f);

    VentriskEditor editor (*rig.processor, std::make_unique<EditorSettings> (home.documents().getChildFile ("editor.settings")));
    editor.setSize (1066, 528);
    auto& rackArea = editor.getChainOrderer();
    // Lets the repaints from opening finish before the counters attach.
    test::pumpMessages (300);

    auto& repaints = test::RepaintCounter::attachTo (rackArea);
    auto& everythingElse = test::RepaintCounter::attachTo (editor); // the rack area's own requests stop at its counter
    test::pumpMessages (1000);
    EXPECT_EQ (repaints.count(), 0);
    EXPECT_EQ (everythingElse.count(), 0) << "the master section and the meters stay still too";

    // The default reverb and wow animations: at most one repaint of each
    // picture per 41 ms tick, each of its own area only.
    rig.set (Config::Chorus::rate.id, Config::Chorus::rate.defaultValue);
    rig.set (Config::Wow::wowDrift.id, Config::Wow::wowDrift.defaultValue);
    test::pumpMessages (100);
    repaints.reset();
    test::pumpMessages (1000);
    EXPECT_GT (repaints.count(), 0);
    // The bound is two pictures times the ticks in 1000 ms, plus slack. 1000 / 41 is 24 in integer
    // division, so the bound is 2 × 27 = 54.
    EXPECT_LE (repaints.count(), 2 * (1000 / 41 + 3));
    const auto chorusArea = editor.getChainOrderer().rackFor ((int) Id::Chorus)->getBounds();
    const auto wowArea = editor.getChainOrderer().rackFor ((int) Id::Wow)->getBounds();
    // Every area requested must fall inside the chorus rack's bounds or the wow rack's bounds.
    for (const auto& area : repaints.areas)
        EXPECT_TRUE (chorusArea.contains (area) || wowArea.contains (area)) << area.toString();
}
} // namespace
