// The two-thumb sliders: each thumb bound to its own parameter.

#include "ControlRig.h"

#include "gui/DoubleParameterSlider.h"
#include "gui/PumperAngleSlider.h"
#include "gui/RandomRangeSlider.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
const auto& lowId = Config::Pumper::randomDepthLow.id;
const auto& highId = Config::Pumper::randomDepthHigh.id;

class TwoParameterSliders : public ::testing::Test
{
protected:
    // Reads the parameter back in its own units, so expectations can be written as 0.3 rather than
    // as a normalised value.
    float plain (const juce::String& id) const
    {
        auto* p = rig.apvts.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    /** A press, moves and a release, as the mouse makes them: the slider
        tells its listeners and callbacks that a drag starts and ends. */
    static void drag (juce::Slider& slider, std::initializer_list<double> minimums)
    {
        const juce::Slider::ScopedDragNotification mouseHeld (slider);
        // The third argument lets a minimum moved past the maximum push the maximum thumb along.
        for (auto v : minimums)
            slider.setMinValue (v, juce::sendNotificationSync, true);
    }

    test::ParameterTreeRig rig;
};

TEST_F (TwoParameterSliders, LowAboveHighMeetsAtTheLowWithoutWriting)
{
    // The outside writes come before the spies exist, so the spies count only what the slider
    // itself sends.
    test::setFromElsewhere (rig, lowId, 0.8f);
    test::setFromElsewhere (rig, highId, 0.3f);
    test::HostSpy lowSpy (*rig.apvts.getParameter (lowId)), highSpy (*rig.apvts.getParameter (highId));

    Gui::RandomRangeSlider slider (rig.apvts, { 0.0, 1.0 });
    slider.setParams (lowId, highId);

    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.8);
    // The maximum thumb cannot sit below the minimum, so it shows 0.8 while the high parameter
    // keeps 0.3.
    EXPECT_DOUBLE_EQ (slider.getMaxValue(), 0.8);
    EXPECT_FLOAT_EQ (plain (highId), 0.3f);
    EXPECT_EQ (lowSpy.changes + highSpy.changes, 0);
}

TEST_F (TwoParameterSliders, ChangesFromElsewhereMoveThumbsWithoutWriting)
{
    Gui::RandomRangeSlider slider (rig.apvts, { 0.0, 1.0 });
    slider.setParams (lowId, highId);
    test::HostSpy highSpy (*rig.apvts.getParameter (highId));

    test::setFromElsewhere (rig, highId, 0.6f);
    EXPECT_NEAR (slider.getMaxValue(), 0.6, 1.0e-6);

    // A low above the maximum pushes the maximum thumb, but the high keeps its value.
    test::setFromElsewhere (rig, lowId, 0.9f);
    EXPECT_NEAR (slider.getMinValue(), 0.9, 1.0e-6);
    EXPECT_NEAR (slider.getMaxValue(), 0.9, 1.0e-6);
    EXPECT_FLOAT_EQ (plain (highId), 0.6f);
    // The single change is the outside write of 0.6; pushing the maximum thumb up to 0.9 added
    // none and began no gesture.
    EXPECT_EQ (highSpy.changes, 1);
    EXPECT_EQ (highSpy.begins, 0);
}

TEST_F (TwoParameterSliders, OneGesturePerDragForTheChangedParameterOnly)
{
    Gui::RandomRangeSlider slider (rig.apvts, { 0.0, 1.0 });
    slider.setParams (lowId, highId);
    test::HostSpy lowSpy (*rig.apvts.getParameter (lowId)), highSpy (*rig.apvts.getParameter (highId));

    // Three moves inside one held press: one begin and one end around three changes.
    drag (slider, { 0.1, 0.2, 0.3 });

    EXPECT_EQ (lowSpy.begins, 1);
    EXPECT_EQ (lowSpy.ends, 1);
    EXPECT_EQ (lowSpy.changes, 3);
    EXPECT_NEAR (plain (lowId), 0.3f, 1.0e-6f);
    EXPECT_EQ (highSpy.begins + highSpy.ends + highSpy.changes, 0);
}

