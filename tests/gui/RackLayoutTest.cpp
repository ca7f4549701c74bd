// The racks' layout tables: every control stands where its row says and is
// named by a legend printed on the rack's picture, and the random-range view
// shows one range per shown control, under its legend, none over another.

#include "RackTestRig.h"

#include "gui/EffectRack.h"
#include "gui/PumperRack.h"
#include "gui/RackLayout.h"
#include "plugin/RandomizeManager.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
using Layout = Gui::RackLayout;
using Place = Layout::LegendPlace;

/** Where a legend's letters lie in rack units: its text, set in the
    editor's typeface at the legend size, centred in its box. */
juce::Rectangle<float> legendText (const Layout::Row& row)
{
    // The font is the editor's typeface at the legend height, so the measured width matches the
    // printed letters; the result keeps the legend box's centre and is the string's width by one
    // legend height.
    const auto font = juce::Font (Gui::Artwork::createTypeface()).withHeight (Layout::legendHeight);
    return Layout::legendArea (row).withSizeKeepingCentre (font.getStringWidthFloat (row.legend), Layout::legendHeight);
}

// The range-slider check comes first, so a RandomRangeSlider is never counted as a control
// whatever else it is.
bool isControl (const juce::Component& c)
{
    return dynamic_cast<const Gui::RandomRangeSlider*> (&c) == nullptr
           && (dynamic_cast<const juce::Slider*> (&c) != nullptr || dynamic_cast<const juce::Button*> (&c) != nullptr
               || dynamic_cast<const juce::ComboBox*> (&c) != nullptr);
}

class RackLayouts : public ::testing::Test
{
protected:
    // The rack area is built once per test, and only EffectRacks are kept, so any other rack in
    // the orderer takes no part in these checks.
    RackLayouts()
    {
        rig.open();

        for (const auto& rack : rig.orderer->getRacks())
            if (auto* effectRack = dynamic_cast<Gui::EffectRack*> (rack.get()))
                racks.push_back (effectRack);
    }

    // Declared before the rig, the preset home is constructed first and destroyed last, so it
    // spans the processor's whole life.
    test::ScopedPresetHome home;
    test::RackRig rig;
    std::vector<Gui::EffectRack*> racks;
};

//==============================================================================
TEST_F (RackLayouts, EveryControlStandsAtItsRowAndEveryRowIsAControl)
{
    // One EffectRack per layout table, since each rack's table is looked up by its unit.
    ASSERT_EQ (racks.size(), Layout::all().size());

    for (auto* rack : racks)
    {
        SCOPED_TRACE (rack->getRackName());
        const auto& table = Layout::of (rack->getUnit());
        juce::StringArray placed;

        for (auto* child : rack->getChildren())
        {
            if (! isControl (*child))
                continue;

            const auto name = child->getComponentID();
            SCOPED_TRACE (name);
            // A control is matched to its row by component ID equal to the row's control name; a
            // control with no row ends the whole test through the ASSERT.
            const auto row = std::find_if (table.rows.begin(), table.rows.end(), [&] (const auto& r) { return r.control == name; });
            ASSERT_TRUE (row != table.rows.end()) << "a control with no row";
            EXPECT_EQ (child->getBounds(), row->bounds);
            EXPECT_TRUE (row->legend.isNotEmpty());
            // A control on the rack can't carry a notShown row, since the loop below reads
            // notShown as absent from the rack.
            EXPECT_NE (row->place, Place::notShown);
            placed.add (name);
        }

        // A row is a control on the rack, unless it says the control is not shown.
        for (const auto& row : table.rows)
            EXPECT_EQ (placed.contains (row.control), row.place != Place::notShown) << row.control;
    }
}

// Only legends placed below or left are measured; each must lie inside the rack and its own box
// and touch no other shown control and no other measured legend of the same table.
TEST_F (RackLayouts, LegendsAreWholeInsideTheRackAndClearOfEveryOtherControlAndLegend)
{
    const auto rackArea = juce::Rectangle<float> ((float) Layout::rackWidth, (float) Layout::rackHeight);

    for (const auto& table : Layout::all())
        for (const auto& row : table.rows)
        {
            if (row.place != Place::below && row.place != Place::left)
                continue;

            SCOPED_TRACE (row.control);
            const auto text = legendText (row);
            EXPECT_TRUE (rackArea.contains (text));
            EXPECT_TRUE (Layout::legendArea (row).contains (text)) << "cut by its box";

            for (const auto& other : table.rows)
            {
                if (other.control == row.control || other.place == Place::notShown)
                    continue;

                // Controls that take turns in one place share one legend.
                if (other.bounds == row.bounds)
                    continue;

                // Controls are compared by their row bounds, not by components, so this test reads
                // the tables alone and needs no rack.
                EXPECT_FALSE (text.intersects (other.bounds.toFloat())) << "under " << other.control;
                if (other.place == Place::below || other.place == Place::left)
                {
                    EXPECT_FALSE (text.intersects (legendText (other))) << "over the legend of " << other.control;
                }
            }
        }
}

