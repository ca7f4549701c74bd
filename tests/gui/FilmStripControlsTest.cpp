// Knobs, linear sliders and meters show the frame their value picks, bound
// to their parameters.

#include "ControlRig.h"
#include "RackTestRig.h"
#include "RepaintCounter.h"

#include "gui/FilmStripComponent.h"
#include "gui/HorizontalSlider.h"
#include "gui/RotaryKnob.h"
#include "gui/RotaryKnob1.h"
#include "gui/VerticalSlider.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
// One knob check: the knob type as an int, cast to RotaryKnob::Type at construction; the parameter
// the knob binds; where in its plain range the value is set; and the frame it must then show.
struct KnobCase
{
    const char* name;
    int type;
    const Config::Float* parameter;
    double fraction;      ///< of the plain range
    int expectedFrame;
};

class FilmStripControls : public ::testing::Test
{
protected:
    // Maps the fraction linearly onto the plain range, with no skew. For a range of 20 to 20000,
    // 0.5 gives 10010.
    double plainAt (const Config::Float& d, double fraction) const { return d.min + fraction * (d.max - d.min); }

    test::ParameterTreeRig rig;
};

TEST_F (FilmStripControls, KnobFrameFollowsItsParameter)
{
    const auto justAbove = 0.002; // one interval step above the range start for these ranges
    // The centre-out rows show frame 0 at the middle, 64 at the minimum and 128 at the maximum,
    // and one 0.05 / 30 step above the middle jumps straight to 65. The skewed-frequency row sets
    // the plain midpoint, so its frame comes from the plain value, not the skewed position.
    const KnobCase cases[] {
        { "centre-out at the middle", 20, &Config::Filter::peakGain, 0.5, 0 },
        { "centre-out at the minimum", 20, &Config::Filter::peakGain, 0.0, 64 },
        { "centre-out one step above the middle", 20, &Config::Filter::peakGain, 0.5 + 0.05 / 30.0, 65 },
        { "centre-out at the maximum", 20, &Config::Gain::outputGain, 1.0, 128 },
        { "60-frame at the maximum", 0, &Config::Gain::outputDryWet, 1.0, 58 },
        { "60-frame just above the minimum", 0, &Config::Gain::compressor, justAbove, 1 },
        { "64-frame at the maximum", 22, &Config::Wow::wowDrift, 1.0, 62 },
        { "skewed frequency at its plain middle", 21, &Config::Filter::lowPassFilter, 0.5, 29 },
        { "mix knob at its minimum", 14, &Config::Chorus::mix, 0.0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The knob exists before the value is set, so its frame must follow a parameter change
        // made after construction.
        Gui::RotaryKnob knob (rig.apvts, (Gui::RotaryKnob::Type) c.type, c.parameter->id);
        test::setFromElsewhere (rig, c.parameter->id, (float) plainAt (*c.parameter, c.fraction));
        EXPECT_EQ (knob.frameShown(), c.expectedFrame);
    }
}

TEST_F (FilmStripControls, KnobDrawsExactlyItsFrame)
{
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::rack, Config::Wow::wowDepth.id);
    test::setFromElsewhere (rig, Config::Wow::wowDepth.id, 0.5f);
    knob.setBounds (0, 0, 110, 127);

    const auto strip = Gui::Artwork::image (Gui::Artwork::Role::rackKnob);
    // A 8128-row strip of 64 frames has 127 rows a frame, so frame 31 starts at row 3937 and
    // measures 110 by 127, the knob's own bounds.
    const auto expected = strip.getClippedImage (Gui::FilmStrip::frameArea (110, 8128, 64, 31));
    const auto drawn = test::snapshotOf (knob);

    ASSERT_EQ (knob.frameShown(), 31);
    // Samples every fifth pixel each way. The first mismatch stops the test, and x,y are streamed
    // into the message.
    for (int y = 0; y < 127; y += 5)
        for (int x = 0; x < 110; x += 5)
            ASSERT_EQ (drawn.getPixelAt (x, y).getARGB(), expected.getPixelAt (x, y).getARGB()) << x << "," << y;
}