TEST_F (TwoParameterSliders, AngleDragWritesOnlyTheMovedThumbsParameter)
{
    // The angle slider runs from 0.1 while its start parameters run from
    // 0.01: a start below 0.1 shows at the slider's end and stays stored.
    const auto& startId = Config::Pumper::pumperAttackStart.id;
    const auto& endId = Config::Pumper::pumperAttackEnd.id;
    test::setFromElsewhere (rig, startId, 0.05f);
    test::setFromElsewhere (rig, endId, 0.9f);

    Gui::PumperAngleSlider slider (rig.apvts, { 0.1, 1.0 });
    slider.setParams (startId, endId);
    test::HostSpy startSpy (*rig.apvts.getParameter (startId)), endSpy (*rig.apvts.getParameter (endId));
    // The stored start of 0.05 lies below the slider's lower end, so its thumb shows 0.1.
    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.1);

    {
        const juce::Slider::ScopedDragNotification mouseHeld (slider);
        // Both new maximums stay above the minimum of 0.1, so no thumb is pushed and the start
        // parameter must not be written with the shown 0.1.
        slider.setMaxValue (0.7, juce::sendNotificationSync, true);
        slider.setMaxValue (0.6, juce::sendNotificationSync, true);
    }

    EXPECT_NEAR (plain (endId), 0.6f, 1.0e-6f);
    EXPECT_EQ (endSpy.begins, 1);
    EXPECT_NEAR (plain (startId), 0.05f, 1.0e-6f);
    EXPECT_EQ (startSpy.changes + startSpy.begins, 0);

    // A thumb pushed along by the dragged one moved: its parameter follows.
    drag (slider, { 0.8 });
    EXPECT_NEAR (plain (startId), 0.8f, 1.0e-6f);
    EXPECT_NEAR (plain (endId), 0.8f, 1.0e-6f);
}

TEST_F (TwoParameterSliders, OwnerCallbacksWorkBesideTheBinding)
{
    Gui::RandomRangeSlider slider (rig.apvts, { 0.0, 1.0 });
    slider.setParams (lowId, highId);
    int valueChanges = 0, dragStarts = 0, dragEnds = 0;
    slider.onValueChange = [&] { ++valueChanges; };
    slider.onDragStart = [&] { ++dragStarts; };
    slider.onDragEnd = [&] { ++dragEnds; };
    test::HostSpy lowSpy (*rig.apvts.getParameter (lowId));

    drag (slider, { 0.2, 0.4 });

    // Two moves give two value callbacks, and the single press gives one start and one end, while
    // the parameter still gets its own gesture.
    EXPECT_EQ (valueChanges, 2);
    EXPECT_EQ (dragStarts, 1);
    EXPECT_EQ (dragEnds, 1);
    EXPECT_NEAR (plain (lowId), 0.4f, 1.0e-6f);
    EXPECT_EQ (lowSpy.begins, 1);
    EXPECT_EQ (lowSpy.ends, 1);
}

TEST_F (TwoParameterSliders, ChangeWithoutTheMouseIsOneCompleteGesture)
{
    Gui::RandomRangeSlider slider (rig.apvts, { 0.0, 1.0 });
    slider.setParams (lowId, highId);
    test::HostSpy highSpy (*rig.apvts.getParameter (highId));

    // No drag notification surrounds this call, so the binding wraps the single write in its own
    // begin and end.
    slider.setMaxValue (0.7, juce::sendNotificationSync);

    EXPECT_EQ (highSpy.begins, 1);
    EXPECT_EQ (highSpy.ends, 1);
    EXPECT_NEAR (plain (highId), 0.7f, 1.0e-6f);
}

TEST_F (TwoParameterSliders, ValuesAreClampedToTheParameterRange)
{
    // A slider wider than its parameters must never send a value outside them.
    Gui::RandomRangeSlider slider (rig.apvts, { 0.0, 2.0 });
    slider.setParams (lowId, highId);

    // The parameter's own range ends at 1, so the 1.5 shown on the slider arrives as 1.
    slider.setMaxValue (1.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (highId), 1.0f);
}

