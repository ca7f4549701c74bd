// The embedded art: every picture has the size and frame layout its control
// cuts it by, and the vector art and the typeface load.

#include "gui/Artwork.h"
#include "gui/ImageToggleButton.h"
#include "gui/TriggerButton.h"

#include <gtest/gtest.h>

namespace
{
using Gui::Artwork;

bool isPicture (const Artwork::Entry& e)
{
    return e.kind != Artwork::Kind::vector && e.kind != Artwork::Kind::font;
}

TEST (Artwork, EveryPictureDecodesToItsSize)
{
    for (const auto& e : Artwork::all())
    {
        if (! isPicture (e))
            continue;

        SCOPED_TRACE (e.fileName);
        const auto image = Artwork::image (e.role);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), e.width);
        EXPECT_EQ (image.getHeight(), e.height);
        // Alpha is required because the strip test below counts a pixel as drawn only when its
        // alpha is above zero.
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (Artwork, TableIsInRoleOrderWithDistinctFiles)
{
    // A file name that is already in the set makes insert return false in its second member, so
    // any repeated file fails at that entry.
    std::set<juce::String> names;

    for (size_t i = 0; i < Artwork::all().size(); ++i)
    {
        const auto& e = Artwork::all()[i];
        // The i-th entry must carry role i, so a role that is skipped, duplicated or out of order
        // makes this check fail from that point on.
        EXPECT_EQ ((size_t) e.role, i) << e.fileName;
        EXPECT_TRUE (names.insert (e.fileName).second) << e.fileName;
    }
}

TEST (Artwork, StripsDivideIntoWholeFrames)
{
    // Only the two spare strips, which no control shows, have the uneven
    // heights of the knob types that use them (6300 / 64 and 8256 / 60).
    const std::set<Artwork::Role> uneven { Artwork::Role::spareKnobNarrow, Artwork::Role::spareKnobOdd };

    for (const auto& e : Artwork::all())
    {
        if (e.kind != Artwork::Kind::filmStrip)
            continue;

        SCOPED_TRACE (e.fileName);
        ASSERT_GT (e.numFrames, 1);
        EXPECT_NE (e.rule, Gui::FilmStrip::Rule::none);
        // A strip's height must leave a remainder after dividing by its frame count exactly when
        // its role is one of the two spares; for example, 6300 % 64 = 28 and 8256 % 60 = 36, while
        // every other strip must divide evenly.
        EXPECT_EQ (e.height % e.numFrames != 0, uneven.count (e.role) == 1);
    }
}

TEST (Artwork, FrameSizesOfTheStripsInUse)
{
    struct Case { Artwork::Role role; int frames; int frameWidth; int frameHeight; };
    const Case cases[] {
        { Artwork::Role::outputMeter, 38, 128, 29 },
        { Artwork::Role::editorKnob, 60, 64, 64 },
        { Artwork::Role::editorLowPassKnob, 60, 64, 64 },
        { Artwork::Role::editorCentreKnob, 130, 64, 64 },
        { Artwork::Role::rackMixKnob, 60, 142, 142 },
        { Artwork::Role::rackKnob, 64, 110, 127 },
        { Artwork::Role::smallKnob, 64, 72, 70 },
        { Artwork::Role::shaperKnob, 64, 138, 112 },
        { Artwork::Role::horizontalSlider, 64, 162, 54 },
        { Artwork::Role::verticalSlider, 64, 69, 214 },
    };

    for (const auto& c : cases)
    {
        const auto& e = Artwork::entry (c.role);
        SCOPED_TRACE (e.fileName);
        EXPECT_EQ (e.numFrames, c.frames);
        // Only the last frame is compared: it must start at x = 0 and end flush with the image's
        // bottom edge, so for outputMeter it is the final 29 rows, 128 pixels wide.
        const auto last = Gui::FilmStrip::frameArea (e.width, e.height, e.numFrames, e.numFrames - 1);
        EXPECT_EQ (last, juce::Rectangle<int> (0, e.height - c.frameHeight, c.frameWidth, c.frameHeight));
    }
}

TEST (Artwork, EveryFrameOfAStripIsDrawn)
{
    // A frame left empty would make a knob vanish at some value.
    for (const auto& e : Artwork::all())
    {
        if (e.kind != Artwork::Kind::filmStrip)
            continue;

        SCOPED_TRACE (e.fileName);
        const auto image = Artwork::image (e.role);

        for (int f = 0; f < e.numFrames; ++f)
        {
            const auto area = Gui::FilmStrip::frameArea (e.width, e.height, e.numFrames, f);
            bool anyInk = false;

            // Every second row and column is sampled, and the search stops at the first pixel with
            // non-zero alpha; x starts from 0 because frames lie against the left edge.
            for (int y = area.getY(); y < area.getBottom() && ! anyInk; y += 2)
                for (int x = 0; x < area.getWidth() && ! anyInk; x += 2)
                    anyInk = image.getPixelAt (x, y).getAlpha() > 0;

            EXPECT_TRUE (anyInk) << "frame " << f;
        }
    }
}

TEST (Artwork, ButtonStatesLieOnTheirPictures)
{
    // Every state rectangle must overlap its picture, and two-state pictures
    // must be drawn where each state is cut.
    auto check = [] (Artwork::Role role, juce::Rectangle<int> a, juce::Rectangle<int> b)
    {
        const auto image = Artwork::image (role);
        SCOPED_TRACE (Artwork::entry (role).fileName);

        for (auto r : { a, b })
        {
            // Only the part of each state rectangle that falls inside the image is tested. If that
            // part is empty, the ASSERT returns from the lambda only, so the remaining layouts are
            // still checked.
            const auto inside = r.getIntersection (image.getBounds());
            ASSERT_FALSE (inside.isEmpty());
            // The centre pixel of the clipped part must have some ink.
            EXPECT_GT (image.getClippedImage (inside).getPixelAt (inside.getWidth() / 2, inside.getHeight() / 2).getAlpha(), 0);
        }
    };

    // Each Type value from 0 through info is tried in turn, and types whose layoutFor result tests
    // false have no picture and are skipped.
    for (int t = 0; t <= Gui::ImageToggleButton::info; ++t)
        if (auto l = Gui::ImageToggleButton::layoutFor ((Gui::ImageToggleButton::Type) t))
            check (l->role, l->normal, l->lit);

    for (int t = 0; t <= Gui::TriggerButton::spare; ++t)
        if (auto l = Gui::TriggerButton::layoutFor ((Gui::TriggerButton::Type) t))
            check (l->role, l->normal, l->lit);
}

TEST (Artwork, SamePictureTwiceIsOneCachedImage)
{
    const auto a = Artwork::image (Artwork::Role::outputMeter);
    const auto b = Artwork::image (Artwork::Role::outputMeter);
    // Both results pointing to the same pixel data shows the second call reused the first decoded
    // image rather than decoding it again.
    EXPECT_EQ (a.getPixelData(), b.getPixelData());
}

TEST (Artwork, PresetBrowserArtHasItsViewBox)
{
    const auto drawable = Artwork::drawable (Artwork::Role::presetBrowserArt);
    ASSERT_NE (drawable, nullptr);
    const auto bounds = drawable->getDrawableBounds();
    // The drawable's bounds must come within 8 units of 647 by 345 in each dimension.
    EXPECT_NEAR (bounds.getWidth(), 647.0f, 8.0f);
    EXPECT_NEAR (bounds.getHeight(), 345.0f, 8.0f);
}

TEST (Artwork, TypefaceLoads)
{
    const auto typeface = Artwork::createTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "DejaVu Sans");
    // A positive width shows the typeface renders glyphs for a real string, not just that a
    // typeface object with the right name exists.
    EXPECT_GT (juce::Font (typeface).getStringWidthFloat ("Ferrawn"), 0.0f);
}
} // namespace
