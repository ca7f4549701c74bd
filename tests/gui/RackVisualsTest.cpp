// The racks' pictures and readouts, each on its own.

#include "ControlRig.h"
#include "RepaintCounter.h"
#include "presets/SampleFiles.h"

#include "gui/ChorusVisualizer.h"
#include "gui/CrusherReadouts.h"
#include "gui/DynamicDisplay.h"
#include "gui/WaveformOverview.h"
#include "gui/WowVisualizer.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ChorusView = Gui::ChorusVisualizer;
using Wow = Gui::WowVisualizer;

TEST (ChorusVisualizer, SquaresAreCentredAndSizedByTimeAndDamping)
{
    ChorusView visualizer;
    visualizer.setBounds (0, 0, 120, 40);
    const juce::Rectangle<float> centre (57.5f, 17.5f, 5.0f, 5.0f);

    struct Case { float depth, damp, phase; bool growing; float inner, outer; };
    // s = 0.2 * 120 * depth, r = 5 + s, t = (1 - damp) s, v = phase r / 10 (r - that while shrinking):
    // inner = 5 + 2 (t + v), outer = 5 + 2 (s + r - v).
    const Case cases[] {
        { 0.5f, 0.0f, 0.0f, true, 29.0f, 63.0f },     // s 12, r 17, t 12
        { 0.5f, 1.0f, 0.0f, true, 5.0f, 63.0f },      // full damping: the inner square sits on the centre
        { 0.5f, 0.0f, 5.0f, true, 46.0f, 46.0f },     // half way: v = 8.5
        { 0.5f, 0.0f, 0.0f, false, 63.0f, 29.0f },    // shrinking from the far end
        { 0.0f, 0.0f, 0.0f, true, 5.0f, 15.0f },      // no reverb time: only the 5-pixel reach
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.depth) + " " + juce::String (c.damp) + " " + juce::String (c.phase));
        ChorusView::Settings s;
        s.isActive = true;
        s.depth = c.depth;
        s.damp = c.damp;
        const auto squares = ChorusView::squaresFor (centre, 120.0f, s, { c.phase, c.growing });

        EXPECT_FLOAT_EQ (squares.inner.getWidth(), c.inner);
        EXPECT_FLOAT_EQ (squares.inner.getHeight(), c.inner);
        EXPECT_FLOAT_EQ (squares.outer.getWidth(), c.outer);
        EXPECT_EQ (squares.inner.getCentre(), juce::Point<float> (60.0f, 20.0f));
        EXPECT_EQ (squares.outer.getCentre(), juce::Point<float> (60.0f, 20.0f));
    }
}

TEST (ChorusVisualizer, BreathingMovesOnPerTickNotPerPaint)
{
    ChorusView visualizer;
    visualizer.setBounds (0, 0, 120, 40);
    ChorusView::Settings s;
    s.isActive = true;
    s.rate = 0.54f; // the default pre-delay, 540 of 0 ... 1000
    s.depth = 0.5f;

    for (int tick = 1; tick <= 18; ++tick)
        visualizer.tick (s);
    EXPECT_TRUE (visualizer.getBreath().growing);
    EXPECT_NEAR (visualizer.getBreath().phase, 18 * 0.54f, 1.0e-4f);

    // Painting, however often, leaves the animation where it is.
    for (int i = 0; i < 5; ++i)
        test::snapshotOf (visualizer);
    EXPECT_NEAR (visualizer.getBreath().phase, 18 * 0.54f, 1.0e-4f);

    visualizer.tick (s); // 10.26: turns back
    EXPECT_FALSE (visualizer.getBreath().growing);
    EXPECT_FLOAT_EQ (visualizer.getBreath().phase, 0.0f);
}

TEST (ChorusVisualizer, BypassedIsBlankAndStillAndAStillPictureIsNotRepainted)
{
    ChorusView visualizer;
    visualizer.setBounds (0, 0, 120, 40);
    auto& repaints = test::RepaintCounter::attachTo (visualizer);
    ChorusView::Settings s;
    s.rate = 0.54f;
    s.depth = 0.5f;

    visualizer.tick (s); // bypassed: a new state, but blank before and after, so nothing to repaint, and no breathing
    visualizer.tick (s);
    EXPECT_EQ (repaints.count(), 0);
    EXPECT_FLOAT_EQ (visualizer.getBreath().phase, 0.0f);

    s.isActive = true;
    s.rate = 0.0f; // pre-delay 0: the picture stands still
    visualizer.tick (s);
    repaints.reset();
    for (int i = 0; i < 10; ++i)
        visualizer.tick (s);
    EXPECT_EQ (repaints.count(), 0);
}

