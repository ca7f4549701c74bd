/*
 * Builds every rack's control table once and answers lookups and placements against it.
 * buildTables makes each unit's table through table(), which puts the rows from sharedRows first
 * and appends the unit's own rows. all() keeps the result in a function-local static, so later
 * calls share one vector. of and row search it in order; an unknown unit or name asserts and falls
 * back to the first table or an empty row. legendArea and rangeArea turn a row's bounds into the
 * legend box and the random-range slider box under it, in rack units.
 */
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
// The gap between a control and its legend box, used for both the below and the left placement.
constexpr float legendGap = 1.0f;
// A below legend is at least this wide, so a narrow control still gets room for its name: the
// 29-wide band slider gets an 80-wide box.
constexpr float belowBoxMinWidth = 80.0f;
// A left legend has this fixed width whatever the control's size.
constexpr float leftBoxWidth = 56.0f;

// A random-range slider: as wide as its control within these limits, and one thumb high.
constexpr int rangeMinWidth = 40, rangeMaxWidth = 56, rangeHeight = 16;
// The range slider keeps at least this distance from the rack's left and right edges.
constexpr int rangeMargin = 3;

using Kind = RackLayout::Kind;
using Ranging = RackLayout::Ranging;

// The band slider's two-thumb travel, in Hz.
const juce::Range<double> bandTravel { 20.0, 20000.0 };

// The angle sliders' travel; the start parameters reach lower (0.01),
// and a start below 0.1 shows at the travel's end without being written.
const juce::Range<double> angleTravel { 0.1, 1.0 };

/** The parameters and texts that tell one unit's shared controls apart. */
struct Shared
{
    // References into the unit's parameter definitions; a Shared must not outlive them.
    const Config::Switch& bypass;
    const Config::Float& speed;
    // -1 keeps the control's own decimals; it is passed unchanged to the speed row.
    int speedDecimals;
    const Config::Float& mix;
    // As speedDecimals, for the mix row.
    int mixDecimals;
    const char* mixHelpText;
    const Config::Float* bandLow = nullptr;   // null: the unit works on no band
    const Config::Float* bandHigh = nullptr;
};

/** The controls every unit's rack has, at the same place in each. */
std::vector<Row> sharedRows (const Shared& unit)
{
    // These four rows come first in every table, in this order, whatever the unit adds after them.
    std::vector<Row> rows {
        { "bypassButton", Kind::bypassSwitch, unit.bypass.id, {}, { 17, 22, 22, 20 }, -1, Ranging::none, "ON" },
        { "randomRangeToggle", Kind::rangeToggle, {}, {}, { 170, 20, 22, 22 }, -1, Ranging::none, "RANGES" },
        { "randomizeSpeedSlider", Kind::speedFader, unit.speed.id, "Randomness Generator \n: increase Speed and Range",
          { 16, 262, 40, 113 }, unit.speedDecimals, Ranging::none, "RANDOM" },
        { "mixKnob", Kind::mixKnob, unit.mix.id, unit.mixHelpText, { 63, 265, 83, 83 }, unit.mixDecimals, Ranging::anchored, "MIX" },
    };

    // Only bandLow is tested, so a unit giving bandLow must give bandHigh too; bandHigh is
    // dereferenced here unchecked.
    if (unit.bandLow != nullptr)
        rows.push_back ({ "bandSlider", Kind::bandSlider, unit.bandLow->id, "Band Filter \n Upper Tab: High Cut \n  Lower Tab: Low Cut ",
                          { 158, 261, 29, 95 }, 0, Ranging::none, "BAND", Place::below, unit.bandHigh->id, bandTravel });

    return rows;
}

// The unit's own rows are appended after the shared ones. Because row() returns the first match, a
// shared control name wins over an own row of the same name.
RackLayout::Table table (Unit unit, Artwork::Role background, const Shared& shared, std::vector<Row> own)
{
    auto rows = sharedRows (shared);
    rows.insert (rows.end(), own.begin(), own.end());
    return { unit, background, std::move (rows) };
}