TEST_F (FilmStripControls, KnobOfUnknownTypeOrIdWorksButDrawsNothing)
{
    // Type 23 is outside the cases above. The knob still constructs, but it reports frame -1 and
    // paints nothing.
    Gui::RotaryKnob unknownType (rig.apvts, (Gui::RotaryKnob::Type) 23, Config::Gain::inputGain.id);
    unknownType.setBounds (0, 0, 38, 38);
    EXPECT_EQ (unknownType.frameShown(), -1);
    EXPECT_TRUE (test::isBlank (test::snapshotOf (unknownType)));

    // With an unknown id the knob is bound to nothing but keeps its own range. At that range's
    // maximum it shows frame 58.
    Gui::RotaryKnob unknownId (rig.apvts, Gui::RotaryKnob::editor, "noSuchParameter");
    unknownId.setValue (unknownId.getMaximum());
    EXPECT_EQ (unknownId.frameShown(), 58);

    Gui::RotaryKnob1 plain (rig.apvts, "noSuchParameter");
    // For the plain knob, only a valid frame is required here, not a particular one.
    EXPECT_GE (plain.frameShown(), 0);
}

TEST_F (FilmStripControls, KnobWritesClampedValuesToItsParameter)
{
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::centreOut, Config::Gain::inputGain.id);
    auto* parameter = rig.apvts.getParameter (Config::Gain::inputGain.id);
    test::HostSpy spy (*parameter);

    // sendNotificationSync delivers the change before setValue returns, so the checks can follow
    // directly. The stored value equals inputGain.max, so 40 was clamped, and the write came as
    // one begin/end gesture.
    knob.setValue (40.0, juce::sendNotificationSync);

    // getValue is normalized, so it is converted back to a plain value before comparing with the
    // descriptor's max.
    EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), Config::Gain::inputGain.max);
    EXPECT_EQ (spy.begins, 1);
    EXPECT_EQ (spy.ends, 1);
}

TEST_F (FilmStripControls, KnobDragIsOneGesture)
{
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::rackMix, Config::Pumper::pumperMix.id);
    test::HostSpy spy (*rig.apvts.getParameter (Config::Pumper::pumperMix.id));

    knob.setBounds (0, 0, 71, 71);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Builds synthetic events at the given point with the knob as both event and original
    // component. The mouse-down position is fixed at 35,35, the centre of the 71 by 71 bounds, so
    // down, drags and up read as one upward drag.
    auto event = [&] (juce::Point<float> at, juce::ModifierKeys mods) {
        return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob,
                                 juce::Time::getCurrentTime(), { 35.0f, 35.0f }, juce::Time::getCurrentTime(), 1, true);
    };

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    knob.mouseDown (event ({ 35.0f, 35.0f }, left));
    knob.mouseDrag (event ({ 35.0f, 20.0f }, left));
    knob.mouseDrag (event ({ 35.0f, 5.0f }, left));
    // The release carries no buttons, as a real mouse-up does.
    knob.mouseUp (event ({ 35.0f, 5.0f }, {}));

    // However many drag steps there are, the host sees one begin and one end, with at least one
    // change between them.
    EXPECT_EQ (spy.begins, 1);
    EXPECT_EQ (spy.ends, 1);
    EXPECT_GE (spy.changes, 1);
}

