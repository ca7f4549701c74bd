// A large picture scaled once and then drawn, wholly or only under the clip.

#include "gui/ScaledPicture.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

// Each case expects the clip moved into the area's own origin, multiplied by the scale and widened
// to whole pixels; a clip reaching past the area's top left keeps its negative offsets instead of
// being cut to the area.
TEST (ScaledPicture, PixelsUnderTheClip)
{
    struct Case { juce::Rectangle<float> clip, area; float scale; Rect expected; };
    // Third case worked: x is (30.5 - 10) * 2 = 41, y is (20 - 10) * 2 = 20, width is 10 * 2 = 20
    // and height is 5.25 * 2 = 10.5, rounded out to 11.
    const Case cases[] {
        { { 30, 20, 10, 5 }, { 10, 10, 100, 50 }, 1.0f, { 20, 10, 10, 5 } },
        { { 30, 20, 10, 5 }, { 10, 10, 100, 50 }, 2.0f, { 40, 20, 20, 10 } },
        { { 30.5f, 20, 10, 5.25f }, { 10, 10, 100, 50 }, 2.0f, { 41, 20, 20, 11 } },
        { { 0, 0, 20, 20 }, { 10, 10, 100, 50 }, 1.0f, { -10, -10, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.clip.toString() + " at " + juce::String (c.scale));
        EXPECT_EQ (Gui::ScaledPicture::pixelsUnder (c.clip, c.area, c.scale), c.expected);
    }
}

// Seeded with 7, so every run draws the same pixels; each pixel gets a random colour with full
// alpha, so neighbours differ and a pixel taken from the wrong place or left transparent shows.
juce::Image noisyPicture()
{
    juce::Image picture (juce::Image::ARGB, 300, 200, true);
    juce::Random random (7);

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    return picture;
}

TEST (ScaledPicture, DrawnUnderAClipItGivesTheSamePixelsAsDrawnWhole)
{
    const juce::Rectangle<float> area { 10, 10, 160, 120 };
    const Rect clip { 37, 41, 50, 23 };

    for (const float scale : { 1.0f, 2.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        Gui::ScaledPicture picture (noisyPicture());
        // The target covers logical 0 to 200 at this scale, which holds the area's right edge at
        // 170 and bottom at 130; at 1.5 it is 300 pixels.
        const auto size = (int) (200.0f * scale);

        juce::Image whole (juce::Image::ARGB, size, size, true), part (juce::Image::ARGB, size, size, true);
        {
            juce::Graphics g (whole);
            g.addTransform (juce::AffineTransform::scale (scale));
            picture.draw (g, area);
        }
        {
            juce::Graphics g (part);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (clip);
            picture.draw (g, area);
        }

        // The clip in device pixels, rounded out: at 1.5 it starts at (55.5, 61.5) and spans 75 by
        // 34.5, which gives x 55, y 61, width 76 and height 35.
        const auto shown = (clip.toFloat() * scale).getSmallestIntegerContainer();
        int differing = 0, outside = 0;

        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // The part image was cleared when made, so any alpha outside the shown rectangle
                // means drawing escaped the clip.
                if (shown.contains (x, y))
                    differing += part.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
                else
                    outside += part.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
            }

        EXPECT_EQ (differing, 0);
        EXPECT_EQ (outside, 0);
    }
}
} // namespace
