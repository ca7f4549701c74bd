#include "RackLayout.h"

namespace Gui
{
namespace
{
using Place = RackLayout::LegendPlace;
using Row = RackLayout::Row;
using Unit = Config::ProcessorIdentifier;

// The legend's box, one line of type high; a printed legend sits this far from its control.
constexpr float legendBoxHeight = 8.0f;
constexpr float legendGap = 1.0f;
constexpr float belowBoxMinWidth = 80.0f;
constexpr float leftBoxWidth = 56.0f;

// A random-range slider: as wide as its control within these limits, and one thumb high.
constexpr int rangeMinWidth = 40, rangeMaxWidth = 56, rangeHeight = 16;
constexpr int rangeMargin = 3;

/** The controls every unit's rack has, at the same place in each. */
std::vector<Row> sharedRows (bool withBand)
{
    std::vector<Row> rows {
        { "bypassButton", { 17, 22, 22, 20 }, "ON" },
        { "randomRangeToggle", { 170, 20, 22, 22 }, "RANGES" },
        { "randomizeSpeedSlider", { 16, 262, 40, 113 }, "RANDOM" },
        { "mixKnob", { 63, 265, 83, 83 }, "MIX" },
    };

    if (withBand)
        rows.push_back ({ "bandSlider", { 158, 261, 29, 95 }, "BAND" });

    return rows;
}

RackLayout::Table table (Unit unit, Artwork::Role background, bool withBand, std::vector<Row> own)
{
    auto rows = sharedRows (withBand);
    rows.insert (rows.end(), own.begin(), own.end());
    return { unit, background, std::move (rows) };
}

std::vector<RackLayout::Table> buildTables()
{
    return {
        table (Unit::SamplePlayer, Artwork::Role::samplerRack, true, {
            { "sampleBox", { 22, 87, 110, 25 }, "SAMPLE" },
            { "previousSampleButton", { 136, 84, 33, 37 }, "PREV" },
            { "nextSampleButton", { 158, 84, 33, 37 }, "NEXT" },
            { "thresholdSlider", { 61, 131, 90, 30 }, "THRESHOLD", Place::left },
            { "attackKnob", { 19, 167, 55, 63 }, "ATTACK" },
            // Bound but not shown: its place lies under the attack and sustain knobs.
            { "decayKnob", { 56, 167, 55, 63 }, "DECAY", Place::notShown },
            { "sustainKnob", { 78, 167, 55, 63 }, "SUSTAIN" },
            { "releaseKnob", { 135, 167, 55, 63 }, "RELEASE" },
        }),
        table (Unit::BitCrusher, Artwork::Role::bitCrusherRack, true, {
            { "bitDepthKnob", { 14, 110, 50, 50 }, "BITS" },
            { "sampleRateSlider", { 95, 124, 90, 30 }, "RATE" },
            { "driveKnob", { 60, 178, 70, 58 }, "DRIVE" },
            { "tapeSwitchA", { 134, 193, 33, 30 }, "TAPE", Place::onPicture },
            { "tapeSwitchB", { 163, 193, 33, 30 }, "XFMR", Place::onPicture },
        }),
        table (Unit::Chorus, Artwork::Role::reverbRack, true, {
            { "preDelayKnob", { 48, 110, 50, 50 }, "PRE-DELAY" },
            { "reverbTimeSlider", { 99, 128, 90, 30 }, "TIME" },
            { "dampingKnob", { 33, 186, 48, 48 }, "DAMP" },
            { "widthKnob", { 121, 186, 48, 48 }, "WIDTH" },
        }),
        table (Unit::Pumper, Artwork::Role::pumperRack, true, {
            // One rate knob shows at a time, as the sync switch says: both stand in one place.
            { "freeRateKnob", { 22, 119, 40, 40 }, "RATE" },
            { "syncedRateKnob", { 22, 119, 40, 40 }, "RATE" },
            { "syncSwitch", { 22, 171, 40, 23 }, "SYNC", Place::onPicture },
            { "depthKnob", { 65, 129, 36, 40 }, "DEPTH" },
            { "attackBiasKnob", { 107, 129, 36, 40 }, "ATK BIAS" },
            { "releaseBiasKnob", { 150, 129, 36, 40 }, "REL BIAS" },
            { "attackAngleSlider", { 17, 201, 83, 23 }, "ATTACK" },
            { "releaseAngleSlider", { 108, 201, 83, 23 }, "RELEASE" },
        }),
        table (Unit::Wow, Artwork::Role::wowRack, false, {
            { "driftKnob", { 23, 127, 36, 40 }, "DRIFT" },
            { "varianceKnob", { 65, 127, 36, 40 }, "VARIANCE" },
            { "wowRateKnob", { 23, 196, 36, 40 }, "RATE" },
            { "wowDepthKnob", { 65, 196, 36, 40 }, "DEPTH" },
            { "flutterRateSlider", { 106, 127, 87, 30 }, "FLUTTER RATE" },
            { "flutterDepthSlider", { 106, 190, 87, 30 }, "FLUTTER DEPTH" },
        }),
    };
}
} // namespace

const std::vector<RackLayout::Table>& RackLayout::all()
{
    static const auto tables = buildTables();
    return tables;
}

const RackLayout::Table& RackLayout::of (Config::ProcessorIdentifier unit)
{
    for (const auto& t : all())
        if (t.unit == unit)
            return t;

    jassertfalse;
    return all().front();
}

const RackLayout::Row& RackLayout::row (Config::ProcessorIdentifier unit, const juce::String& control)
{
    for (const auto& r : of (unit).rows)
        if (r.control == control)
            return r;

    jassertfalse;
    static const Row none;
    return none;
}

juce::Rectangle<float> RackLayout::legendArea (const Row& r)
{
    const auto control = r.bounds.toFloat();

    switch (r.place)
    {
        case LegendPlace::below:
        {
            const auto width = juce::jmax (control.getWidth(), belowBoxMinWidth);
            return { control.getCentreX() - width * 0.5f, control.getBottom() + legendGap, width, legendBoxHeight };
        }
        case LegendPlace::left:
            return { control.getX() - legendGap - leftBoxWidth, control.getCentreY() - legendBoxHeight * 0.5f,
                     leftBoxWidth, legendBoxHeight };
        case LegendPlace::onPicture:
        case LegendPlace::notShown:
            break;
    }

    return {};
}

juce::Rectangle<int> RackLayout::rangeArea (const Row& r)
{
    const auto legend = legendArea (r);
    const auto under = legend.isEmpty() ? r.bounds.toFloat() : legend;
    const auto width = juce::jlimit (rangeMinWidth, rangeMaxWidth, r.bounds.getWidth() + 4);
    const auto left = juce::roundToInt (under.getCentreX() - (float) width * 0.5f);

    return { juce::jlimit (rangeMargin, rackWidth - rangeMargin - width, left), (int) std::ceil (under.getBottom()),
             width, rangeHeight };
}
} // namespace Gui