TEST (ChorusVisualizer, DrawsOnlyWhileActive)
{
    ChorusView visualizer;
    visualizer.setBounds (0, 0, 120, 40);
    ChorusView::Settings s;
    s.depth = 0.5f;
    visualizer.tick (s);
    EXPECT_TRUE (test::isBlank (test::snapshotOf (visualizer)));

    s.isActive = true;
    visualizer.tick (s);
    EXPECT_FALSE (test::isBlank (test::snapshotOf (visualizer)));
}

//==============================================================================
Wow::Settings wowDefaults()
{
    Wow::Settings s;
    s.isActive = true;
    s.drift = 0.06f;
    s.variance = 0.4f;
    s.rate = 0.38f;
    s.depth = 0.37f;
    return s;
}

TEST (WowVisualizer, StripOfA150By60Picture)
{
    const auto strip = Wow::stripFor (150, 60);
    EXPECT_EQ (strip.width, 140);
    EXPECT_EQ (strip.height, 50);
    EXPECT_EQ (strip.middle, 30);

    const auto empty = Wow::stripFor (4, 3);
    EXPECT_EQ (empty.width, 0);
    EXPECT_EQ (empty.height, 0);
    EXPECT_TRUE (Wow::wavePath (empty, wowDefaults(), 0.0f).getBounds().isEmpty());
}

TEST (WowVisualizer, PeakDeviationInTheMiddleFollowsDepthAndVariance)
{
    const auto strip = Wow::stripFor (150, 60);
    auto s = wowDefaults();

    // With rate 0.25 the strip holds two cycles; at phase 35/6 a crest lies
    // on the middle column, where the triangle is 1: 0.5 x 0.622 x 50 = 15.55.
    s.rate = 0.25f;
    EXPECT_NEAR (Wow::offsetAt (70, strip, s, 35.0f / 6.0f), 0.5f * (0.37f + 0.63f * 0.4f) * 50.0f, 1.0e-3f);
    EXPECT_NEAR (Wow::offsetAt (70, strip, s, 35.0f / 6.0f), 15.55f, 1.0e-3f);

    // No column swings further than the triangle allows.
    for (int i = 1; i < strip.width; ++i)
    {
        const auto triangle = i < 70 ? i / 70.0f : (140 - i) / 70.0f;
        EXPECT_LE (std::abs (Wow::offsetAt (i, strip, wowDefaults(), 3.0f)), 15.55f * triangle + 1.0e-3f) << i;
    }
}

TEST (WowVisualizer, FullDepthIgnoresVarianceAndRateSetsTheCycles)
{
    const auto strip = Wow::stripFor (150, 60);
    auto a = wowDefaults(), b = wowDefaults();
    a.depth = b.depth = 1.0f;
    a.variance = 0.0f;
    b.variance = 1.0f;

    for (int i = 1; i < strip.width; ++i)
        EXPECT_FLOAT_EQ (Wow::offsetAt (i, strip, a, 2.0f), Wow::offsetAt (i, strip, b, 2.0f)) << i;

    // 8 x 0.38 = 3.04 cycles: the wave crosses its rest line six times.
    int crossings = 0;
    for (int i = 2; i < strip.width; ++i)
        if ((Wow::offsetAt (i - 1, strip, wowDefaults(), 0.0f) < 0.0f) != (Wow::offsetAt (i, strip, wowDefaults(), 0.0f) < 0.0f))
            ++crossings;
    EXPECT_EQ (crossings, 6);

    const auto bounds = Wow::wavePath (strip, wowDefaults(), 0.0f).getBounds();
    EXPECT_FLOAT_EQ (bounds.getX(), 0.0f);
    EXPECT_FLOAT_EQ (bounds.getRight(), 144.0f); // the last column, 139, lies at x = 144
}

TEST (WowVisualizer, ScrollMovesOnPerTickNotPerPaintAndStopsWhenBypassed)
{
    Wow visualizer;
    visualizer.setBounds (0, 0, 150, 60);
    auto s = wowDefaults();
    s.drift = 0.6f;

    for (int tick = 0; tick < 16; ++tick)
        visualizer.tick (s);
    EXPECT_NEAR (visualizer.getPhase(), 9.6f, 1.0e-4f);

    for (int i = 0; i < 5; ++i)
        test::snapshotOf (visualizer);
    EXPECT_NEAR (visualizer.getPhase(), 9.6f, 1.0e-4f);

    visualizer.tick (s); // 10.2: back to the start
    EXPECT_FLOAT_EQ (visualizer.getPhase(), 0.0f);

    s.isActive = false;
    visualizer.tick (s);
    visualizer.tick (s);
    EXPECT_FLOAT_EQ (visualizer.getPhase(), 0.0f);
    EXPECT_TRUE (test::isBlank (test::snapshotOf (visualizer)));
}

