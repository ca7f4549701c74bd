#pragma once

#include "Artwork.h"

#include "plugin/Config.h"

namespace Gui
{
/** Where each control of a rack stands and the legend that names it: one
    table per rack, one row per control.

    The rack places its controls from its table, and the art generator prints
    the legends onto the rack's picture from the same rows, so a control and
    its name cannot drift apart. A random-range slider stands under its
    control's legend. Units are the rack's own, 210 by 400.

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

    /** One control of a rack. */
    struct Row
    {
        juce::String control;           ///< the rack's member
        juce::Rectangle<int> bounds;    ///< where the rack places it
        juce::String legend;            ///< what the legend says
        LegendPlace place = LegendPlace::below;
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