// Pixels brighter than 0.4 in a legend's box count as ink, and more than a twelfth of the box must
// be ink; e.g. a 60 by 12 box needs over 60 bright pixels.
TEST_F (RackLayouts, EveryPrintedLegendShowsOnItsRacksPicture)
{
    for (const auto& table : Layout::all())
    {
        const auto picture = Gui::Artwork::image (table.background);
        ASSERT_TRUE (picture.isValid());
        // The scale is per axis, so a picture twice the rack's size maps each rack unit to two
        // pixels.
        const auto toPicture = juce::AffineTransform::scale ((float) picture.getWidth() / (float) Layout::rackWidth,
                                                             (float) picture.getHeight() / (float) Layout::rackHeight);

        for (const auto& row : table.rows)
        {
            if (row.place != Place::below && row.place != Place::left)
                continue;

            SCOPED_TRACE (row.control);
            // getSmallestIntegerContainer rounds outward, so partly covered edge pixels join both
            // the count and the box size.
            const auto area = legendText (row).transformedBy (toPicture).getSmallestIntegerContainer();
            int ink = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    ink += picture.getPixelAt (x, y).getBrightness() > 0.4f ? 1 : 0;

            // The letters' strokes cover a fair part of their box; the bare panel is dark.
            EXPECT_GT (ink, area.getWidth() * area.getHeight() / 12);
        }
    }
}

//==============================================================================
TEST_F (RackLayouts, TheRangeViewShowsOneRangePerShownControlUnderItsLegendNoneOverAnother)
{
    // Either rate knob of the pumper: both sync states.
    for (const float synced : { 1.0f, 0.0f })
    {
        // Messages are pumped after the change so the racks can react to the new sync value before
        // their ranges are shown.
        rig.set (Config::Pumper::pumperSync.id, synced);
        test::pumpMessages (50);

        for (auto* rack : racks)
        {
            SCOPED_TRACE (rack->getRackName());
            // Turning the view off and on makes it show afresh after the sync change, whatever
            // state the previous pass left.
            rack->setRandomRangesVisible (false);
            rack->setRandomRangesVisible (true);

            std::vector<const Gui::RandomRangeSlider*> shown;
            for (auto* child : rack->getChildren())
                if (auto* range = dynamic_cast<const Gui::RandomRangeSlider*> (child); range != nullptr && range->isVisible())
                    shown.push_back (range);

            // Every effect rack must show at least one range; an empty rack ends the test.
            ASSERT_FALSE (shown.empty());

            for (auto* range : shown)
            {
                const auto* control = rack->controlRangedBy (*range);
                ASSERT_NE (control, nullptr);
                SCOPED_TRACE (control->getComponentID());
                EXPECT_TRUE (control->isVisible());
                EXPECT_TRUE (rack->getLocalBounds().contains (range->getBounds()));

                // Right under the control's legend, spanning its letters' middle.
                const auto text = legendText (Layout::row (rack->getUnit(), control->getComponentID()));
                // A range's top must lie from the text's bottom to 3 units below it, e.g. a bottom
                // at 120 allows y from 120 to 123, and the range must span the text's horizontal
                // centre.
                EXPECT_GE ((float) range->getY(), text.getBottom());
                EXPECT_LE ((float) range->getY(), text.getBottom() + 3.0f);
                EXPECT_TRUE (range->getBounds().toFloat().getHorizontalRange().contains (text.getCentreX()));

                // Each pair of shown ranges is checked both ways; an overlap names the control of
                // the other range.
                for (auto* other : shown)
                {
                    if (other == range)
                        continue;

                    EXPECT_FALSE (range->getBounds().intersects (other->getBounds()))
                        << "over the range of " << rack->controlRangedBy (*other)->getComponentID();
                }
            }
        }
    }
}
//==============================================================================
TEST_F (RackLayouts, EveryRandomisedParameterButTheFreePumperRateHasOneRangeSliderOnTheRandomisersBounds)
{
    // Collects the parameter behind every range slider; sorted, it must equal every randomised
    // target but the pumper's free rate, so a missing or extra slider makes the two lists differ.
    juce::StringArray withSlider;

    for (auto* rack : racks)
        for (auto* child : rack->getChildren())
            if (auto* range = dynamic_cast<Gui::RandomRangeSlider*> (child))
            {
                const auto* control = rack->controlRangedBy (*range);
                ASSERT_NE (control, nullptr);
                const auto& row = Layout::row (rack->getUnit(), control->getComponentID());
                SCOPED_TRACE (row.control);
                const auto* bounds = Utilities::RandomizeManager::rangeOf (row.parameter);
                ASSERT_NE (bounds, nullptr);
                withSlider.add (row.parameter);

                // The slider shows the bounds the randomiser reads.
                rig.set (bounds->low.id, 0.2f);
                rig.set (bounds->high.id, 0.7f);
                test::pumpMessages (20);
                EXPECT_NEAR (range->getMinValue(), 0.2, 1.0e-6);
                EXPECT_NEAR (range->getMaxValue(), 0.7, 1.0e-6);
            }

    // The free rate's bounds are the randomiser's alone.
    juce::StringArray randomised;
    for (const auto& group : Utilities::RandomizeManager::table())
        for (const auto& range : group.ranges)
            if (range.target.id != Config::Pumper::pumperRate.id)
                randomised.add (range.target.id);

    // Sorting both lists, case-sensitively, makes the comparison independent of rack order and
    // table order.
    withSlider.sort (false);
    randomised.sort (false);
    EXPECT_EQ (withSlider.joinIntoString (" "), randomised.joinIntoString (" "));
}
} // namespace