// One table per unit; this order is the order all() hands out.
std::vector<RackLayout::Table> buildTables()
{
    namespace Player = Config::SamplePlayer;
    namespace Crusher = Config::BitCrusher;
    namespace Shaper = Config::WaveShaper;
    namespace Reverb = Config::Chorus;
    namespace Pump = Config::Pumper;
    namespace Tape = Config::Wow;
    constexpr auto none = Ranging::none, slider = Ranging::slider, anchored = Ranging::anchored;

    // The Wow entry passes no band pointers, so its rack gets no band slider.
    return {
        table (Unit::SamplePlayer, Artwork::Role::samplerRack,
               { Player::bypass, Player::randomizeSpeed, -1, Player::mix, -1, "Mix in the \nTexture Effect \nto the signal chain",
                 &Player::sampleLC, &Player::sampleHC },
               {
                   { "sampleBox", Kind::rackOwn, {}, {}, { 22, 87, 110, 25 }, -1, none, "SAMPLE" },
                   { "previousSampleButton", Kind::rackOwn, {}, {}, { 136, 84, 33, 37 }, -1, none, "PREV" },
                   { "nextSampleButton", Kind::rackOwn, {}, {}, { 158, 84, 33, 37 }, -1, none, "NEXT" },
                   { "thresholdSlider", Kind::fader, Player::threshold.id, "Threhold Control for \n the Sample Envelope",
                     { 61, 131, 90, 30 }, -1, anchored, "THRESHOLD", Place::left },
                   { "attackKnob", Kind::knob, Player::attack.id, "Attack :  \nEnvelope", { 19, 167, 55, 63 }, -1, anchored, "ATTACK" },
                   // Bound but not shown: its place lies under the attack and sustain knobs.
                   { "decayKnob", Kind::knob, Player::decay.id, {}, { 56, 167, 55, 63 }, -1, anchored, "DECAY", Place::notShown },
                   { "sustainKnob", Kind::knob, Player::sustain.id, "Sustain:  \nEnvelope", { 78, 167, 55, 63 }, -1, anchored, "SUSTAIN" },
                   // Letting go of the release knob leaves its range as it was.
                   { "releaseKnob", Kind::knob, Player::release.id, "Release:  \nEnvelope", { 135, 167, 55, 63 }, -1, slider, "RELEASE" },
               }),
        table (Unit::BitCrusher, Artwork::Role::bitCrusherRack,
               { Crusher::bypass, Crusher::randomizeSpeed, 0, Crusher::dryWet, 0, "Mix in the \nCrusher Effect \nto the signal chain",
                 &Crusher::crusherLC, &Crusher::crusherHC },
               {
                   { "bitDepthKnob", Kind::bitDepthKnob, Crusher::bitRate.id, {}, { 14, 110, 50, 50 }, -1, anchored, "BITS" },
                   { "sampleRateSlider", Kind::fader, Crusher::sampleRate.id, "Sample Rate \n Divider", { 95, 124, 90, 30 }, -1, anchored, "RATE" },
                   { "driveKnob", Kind::shaperKnob, Shaper::waveShaperDryWet.id, " Drive  \n Amount", { 60, 178, 70, 58 }, 0, anchored, "DRIVE" },
                   // Both switches show "tapeMode"; the first lies over the second where they meet.
                   { "tapeSwitchB", Kind::tapeSwitchSecond, Crusher::tapeMode.id, {}, { 163, 193, 33, 30 }, -1, none, "XFMR", Place::onPicture },
                   { "tapeSwitchA", Kind::tapeSwitchFirst, Crusher::tapeMode.id, {}, { 134, 193, 33, 30 }, -1, none, "TAPE", Place::onPicture },
               }),
        table (Unit::Chorus, Artwork::Role::reverbRack,
               { Reverb::bypass, Reverb::randomizeSpeed, -1, Reverb::mix, -1, "Mix in the \nReverb Effect \nto the signal chain",
                 &Reverb::chorusLC, &Reverb::chorusHC },
               {
                   { "preDelayKnob", Kind::smallKnob, Reverb::rate.id, "Reverb \n Pre-Delay", { 48, 110, 50, 50 }, -1, anchored, "PRE-DELAY" },
                   { "reverbTimeSlider", Kind::fader, Reverb::depth.id, "Reverb Time \n Small / Large", { 99, 128, 90, 30 }, -1, anchored, "TIME" },
                   { "dampingKnob", Kind::knob, Reverb::minDelay.id, "Reverb Damp \n High Freq ", { 33, 186, 48, 48 }, -1, anchored, "DAMP" },
                   { "widthKnob", Kind::knob, Reverb::width.id, "Reverb Width \n Expander", { 121, 186, 48, 48 }, -1, anchored, "WIDTH" },
               }),
        table (Unit::Pumper, Artwork::Role::pumperRack,
               { Pump::bypass, Pump::randomizeSpeed, 0, Pump::pumperMix, 0, "Mix in the \nMotion Effect \nto the signal chain",
                 &Pump::pumperLC, &Pump::pumperHC },
               {
                   // One rate knob shows at a time, as the sync switch says: both stand in one place.
                   // The free rate's random range has no slider on the rack: its bounds are the
                   // randomiser's alone (and a preset's or the host's), not the user's to drag.
                   { "freeRateKnob", Kind::smallKnob, Pump::pumperRate.id, {}, { 22, 119, 40, 40 }, -1, none, "RATE" },
                   { "syncedRateKnob", Kind::smallKnob, Pump::pumperRateSync.id, "Motion Tempo Sync Rate: \nTime Divisions Select ",
                     { 22, 119, 40, 40 }, -1, none, "RATE" },
                   { "syncSwitch", Kind::syncSwitch, Pump::pumperSync.id, {}, { 22, 171, 40, 23 }, -1, none, "SYNC", Place::onPicture },
                   { "depthKnob", Kind::knob, Pump::pumperDepth.id, "Motion Depth Control: \n Less to more Dynamic",
                     { 65, 129, 36, 40 }, 0, anchored, "DEPTH" },
                   { "attackBiasKnob", Kind::knob, Pump::pumperAttackBias.id, "Motion Envelope: \n Attack Bias",
                     { 107, 129, 36, 40 }, 0, anchored, "ATK BIAS" },
                   { "releaseBiasKnob", Kind::knob, Pump::pumperReleaseBias.id, "Motion Envelope: \n Release Bias",
                     { 150, 129, 36, 40 }, 0, anchored, "REL BIAS" },
                   { "attackAngleSlider", Kind::angleSlider, Pump::pumperAttackStart.id, "Start Angle : \n Attack / Release",
                     { 17, 201, 83, 23 }, 2, none, "ATTACK", Place::below, Pump::pumperAttackEnd.id, angleTravel },
                   { "releaseAngleSlider", Kind::angleSlider, Pump::pumperReleaseStart.id, "End Angle  : \n Attack / Release",
                     { 108, 201, 83, 23 }, 2, none, "RELEASE", Place::below, Pump::pumperReleaseEnd.id, angleTravel },
               }),
        table (Unit::Wow, Artwork::Role::wowRack,
               { Tape::bypass, Tape::randomizeSpeed, -1, Tape::wowMix, 0, "Mix in the \n TapeMod Effect \nto the signal chain" },
               {
                   { "driftKnob", Kind::knob, Tape::wowDrift.id, "Tape Wow Drift: \n Speed Control \n Slow to Fast", { 23, 127, 36, 40 }, 0, anchored, "DRIFT" },
                   { "varianceKnob", Kind::knob, Tape::wowVariance.id, "Tape Wow Variation: \n Less to More", { 65, 127, 36, 40 }, 0, anchored, "VARIANCE" },
                   { "wowRateKnob", Kind::knob, Tape::wowRate.id, "Tape Wow Rate: \n Slow to Fast", { 23, 196, 36, 40 }, 0, anchored, "RATE" },
                   { "wowDepthKnob", Kind::knob, Tape::wowDepth.id, "Tape Wow Depth: \n Control Modulation", { 65, 196, 36, 40 }, 0, anchored, "DEPTH" },
                   // The rack centres this range on the value when a drag starts, instead of anchoring it.
                   { "flutterRateSlider", Kind::fader, Tape::flutterRate.id, "Flutter Rate: \n Slow to Fast", { 106, 127, 87, 30 }, 0, slider, "FLUTTER RATE" },
                   { "flutterDepthSlider", Kind::fader, Tape::flutterDepth.id, " Flutter Depth: \n Less to More ", { 106, 190, 87, 30 }, 0, anchored, "FLUTTER DEPTH" },
               }),
    };
}
} // namespace

