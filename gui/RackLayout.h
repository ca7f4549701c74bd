#pragma once

#include "Artwork.h"

#include "plugin/Config.h"

namespace Gui
{
/** Every control of a rack in one table, one row per control: what it is,
    the parameter it is bound to, its help text, where it stands, and the
    legend that names it.

    The rack builds and places its controls from its table (EffectRack), and
    the art generator prints the legends onto the rack's picture from the
    same rows, so a control and its name cannot drift apart. A ranged
    control's random-range slider stands under its legend, on the parameter
    pair the randomiser's table gives the control's parameter. Units are the
    rack's own, 210 by 400.

    Threading: any thread; the tables are built at the first call and never
    change.
*/
class RackLayout
{
public:
    /** Where a control's legend stands. */
    enum class LegendPlace
    {
        below,       ///< centred under the control
        left,        ///< beside the control, on its left
        onPicture,   ///< the control's own picture carries it; nothing is printed on the rack
        notShown     ///< the control is not on screen, so neither is its legend
    };

    /** What a row's control is; the rack builds every kind but rackOwn. */
    enum class Kind
    {
        knob,              ///< the racks' usual knob
        smallKnob,
        mixKnob,
        shaperKnob,
        bitDepthKnob,
        fader,             ///< horizontal
        speedFader,        ///< the randomiser speed, vertical
        bandSlider,        ///< two thumbs, in Hz
        angleSlider,       ///< two thumbs
        bypassSwitch,
        syncSwitch,
        tapeSwitchFirst,
        tapeSwitchSecond,
        rangeToggle,       ///< the random-range view switch
        rackOwn            ///< built by the rack itself, placed from its row
    };

    /** Whether the randomiser's range of the control's parameter has a
        slider on the rack, and whether letting go of the control anchors it. */
    enum class Ranging
    {
        none,
        slider,     ///< a random-range slider only
        anchored    ///< and the range's low bound follows the control on drag end
    };

    /** One control of a rack. */
    struct Row
    {
        Row() = default;

        Row (juce::String controlName, Kind controlKind, juce::String parameterId, juce::String help,
             juce::Rectangle<int> controlBounds, int decimalPlaces, Ranging rangingShown, juce::String legendText,
             LegendPlace legendPlace = LegendPlace::below, juce::String upperParameterId = {},
             juce::Range<double> twoThumbTravel = {})
            : control (std::move (controlName)), kind (controlKind), parameter (std::move (parameterId)),
              helpText (std::move (help)), bounds (controlBounds), decimals (decimalPlaces), ranging (rangingShown),
              legend (std::move (legendText)), place (legendPlace), upperParameter (std::move (upperParameterId)),
              travel (twoThumbTravel)
        {
        }

        juce::String control;           ///< the name the rack and its tests know it by
        Kind kind = Kind::rackOwn;
        juce::String parameter;         ///< the id bound; a two-thumb slider's lower one
        juce::String helpText;
        juce::Rectangle<int> bounds;    ///< where the rack places it
        int decimals = -1;              ///< -1: the control's own
        Ranging ranging = Ranging::none;
        juce::String legend;            ///< what the legend says
        LegendPlace place = LegendPlace::below;
        juce::String upperParameter;    ///< a two-thumb slider's upper id
        juce::Range<double> travel;     ///< a two-thumb slider's range
    };

    /** The controls of one rack, and the picture their legends are printed on. */
    struct Table
    {
        Config::ProcessorIdentifier unit;
        Artwork::Role background;
        std::vector<Row> rows;
    };

    /** The table of a unit's rack. [any thread; allocates only at the first call] */
    static const Table& of (Config::ProcessorIdentifier unit);

    /** Every rack's table, in chain-identifier order. [any thread; allocates only at the first call] */
    static const std::vector<Table>& all();

    /** The row of a control; asserts and gives an empty row for a name the
        table does not hold. [any thread; allocates only at the first call] */
    static const Row& row (Config::ProcessorIdentifier unit, const juce::String& control);

    /** Where the legend is printed, in rack units; empty for a legend that is
        not printed on the rack. The text is centred in it. [any thread] */
    static juce::Rectangle<float> legendArea (const Row& row);

    /** Where the control's random-range slider stands: under its legend, kept
        inside the rack. [any thread] */
    static juce::Rectangle<int> rangeArea (const Row& row);

    /** The legends' type size, in rack units: that of the editor's own legends. */
    static constexpr float legendHeight = 7.0f;

    /** The rack's size in its own units. */
    static constexpr int rackWidth = 210, rackHeight = 400;
};
} // namespace Gui