TEST (WowVisualizer, AStillPictureIsNotRepainted)
{
    Wow visualizer;
    visualizer.setBounds (0, 0, 150, 60);
    auto& repaints = test::RepaintCounter::attachTo (visualizer);
    auto s = wowDefaults();
    s.drift = 0.0f;

    visualizer.tick (s);
    EXPECT_EQ (repaints.count(), 1);
    for (int i = 0; i < 10; ++i)
        visualizer.tick (s);
    EXPECT_EQ (repaints.count(), 1);

    s.depth = 0.5f; // something to show: one repaint
    visualizer.tick (s);
    EXPECT_EQ (repaints.count(), 2);
}

//==============================================================================
/** Ticks two pictures alike, one counting its repaints and one drawn, and
    checks that every pixel a tick changes lies in what that tick repainted;
    returns the share of the picture repainted, on average. */
template <typename Picture, typename NextSettings>
float repaintedShareWhenEveryChangeIsRepainted (juce::Rectangle<int> bounds, NextSettings next, int ticks)
{
    Picture counted, drawn;
    counted.setBounds (bounds);
    drawn.setBounds (bounds);
    auto& repaints = test::RepaintCounter::attachTo (counted);
    double repaintedPixels = 0.0;

    for (int i = 0; i < ticks; ++i)
    {
        const auto settings = next (i);
        const auto before = test::snapshotOf (drawn);
        repaints.reset();
        counted.tick (settings);
        drawn.tick (settings);
        const auto after = test::snapshotOf (drawn);

        juce::RectangleList<int> repainted;
        for (const auto& area : repaints.areas)
            repainted.add (area);
        repaintedPixels += (double) repainted.getBounds().getIntersection (counted.getLocalBounds()).getWidth()
                           * (double) repainted.getBounds().getIntersection (counted.getLocalBounds()).getHeight();

        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                    EXPECT_TRUE (repainted.containsPoint ({ x, y })) << "tick " << i << " at " << x << ", " << y;
    }

    return (float) (repaintedPixels / ((double) ticks * bounds.getWidth() * bounds.getHeight()));
}

TEST (RackPictures, ATickRepaintsWhereThePictureChangedAndLittleElse)
{
    // The reverb's squares: breathing, a change of width and time, bypass and back.
    const auto chorusShare = repaintedShareWhenEveryChangeIsRepainted<ChorusView> ({ 0, 0, 120, 40 }, [] (int i) {
        ChorusView::Settings s;
        s.isActive = i % 40 < 35;
        s.rate = 0.54f;
        s.depth = i < 60 ? 0.2f : 0.6f;
        s.width = i < 30 ? 0.1f : 0.9f;
        return s;
    }, 100);

    // The wow's wave: scrolling, a change of depth, bypass and back.
    const auto wowShare = repaintedShareWhenEveryChangeIsRepainted<Wow> ({ 0, 0, 150, 60 }, [] (int i) {
        auto s = wowDefaults();
        s.isActive = i % 40 < 35;
        s.depth = i < 50 ? 0.1f : 0.37f;
        s.variance = i < 50 ? 0.0f : 0.4f;
        return s;
    }, 100);

    // Small pictures repaint a small part of their box.
    EXPECT_LT (chorusShare, 0.8f);
    EXPECT_LT (wowShare, 0.8f);
}

//==============================================================================
TEST (DynamicDisplay, AFullLevelLiesATenthOfTheHeightBelowTheTopNewestAtTheRight)
{
    SingleFifo fifo; // starts full of 1.0
    Gui::DynamicDisplay display (fifo);
    display.setBounds (0, 0, 149, 40);
    display.timerCallback();

    // Each point sums 644 samples and divides by 96000 / 149 = 644.3.
    const auto flat = 644.0f / (96000.0f / 149.0f);
    ASSERT_EQ (display.getPoints().size(), 149u);
    for (auto p : display.getPoints())
        EXPECT_NEAR (p, flat, 1.0e-4f);

    juce::Path line;
    Gui::DynamicDisplay::buildLine (line, display.getPoints(), 40.0f);
    const auto bounds = line.getBounds();
    EXPECT_NEAR (bounds.getY(), (1.1f - flat) * 40.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getY(), 4.0f, 0.02f);
    EXPECT_NEAR (bounds.getBottom(), bounds.getY(), 1.0e-3f);
    EXPECT_FLOAT_EQ (bounds.getX(), 0.0f);
    EXPECT_FLOAT_EQ (bounds.getRight(), 149.0f);

    // Point 0 is the newest and sits at the right edge; older points go left.
    const std::vector<float> points { 1.0f, 0.5f, 0.1f };
    Gui::DynamicDisplay::buildLine (line, points, 40.0f);
    juce::Path::Iterator it (line);
    std::vector<juce::Point<float>> vertices;
    while (it.next())
        vertices.push_back ({ it.x1, it.y1 });
    const std::vector<juce::Point<float>> expected { { 0.0f, 40.0f }, { 1.0f, 40.0f }, { 2.0f, 24.0f }, { 3.0f, 4.0f } };
    ASSERT_EQ (vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FLOAT_EQ (vertices[i].x, expected[i].x) << i;
        EXPECT_NEAR (vertices[i].y, expected[i].y, 1.0e-4f) << i;
    }
}