// C++ runs a function-local static's initialiser once even when several threads call at the same
// time, so the tables are built on first use and never rebuilt.
const std::vector<RackLayout::Table>& RackLayout::all()
{
    static const auto tables = buildTables();
    return tables;
}

// Linear search over the handful of tables.
const RackLayout::Table& RackLayout::of (Config::ProcessorIdentifier unit)
{
    for (const auto& t : all())
        if (t.unit == unit)
            return t;

    // Asserts in debug builds; release builds return the first table, so callers always get a
    // table.
    jassertfalse;
    return all().front();
}

// Goes through of(), so an unknown unit searches the first table's rows.
const RackLayout::Row& RackLayout::row (Config::ProcessorIdentifier unit, const juce::String& control)
{
    for (const auto& r : of (unit).rows)
        if (r.control == control)
            return r;

    // A default Row: empty name and ids, zero bounds, rackOwn kind, no ranging, legend below.
    jassertfalse;
    static const Row none;
    return none;
}

// The below case, for the band slider at {158, 261, 29, 95}: width max(29, 80) = 80, centre x
// 172.5, giving {132.5, 357, 80, 8}. The left case, for the threshold fader at {61, 131, 90, 30}:
// x = 61 - 1 - 56 = 4, y = 146 - 4 = 142, giving {4, 142, 56, 8}.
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
        // Neither place prints anything on the rack, so both fall through to the empty rectangle.
        case LegendPlace::onPicture:
        case LegendPlace::notShown:
            break;
    }

    return {};
}

// For the depth knob at {65, 129, 36, 40}: its legend is {43, 170, 80, 8}. Width jlimit(40, 56,
// 40) = 40, left round(83 - 20) = 63, which lies inside 3 to 167. Top ceil(178) = 178. The result
// is {63, 178, 40, 16}.
juce::Rectangle<int> RackLayout::rangeArea (const Row& r)
{
    const auto legend = legendArea (r);
    // A row with no printed legend puts its slider directly under the control itself.
    const auto under = legend.isEmpty() ? r.bounds.toFloat() : legend;
    // The slider is a little wider than the control (+4), held to 40 to 56.
    const auto width = juce::jlimit (rangeMinWidth, rangeMaxWidth, r.bounds.getWidth() + 4);
    const auto left = juce::roundToInt (under.getCentreX() - (float) width * 0.5f);

    // The clamp keeps the slider within rackMargin of both rack edges. Ceil of the bottom keeps
    // its top from reaching into the legend.
    return { juce::jlimit (rangeMargin, rackWidth - rangeMargin - width, left), (int) std::ceil (under.getBottom()),
             width, rangeHeight };
}
} // namespace Gui