TEST_F (FilmStripControls, LinearSliderFrames)
{
    // The horizontal expectations agree with the 64-frame roundedUp numbers in FilmStripTest (62
    // at the top, 1 just above zero). The vertical ones agree with truncated: 63 at the top, and
    // 0.016 just past 1/63, about 0.0159, gives 1.
    struct Case { const char* name; bool vertical; double fraction; int expected; };
    const Case cases[] {
        { "horizontal at the maximum", false, 1.0, 62 },
        { "horizontal just above the minimum", false, 0.01, 1 },
        { "horizontal at the minimum", false, 0.0, 0 },
        { "vertical at the maximum", true, 1.0, 63 },
        { "vertical just below the maximum", true, 0.999, 62 },
        { "vertical below one step", true, 0.01, 0 },
        { "vertical at one step", true, 0.016, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& d = c.vertical ? Config::Wow::randomizeSpeed : Config::Wow::flutterRate;
        // Both sliders are rebuilt on each pass, and only the one bound to d is checked.
        Gui::HorizontalSlider horizontal (rig.apvts, Gui::HorizontalSlider::rackFader, Config::Wow::flutterRate.id);
        Gui::VerticalSlider vertical (rig.apvts, Gui::VerticalSlider::randomizeSpeed, Config::Wow::randomizeSpeed.id);
        test::setFromElsewhere (rig, d.id, (float) plainAt (d, c.fraction));
        EXPECT_EQ (c.vertical ? vertical.frameShown() : horizontal.frameShown(), c.expected);
    }
}

TEST_F (FilmStripControls, PressingTheTrackDoesNotJumpTheValue)
{
    Gui::HorizontalSlider slider (rig.apvts, Gui::HorizontalSlider::rackFader, Config::Wow::flutterDepth.id);
    // Without snapping, a press on the track starts a drag from the current value. The layout
    // check shows the slider area is the whole component.
    EXPECT_FALSE (slider.getSliderSnapsToMousePosition());
    EXPECT_EQ (slider.getLookAndFeel().getSliderLayout (slider).sliderBounds, slider.getLocalBounds());
}

TEST_F (FilmStripControls, KnobsAndFadersShareOneLookThatOutlivesEachOfThem)
{
    // Held in unique_ptrs so both knobs can be destroyed partway through while the fader lives on.
    auto knob = std::make_unique<Gui::RotaryKnob> (rig.apvts, Gui::RotaryKnob::rack, Config::Wow::wowDrift.id);
    auto plainKnob = std::make_unique<Gui::RotaryKnob1> (rig.apvts, Config::BitCrusher::bitRate.id);
    Gui::HorizontalSlider fader (rig.apvts, Gui::HorizontalSlider::rackFader, Config::Wow::flutterRate.id);
    EXPECT_EQ (&knob->getLookAndFeel(), &fader.getLookAndFeel());
    EXPECT_EQ (&plainKnob->getLookAndFeel(), &fader.getLookAndFeel());

    // The look stays while any control holds it, and each draws its own strip.
    knob.reset();
    plainKnob.reset();
    fader.setBounds (0, 0, 90, 30);
    EXPECT_FALSE (test::isBlank (test::snapshotOf (fader)));
}

TEST (OutputMeter, FrameFollowsTheLevel)
{
    struct Case { float level; int expected; };
    // Of 38 frames, 0.5 picks 19, while 0.999 and anything above 1 stop at 37. Negative levels
    // give 0, and NaN gives -1, meaning no frame.
    const Case cases[] { { 0.0f, 0 }, { 0.5f, 19 }, { 0.999f, 37 }, { 2.0f, 37 }, { -0.5f, 0 },
                         { std::numeric_limits<float>::quiet_NaN(), -1 } };

    // A std::atomic cannot be copied, so the meter refers to this one. Assigning level between
    // checks changes what it shows without calling the meter.
    std::atomic<float> level { 0.0f };
    FilmStripComponent meter (level, 1.0f);
    meter.setFilmstrip (Gui::Artwork::image (Gui::Artwork::Role::outputMeter), 38);

    for (const auto& c : cases)
    {
        level = c.level;
        EXPECT_EQ (meter.frameShown(), c.expected) << c.level;
    }
}

TEST (OutputMeter, NotANumberAndNoStripDrawNothing)
{
    std::atomic<float> level { std::numeric_limits<float>::quiet_NaN() };
    // No setFilmstrip call here, so even a valid level draws nothing.
    FilmStripComponent withoutStrip (level, 1.0f);
    withoutStrip.setBounds (0, 0, 128, 14);
    level = 0.5f;
    EXPECT_TRUE (test::isBlank (test::snapshotOf (withoutStrip)));

    FilmStripComponent meter (level, 1.0f);
    meter.setBounds (0, 0, 128, 14);
    meter.setFilmstrip (Gui::Artwork::image (Gui::Artwork::Role::outputMeter), 38);
    EXPECT_FALSE (test::isBlank (test::snapshotOf (meter)));
    // A NaN level blanks the meter again after a strip was set.
    level = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (test::isBlank (test::snapshotOf (meter)));
}
TEST (OutputMeter, RepaintsOnlyWhenTheFrameChanges)
{
    std::atomic<float> level { 0.0f };
    FilmStripComponent meter (level, 1.0f);
    meter.setBounds (0, 0, 128, 14);
    meter.setFilmstrip (Gui::Artwork::image (Gui::Artwork::Role::outputMeter), 38);
    // Counts repaints from this point on, after construction and setup.
    auto& repaints = test::RepaintCounter::attachTo (meter);

    test::pumpMessages (500);
    EXPECT_EQ (repaints.count(), 0) << "a steady level repaints nothing";

    level = 0.5f;
    test::pumpMessages (200);
    EXPECT_EQ (repaints.count(), 1) << "a new frame repaints once";

    // 0.5 × 38 = 19 and the added 0.1 / 38 adds only 0.1, so the level stays in frame 19 and no
    // repaint follows.
    level = 0.5f + 0.1f / 38.0f; // the same frame
    test::pumpMessages (200);
    EXPECT_EQ (repaints.count(), 1);
}
} // namespace