TEST_F (TwoParameterSliders, UnknownIdsLeaveTheSliderUnboundButWorking)
{
    Gui::DoubleParameterSlider slider (rig.apvts, Gui::DoubleParameterSlider::band, { 20.0, 20000.0 });
    // Only the high id exists: the minimum thumb moves freely, and the drag, which changes only
    // the minimum, sends the high parameter nothing.
    slider.setParams ("noSuchLow", Config::Chorus::chorusHC.id);
    test::HostSpy highSpy (*rig.apvts.getParameter (Config::Chorus::chorusHC.id));

    drag (slider, { 100.0, 200.0 });
    slider.setMaxValue (5000.0, juce::sendNotificationSync);

    EXPECT_DOUBLE_EQ (slider.getMinValue(), 200.0);
    // The one gesture comes from the setMaxValue call alone.
    EXPECT_EQ (highSpy.begins, 1);
    EXPECT_NEAR (plain (Config::Chorus::chorusHC.id), 5000.0f, 1.0f);
}

TEST_F (TwoParameterSliders, BandSliderIsSkewedAndBindsItsCutoffs)
{
    Gui::DoubleParameterSlider slider (rig.apvts, Gui::DoubleParameterSlider::band, { 20.0, 20000.0 });
    slider.setParams (Config::BitCrusher::crusherLC.id, Config::BitCrusher::crusherHC.id);

    // With a skew of 0.4, half the length maps to 20 + 19980 * 0.5^2.5, about 3552 Hz, where a
    // linear slider would give 10010 Hz.
    EXPECT_NEAR (slider.proportionOfLengthToValue (0.5), 20.0 + 19980.0 * std::pow (0.5, 1.0 / 0.4), 1.0);
    // Binding puts both thumbs at the bound parameters' defaults.
    EXPECT_DOUBLE_EQ (slider.getMinValue(), Config::BitCrusher::crusherLC.defaultValue);
    EXPECT_DOUBLE_EQ (slider.getMaxValue(), Config::BitCrusher::crusherHC.defaultValue);
}

TEST_F (TwoParameterSliders, EachKindSharesOneLook)
{
    auto first = std::make_unique<Gui::RandomRangeSlider> (rig.apvts, juce::Range<double> { 0.0, 1.0 });
    Gui::RandomRangeSlider second (rig.apvts, { 0.0, 1.0 });
    Gui::DoubleParameterSlider band (rig.apvts, Gui::DoubleParameterSlider::band, { 20.0, 20000.0 });
    // Sliders of the same kind return the same look object, and the band kind returns another.
    EXPECT_EQ (&first->getLookAndFeel(), &second.getLookAndFeel());
    EXPECT_NE (&band.getLookAndFeel(), &second.getLookAndFeel());

    // The slider built first is destroyed, and the remaining one must still paint with the shared
    // look.
    first.reset();
    second.setBounds (0, 0, 226, 30);
    second.setMinAndMaxValues (0.2, 0.8, juce::dontSendNotification);
    EXPECT_FALSE (test::isBlank (test::snapshotOf (second)));
}

TEST_F (TwoParameterSliders, TravelAreas)
{
    Gui::RandomRangeSlider range (rig.apvts, { 0.0, 1.0 });
    range.setBounds (0, 0, 226, 30);
    // A 15 pixel margin on the left and 18 on the right leave a travel of 226 - 33 = 193 pixels
    // over the full height.
    EXPECT_EQ (range.getLookAndFeel().getSliderLayout (range).sliderBounds, juce::Rectangle<int> (15, 0, 226 - 18 - 15, 30));

    Gui::DoubleParameterSlider band (rig.apvts, Gui::DoubleParameterSlider::band, { 20.0, 20000.0 });
    band.setBounds (0, 0, 30, 140);
    // Vertically the travel is 23 pixels shorter than the slider: 140 gives 117.
    EXPECT_EQ (band.getLookAndFeel().getSliderLayout (band).sliderBounds, juce::Rectangle<int> (0, 0, 30, 117));
    band.setBounds (0, 0, 30, 20);
    // At a height of 20 the travel would be -3, and it stops at 0.
    EXPECT_EQ (band.getLookAndFeel().getSliderLayout (band).sliderBounds, juce::Rectangle<int> (0, 0, 30, 0));
}
} // namespace
