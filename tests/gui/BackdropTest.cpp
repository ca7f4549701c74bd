// Animated pictures that stand on their parent's picture: what lies behind
// them paints nothing when they repaint, and they look as before.

#include "ControlRig.h"

#include "gui/Backdrop.h"
#include "gui/ChorusVisualizer.h"
#include "gui/EditorSettings.h"
#include "gui/PluginEditor.h"
#include "gui/WowVisualizer.h"
#include "plugin/PluginProcessor.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
/** A parent with a picture of its own, counting the paints JUCE asks of it. */
struct Picture final : juce::Component
{
    // Counts only the paints JUCE asks for itself. The gradient runs corner to corner, so a
    // backdrop drawn at the wrong offset would give different pixels.
    void paint (juce::Graphics& g) override
    {
        // Line sets forAChild around its own backdrop request, so those paints are not counted.
        if (! forAChild)
            ++paints;

        g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0.0f, 0.0f,
                                                 juce::Colours::darkblue, (float) getWidth(), (float) getHeight(), false));
        g.fillAll();
    }

    int paints = 0;
    // True only while a child's paintParentBehind is running.
    bool forAChild = false;
};

/** A child drawing a line over whatever lies behind it. */
struct Line final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        auto* picture = dynamic_cast<Picture*> (getParentComponent());
        if (picture != nullptr)
            picture->forAChild = true;

        // Done with the flag set, so a parent paint made for this backdrop is not counted as one
        // JUCE asked for.
        Gui::Backdrop::paintParentBehind (*this, g);

        if (picture != nullptr)
            picture->forAChild = false;

        g.setColour (juce::Colours::white);
        g.drawLine (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 3.0f);
    }
};

TEST (Backdrop, AnOpaqueChildLooksTheSameAndNothingBehindItPaints)
{
    Picture parent;
    Line child;
    parent.setBounds (0, 0, 120, 80);
    child.setBounds (30, 20, 50, 30);
    parent.addAndMakeVisible (child);

    // The area is exactly the child's bounds, so an opaque child leaves JUCE no part of the parent
    // to paint there.
    const auto look = [&] { return parent.createComponentSnapshot (child.getBounds(), true, 1.0f); };
    const auto seeThrough = look();
    // Not yet opaque, so JUCE paints the parent once before the child.
    ASSERT_EQ (parent.paints, 1);

    child.setOpaque (true);
    parent.paints = 0;
    const auto standing = look();

    EXPECT_EQ (parent.paints, 0);
    // The backdrop the child draws for itself must reproduce the parent's gradient at the child's
    // offset of (30, 20).
    EXPECT_TRUE (test::samePixels (seeThrough, standing));
}

TEST (Backdrop, AChildThatIsNotOpaqueOrHasNoParentPaintsNoBackdrop)
{
    Line alone;
    alone.setOpaque (true);
    alone.setBounds (0, 0, 20, 20);
    // The image starts fully transparent, so any pixel with alpha shows that something was drawn.
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    Gui::Backdrop::paintParentBehind (alone, g);
    EXPECT_EQ (image.getPixelAt (15, 2).getAlpha(), 0);

    Picture parent;
    Line child;
    parent.setBounds (0, 0, 40, 40);
    child.setBounds (0, 0, 20, 20);
    parent.addAndMakeVisible (child);
    // The child is not opaque, so no backdrop is drawn. Called directly, with forAChild false, any
    // parent paint would have been counted.
    Gui::Backdrop::paintParentBehind (child, g);
    EXPECT_EQ (parent.paints, 0);
}

/** An editor-like top component whose content is scaled. */
struct ScaledContent
{
    // A pixel of opaque lands in the top at 10 + scale × (20 + its x in holder), and the same for
    // y. At scale 2, x = 10 gives 70.
    ScaledContent (float scale)
    {
        top.setBounds (0, 0, 400, 300);
        top.addAndMakeVisible (content);
        content.setBounds (0, 0, 150, 100);
        content.setTransform (juce::AffineTransform::scale (scale).translated (10.0f, 10.0f));
        content.addAndMakeVisible (holder);
        holder.setBounds (20, 20, 100, 60);
        holder.addAndMakeVisible (opaque);
        opaque.setOpaque (true);
    }

    /** Whether the clip of a graphics that covers the whole top, after the
        exclusion, still holds the pixel. */
    bool paints (juce::Point<int> pixel)
    {
        // The image is as large as the top, so the clip starts out holding every pixel.
        juce::Image image (juce::Image::ARGB, top.getWidth(), top.getHeight(), true);
        juce::Graphics g (image);
        Gui::Backdrop::excludeOpaqueTransformedChildren (top, g);
        // A 1 by 1 rectangle tests a single pixel.
        return g.clipRegionIntersects ({ pixel.x, pixel.y, 1, 1 });
    }