TEST (DynamicDisplay, AnyWidthPaintsInsideItsPoints)
{
    // Narrower than 149 pixels the line must not read past its points (the
    // sanitizer build catches a read out of range).
    SingleFifo fifo;
    for (int i = 0; i < 5000; ++i)
        fifo.push ((float) (i % 100) / 100.0f);

    for (int width : { 0, 1, 2, 40, 148, 149, 300 })
    {
        SCOPED_TRACE (width);
        Gui::DynamicDisplay display (fifo);
        display.setBounds (0, 0, width, 40);
        display.timerCallback();
        EXPECT_EQ (display.getPoints().size(), (size_t) width);
        if (width > 0)
        {
            EXPECT_EQ (test::snapshotOf (display).getWidth(), width);
        }
    }
}

TEST (DynamicDisplay, RepaintsOnlyWhenThePointsChange)
{
    SingleFifo fifo;
    Gui::DynamicDisplay display (fifo);
    display.setBounds (0, 0, 149, 40);
    auto& repaints = test::RepaintCounter::attachTo (display);

    display.timerCallback(); // zeros to the ring's 1.0: a change
    repaints.reset();
    for (int i = 0; i < 5; ++i)
        display.timerCallback(); // a ring nobody writes reads the same
    EXPECT_EQ (repaints.count(), 0);

    for (int i = 0; i < 20000; ++i)
        fifo.push (0.3f);
    for (int i = 0; i < 100; ++i)
        display.timerCallback(); // the read position walks into the new values
    EXPECT_GT (repaints.count(), 0);
}

//==============================================================================
TEST (CrusherReadouts, TextsOfBitDepthAndSampleRate)
{
    // The values as the controls hold them: the parameters are single precision.
    struct Case { float bits; float fraction; const char* bitText; const char* rateText; };
    const Case cases[] {
        { 18.0f, 0.5f, "18", "22050" },
        { 4.0f, 0.01f, "4", "441" },
        { 24.0f, 1.0f, "24", "44100" },
        { 12.0f, 0.0f, "12", "0" },
        { 8.0f, 0.33f, "8", "14553" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Gui::CrusherReadouts::bitDepthText ((double) c.bits), c.bitText);
        EXPECT_EQ (Gui::CrusherReadouts::sampleRateText ((double) c.fraction), c.rateText);
    }
}

TEST (CrusherReadouts, RepaintsItselfOnlyWhenATextChanges)
{
    Gui::CrusherReadouts readouts;
    readouts.setBounds (0, 0, Gui::CrusherReadouts::rackWidth, Gui::CrusherReadouts::rackHeight);
    auto& repaints = test::RepaintCounter::attachTo (readouts);

    readouts.setValues (18.0, 0.5);
    readouts.setValues (18.0, 0.5);
    readouts.setValues (18.0, 0.50000001); // same hertz
    EXPECT_EQ (repaints.count(), 1);
    EXPECT_EQ (readouts.textsShown(), juce::StringArray ({ "18", "22050" }));

    readouts.setValues (17.0, 0.5);
    EXPECT_EQ (repaints.count(), 2);
}

//==============================================================================
TEST (WaveformOverview, ShowsTheFileAndRepaintsOnlyItself)
{
    test::ScopedFolder samples;
    const auto file = samples.folder.getChildFile ("tone.wav");
    test::writeAudio (file, 1, 44100.0, 44100, test::sineFill (100.0, 44100.0));

    juce::Component rack;
    rack.setBounds (0, 0, 210, 400);
    Gui::WaveformOverview overview;
    overview.setBounds (34, 57, 140, 25);
    rack.addAndMakeVisible (overview);
    auto& repaints = test::RepaintCounter::attachTo (rack);

    overview.setSource (file);
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return overview.getThumbnail().isFullyLoaded(); }));
    EXPECT_NEAR (overview.getThumbnail().getTotalLength(), 1.0, 1.0e-6);
    test::pumpMessagesBriefly(); // the thumbnail's last change message may still be on its way
    ASSERT_GT (repaints.count(), 0);
    for (const auto& area : repaints.areas)
        EXPECT_TRUE (overview.getBounds().contains (area)) << area.toString();

    // Once loaded, nothing more to show: no more repaints.
    repaints.reset();
    test::pumpMessagesBriefly();
    EXPECT_EQ (repaints.count(), 0);

    overview.clear();
    EXPECT_EQ (overview.getThumbnail().getTotalLength(), 0.0);
}
} // namespace
