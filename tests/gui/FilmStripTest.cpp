// The rules that turn a value into a film-strip frame.

#include "gui/FilmStrip.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Rule = Gui::FilmStrip::Rule;

// These feed the edge cases: NaN must give -1, and infinity a full level meter.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One frameFor call: the rule, the strip's frame count, the value p as a fraction of the range,
// and the frame expected back, where -1 means none.
struct FrameCase
{
    const char* name;
    Rule rule;
    int frames;
    double p;
    int expected;
};

TEST (FilmStrip, FramePickedByValue)
{
    // roundedUp sends 0 to frame 0 and anything above it to at least 1, topping out two short of
    // the count. centreOut on 130 frames puts the middle at 0, the minimum at 64 (0.25 gives 32)
    // and the range above the middle at 65 to 128. truncated reaches 63 only at exactly 1. The
    // level cases fit the floor of p × 38 capped at 37. Zero frames gives -1.
    const FrameCase cases[] {
        { "60: minimum", Rule::roundedUp, 60, 0.0, 0 },
        { "60: just above minimum rounds up", Rule::roundedUp, 60, 1.0e-6, 1 },
        { "60: middle", Rule::roundedUp, 60, 0.5, 29 },
        { "60: maximum stops short of the last frame", Rule::roundedUp, 60, 1.0, 58 },
        { "64: maximum", Rule::roundedUp, 64, 1.0, 62 },
        { "64: just above minimum", Rule::roundedUp, 64, 0.001, 1 },
        { "rounded: above range", Rule::roundedUp, 64, 1.7, 62 },
        { "rounded: below range", Rule::roundedUp, 64, -0.3, 0 },
        { "rounded: not a number", Rule::roundedUp, 64, nan, -1 },
        { "centre: middle", Rule::centreOut, 130, 0.5, 0 },
        { "centre: minimum", Rule::centreOut, 130, 0.0, 64 },
        { "centre: maximum", Rule::centreOut, 130, 1.0, 128 },
        { "centre: just above middle", Rule::centreOut, 130, 0.5 + 1.0e-6, 65 },
        { "centre: just below middle", Rule::centreOut, 130, 0.5 - 1.0e-6, 0 },
        { "centre: a quarter", Rule::centreOut, 130, 0.25, 32 },
        { "centre: above range", Rule::centreOut, 130, 3.0, 128 },
        { "centre: not a number", Rule::centreOut, 130, nan, -1 },
        { "truncated: maximum", Rule::truncated, 64, 1.0, 63 },
        { "truncated: just below maximum", Rule::truncated, 64, 1.0 - 1.0e-6, 62 },
        { "truncated: below one step", Rule::truncated, 64, 1.0 / 63.0 - 1.0e-6, 0 },
        { "truncated: one step", Rule::truncated, 64, 1.0 / 63.0 + 1.0e-9, 1 },
        { "level: silence", Rule::level, 38, 0.0, 0 },
        { "level: half", Rule::level, 38, 0.5, 19 },
        { "level: nearly full", Rule::level, 38, 0.999, 37 },
        { "level: full bar from 37/38", Rule::level, 38, 37.0 / 38.0 + 1.0e-6, 37 },
        { "level: above full", Rule::level, 38, 2.0, 37 },
        { "level: infinite", Rule::level, 38, inf, 37 },
        { "level: negative", Rule::level, 38, -0.5, 0 },
        { "level: not a number", Rule::level, 38, nan, -1 },
        { "no frames", Rule::roundedUp, 0, 0.5, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (Gui::FilmStrip::frameFor (c.rule, c.p, c.frames), c.expected);
    }
}

TEST (FilmStrip, EveryShownFramePicturesAValueThatPicksIt)
{
    // The art generator draws frame f at the value fractionShownBy gives: a
    // knob showing that value must land on the same frame, or the picture
    // would lag one frame behind the value.
    struct Case { Rule rule; int frames; int lastShown; };
    // lastShown is the highest frame each rule reaches at the top of its range, taken from the
    // cases above.
    const Case cases[] { { Rule::roundedUp, 60, 58 }, { Rule::roundedUp, 64, 62 },
                         { Rule::truncated, 64, 63 }, { Rule::centreOut, 130, 128 } };

    // Round trip: each frame's fractionShownBy value must map back to that same frame through
    // frameFor.
    for (const auto& c : cases)
        for (int f = 0; f <= c.lastShown; ++f)
            EXPECT_EQ (Gui::FilmStrip::frameFor (c.rule, Gui::FilmStrip::fractionShownBy (c.rule, f, c.frames), c.frames), f)
                << "frames " << c.frames << " frame " << f;
}

TEST (FilmStrip, UnevenStripsCutRoundedDown)
{
    // 8256 rows in 60 frames: each frame 137 rows, frame f from row f * 8256 / 60.
    EXPECT_EQ (Gui::FilmStrip::frameArea (130, 8256, 60, 0), juce::Rectangle<int> (0, 0, 130, 137));
    // Frame 7: 7 × 8256 / 60 = 963.2, cut to row 963.
    EXPECT_EQ (Gui::FilmStrip::frameArea (130, 8256, 60, 7), juce::Rectangle<int> (0, 963, 130, 137));
    // Frame 63 starts at 63 × 6300 / 64 = 6201.56, cut to 6201. Its height is 6300 / 64 = 98.4,
    // cut to 98, so it ends at row 6299, one short of the strip.
    EXPECT_EQ (Gui::FilmStrip::frameArea (105, 6300, 64, 63), juce::Rectangle<int> (0, 6201, 105, 98));
}

TEST (FilmStrip, FractionIgnoresSkew)
{
    juce::Slider slider;
    slider.setRange (20.0, 20000.0);
    slider.setSkewFactor (0.25);
    // 10010 is the plain midpoint of 20 to 20000. Under skew 0.25 the slider's own proportion for
    // it is not 0.5, yet fractionOf must still return 0.5.
    slider.setValue (10010.0);
    EXPECT_DOUBLE_EQ (Gui::FilmStrip::fractionOf (slider), 0.5);
}
} // namespace