    // The chain is top, then content (scaled and moved), then holder, then opaque.
    juce::Component top, content, holder;
    Line opaque;
};

TEST (Backdrop, TheTopLeavesOutWholePixelsThatOpaqueScaledContentCovers)
{
    ScaledContent twice (2.0f);
    twice.opaque.setBounds (10, 10, 30, 20); // at (70, 70) to (130, 110) in the top

    // The first and last covered pixels are left out. The pixels just left of and just right of
    // the cover remain.
    EXPECT_FALSE (twice.paints ({ 70, 70 }));
    EXPECT_FALSE (twice.paints ({ 129, 109 }));
    EXPECT_TRUE (twice.paints ({ 69, 70 }));
    EXPECT_TRUE (twice.paints ({ 130, 100 }));

    twice.opaque.setOpaque (false);
    EXPECT_TRUE (twice.paints ({ 100, 90 }));
    // Opaque again, so the next check tests visibility alone.
    twice.opaque.setOpaque (true);

    twice.opaque.setVisible (false);
    EXPECT_TRUE (twice.paints ({ 100, 90 }));
}

TEST (Backdrop, PartlyCoveredPixelsAndWhatTheParentCutsOffStillPaint)
{
    ScaledContent oneAndAHalf (1.5f);
    oneAndAHalf.opaque.setBounds (10, 10, 30, 21); // at (55, 55) to (100, 86.5) in the top

    // Pixel (99, 85) spans 85 to 86, inside the bottom edge at 86.5. Pixel (99, 86) is only half
    // covered, so it keeps painting.
    EXPECT_FALSE (oneAndAHalf.paints ({ 99, 85 }));
    EXPECT_TRUE (oneAndAHalf.paints ({ 99, 86 }));

    ScaledContent twice (2.0f);
    twice.opaque.setBounds (90, 10, 30, 20); // reaches past its parent, which ends at 120
    // Holder ends at content x 120, which is top x 10 + 2 × 120 = 250. The covered part runs from
    // 230 to 250, and 260 is cut off.
    EXPECT_FALSE (twice.paints ({ 240, 70 }));
    EXPECT_TRUE (twice.paints ({ 260, 70 }));
}

//==============================================================================
/** The editor's animated rack pictures, found anywhere below it. */
std::vector<juce::Component*> animatedPictures (juce::Component& parent)
{
    // Depth first: each picture comes before its descendants, and the search goes on below found
    // pictures too.
    std::vector<juce::Component*> found;

    for (auto* c : parent.getChildren())
    {
        if (dynamic_cast<Gui::ChorusVisualizer*> (c) != nullptr || dynamic_cast<Gui::WowVisualizer*> (c) != nullptr)
            found.push_back (c);

        const auto below = animatedPictures (*c);
        found.insert (found.end(), below.begin(), below.end());
    }

    return found;
}

class EditorBackdrop : public ::testing::Test
{
protected:
    // Members are built in declaration order, and this order is needed: settingsFile uses home,
    // and editor uses processor and settingsFile.
    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    juce::File settingsFile = home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings");
    VentriskEditor editor { processor, std::make_unique<EditorSettings> (settingsFile) };
};

TEST_F (EditorBackdrop, TheRackPicturesAreOpaqueWhereTheAnimationsStand)
{
    const auto pictures = animatedPictures (editor);
    ASSERT_EQ (pictures.size(), 2u);

    for (auto* picture : pictures)
    {
        ASSERT_TRUE (picture->isOpaque());
        auto* rack = picture->getParentComponent();
        // The snapshot is not clipped to the rack and is taken at twice the size. It includes the
        // picture itself, so every pixel must be fully opaque where the animation stands.
        const auto behind = rack->createComponentSnapshot (picture->getBounds(), false, 2.0f);

        for (int y = 0; y < behind.getHeight(); ++y)
            for (int x = 0; x < behind.getWidth(); ++x)
                ASSERT_EQ (behind.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
    }
}

TEST_F (EditorBackdrop, AFrameOfTheAnimationsLeavesTheScaledEditorNothingToPaint)
{
    // Twice the 1066 by 528 size, so the pictures stand under a scaled transform.
    editor.setSize (2 * 1066, 2 * 528);

    for (auto* picture : animatedPictures (editor))
    {
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (image);
        // The clip holds only this picture's area in editor coordinates, as a frame that repaints
        // just the animation would give.
        g.reduceClipRegion (editor.getLocalArea (picture, picture->getLocalBounds()));
        EXPECT_TRUE (Gui::Backdrop::excludeOpaqueTransformedChildren (editor, g));
    }
}
} // namespace
