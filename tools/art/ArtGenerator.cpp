/*
 * Renders each entry of the artwork table to an image and writes it as a PNG named by the entry.
 * draw picks a drawing path by the entry's kind: film strips get one clipped frame per position,
 * two-state pictures get both button states at the rectangles the button cuts them by, and single
 * pictures go to the panel or slider painters. Small role tables choose knob styles, button faces,
 * rack names, accents and legends. writeAll skips vector and font entries and stops at the first
 * file it cannot write.
 */
#include "ArtGenerator.h"

#include "ButtonPainter.h"
#include "KnobPainter.h"
#include "Palette.h"
#include "PanelPainter.h"
#include "SliderPainter.h"
#include "gui/StateImageButton.h"
#include "gui/RackLayout.h"

namespace
{
using Role = Gui::Artwork::Role;
using Symbol = ButtonPainter::Symbol;

// Roles not listed, and the rack knob's extra flags aside, take an amber accent with the later
// Style fields left at their defaults.
KnobPainter::Style knobStyleFor (Role role)
{
    switch (role)
    {
        case Role::editorLowPassKnob: return { Palette::oxide };
        case Role::editorCentreKnob:  return { Palette::olive, true };
        case Role::rackMixKnob:       return { Palette::amber };
        case Role::rackKnob:          return { Palette::oxide, false, true };
        case Role::smallKnob:         return { Palette::brass };
        case Role::shaperKnob:        return { Palette::oxide };
        case Role::spareKnobNarrow:
        case Role::spareKnobWide:
        case Role::spareKnobTall:
        // The four spare knob roles share one olive style.
        case Role::spareKnobOdd:      return { Palette::olive, false, false, true };
        default:                      return { Palette::amber };
    }
}

/** What a two-state picture shows, and whether its "on" state is the lit one. */
struct TwoStateLook
{
    // The symbol or legend both states of the button show.
    ButtonPainter::Face face;
    // When false, the picture's normal half is painted lit and its lit half dark.
    bool onIsLit;
};

// Roles without an entry get a plain lamp face.
TwoStateLook lookFor (Role role)
{
    switch (role)
    {
        // Power and rack bypass switches are "on" when bypassed: then the lamp goes dark.
        case Role::powerSwitch:          return { { Symbol::power, {} }, false };
        case Role::bypassSwitch:         return { { Symbol::power, {} }, false };
        case Role::infoSwitch:           return { { Symbol::info, {} }, true };
        case Role::syncSwitch:           return { { Symbol::legend, "SYNC" }, true };
        // Tape mode off picks the "Tape" shaper, on the "Xformer": one of the pair is lit at a time.
        case Role::tapeSwitchFirst:      return { { Symbol::legend, "TAPE" }, false };
        case Role::tapeSwitchSecond:     return { { Symbol::legend, "XFMR" }, true };
        case Role::nextSampleButton:     return { { Symbol::plus, {} }, true };
        case Role::previousSampleButton: return { { Symbol::minus, {} }, true };
        case Role::previousPresetButton: return { { Symbol::arrowLeft, {} }, true };
        case Role::nextPresetButton:     return { { Symbol::arrowRight, {} }, true };
        case Role::savePresetButton:     return { { Symbol::legend, "SAVE" }, true };
        case Role::deletePresetButton:   return { { Symbol::legend, "DELETE" }, true };
        case Role::viewButton:           return { { Symbol::dice, {} }, true };
        case Role::spareButton:          return { { Symbol::legend, "" }, true };
        default:                         return { { Symbol::lamp, {} }, true };
    }
}

/** The two rectangles (first the normal half, then the lit one) a
    two-state picture is cut by, as the buttons cut it. */
std::optional<std::pair<juce::Rectangle<int>, juce::Rectangle<int>>> statesOf (Role role)
{
    // Roles that StateImageButton has no layout for give nothing, and drawTwoState then leaves the
    // image transparent.
    if (const auto layout = Gui::StateImageButton::layoutOf (role))
        return std::make_pair (layout->normal, layout->lit);

    return std::nullopt;
}

juce::String rackName (Role role)
{
    switch (role)
    {
        case Role::samplerRack:    return "TEXTURE";
        case Role::bitCrusherRack: return "CRUSHER";
        case Role::reverbRack:     return "REVERB";
        case Role::pumperRack:     return "PUMPER";
        case Role::wowRack:        return "WOW & FLUTTER";
        default:                   return {};
    }
}

/** The legends printed on a rack's picture, from the rack's layout table.
    Controls that share a place (one shown at a time) share one legend. */
std::vector<PanelPainter::Legend> rackLegends (Role role)
{
    std::vector<PanelPainter::Legend> legends;

    // Every layout table whose background is this role adds its rows, so several tables may share
    // one picture.
    for (const auto& table : Gui::RackLayout::all())
        if (table.background == role)
            for (const auto& row : table.rows)
            {
                const PanelPainter::Legend legend { row.legend, Gui::RackLayout::legendArea (row) };
                // A legend counts as already printed only when both its text and its box match one
                // in the list.
                const auto printed = [&legend] (const auto& l) { return l.text == legend.text && l.box == legend.box; };

                // Rows whose legend area is empty print nothing.
                if (! legend.box.isEmpty() && std::none_of (legends.begin(), legends.end(), printed))
                    legends.push_back (legend);
            }

    return legends;
}

juce::Colour rackAccent (Role role)
{
    switch (role)
    {
        case Role::bitCrusherRack: return Palette::oxide;
        case Role::reverbRack:     return Palette::olive;
        case Role::pumperRack:     return Palette::brass;
        default:                   return Palette::amber;
    }
}
} // namespace

juce::Image ArtGenerator::draw (const Gui::Artwork::Entry& entry)
{
    // The image starts cleared to transparent, so vector and font entries, and two-state roles
    // without a layout, come out as empty pictures of the entry's size.
    juce::Image image (juce::Image::ARGB, entry.width, entry.height, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    switch (entry.kind)
    {
        case Gui::Artwork::Kind::filmStrip: drawFilmStrip (g, entry); break;
        case Gui::Artwork::Kind::twoState:  drawTwoState (g, entry); break;
        case Gui::Artwork::Kind::picture:   drawPicture (g, entry); break;
        // Vector and font entries need no raster picture, so nothing is drawn for them.
        case Gui::Artwork::Kind::vector:
        case Gui::Artwork::Kind::font:      break;
    }

    return image;
}

int ArtGenerator::writeAll (const juce::File& folder)
{
    int written = 0;
    // A folder that cannot be created shows up below as a stream that fails to open.
    folder.createDirectory();

    for (const auto& entry : Gui::Artwork::all())
    {
        if (entry.kind == Gui::Artwork::Kind::vector || entry.kind == Gui::Artwork::Kind::font)
            continue;

        const auto file = folder.getChildFile (entry.fileName);
        // juce::FileOutputStream writes on at the end of an existing file, so the old file is
        // removed first to keep the output the image alone.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;

        // Stops at the first failure and returns -1; files written before it stay in the folder.
        if (! out.openedOk() || ! png.writeImageToStream (draw (entry), out))
            return -1;

        ++written;
    }

    return written;
}

void ArtGenerator::drawFilmStrip (juce::Graphics& g, const Gui::Artwork::Entry& entry)
{
    for (int f = 0; f < entry.numFrames; ++f)
    {
        // ScopedSaveState restores the clip after each frame, so each frame's clip applies to that
        // frame alone and a knob cannot paint into its neighbours.
        const auto area = Gui::FilmStrip::frameArea (entry.width, entry.height, entry.numFrames, f).toFloat();
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.toNearestInt());
        // The frame's position on the strip's rule becomes the value p the painter shows.
        drawFrame (g, entry.role, area, Gui::FilmStrip::fractionShownBy (entry.rule, f, entry.numFrames));
    }
}

void ArtGenerator::drawFrame (juce::Graphics& g, Role role, juce::Rectangle<float> area, double p)
{
    switch (role)
    {
        case Role::outputMeter:      SliderPainter::paintMeter (g, area, p); break;
        case Role::horizontalSlider: SliderPainter::paintHorizontalFader (g, area, p); break;
        case Role::verticalSlider:   SliderPainter::paintVerticalFader (g, area, p); break;
        // Any other film strip role is drawn as a knob in the style its role selects.
        default:                     KnobPainter::paint (g, area, p, knobStyleFor (role)); break;
    }
}

void ArtGenerator::drawTwoState (juce::Graphics& g, const Gui::Artwork::Entry& entry)
{
    const auto states = statesOf (entry.role);

    if (! states.has_value())
        return;

    // The image's own bounds at the origin; intersecting with them trims any part of a layout
    // rectangle that lies outside the picture.
    const auto bounds = juce::Rectangle<int> (entry.width, entry.height);
    const auto look = lookFor (entry.role);
    // For a power switch onIsLit is false, so its normal half shows the lit lamp and its lit half,
    // the bypassed state, shows it dark.
    ButtonPainter::paint (g, states->first.getIntersection (bounds).toFloat(), look.face, ! look.onIsLit);
    ButtonPainter::paint (g, states->second.getIntersection (bounds).toFloat(), look.face, look.onIsLit);
}

void ArtGenerator::drawPicture (juce::Graphics& g, const Gui::Artwork::Entry& entry)
{
    const auto area = juce::Rectangle<float> ((float) entry.width, (float) entry.height);

    switch (entry.role)
    {
        case Role::editorBackground: PanelPainter::paintEditor (g, area); break;
        case Role::rackFrame:        PanelPainter::paintRackFrame (g, area); break;
        case Role::rangeBar:
        // The bool passed to paintSpanBar and paintThumb separates the band parts from the range
        // and angle parts.
        case Role::angleBar:         SliderPainter::paintSpanBar (g, area, false); break;
        case Role::bandBar:          SliderPainter::paintSpanBar (g, area, true); break;
        case Role::rangeThumb:
        case Role::angleThumb:       SliderPainter::paintThumb (g, area, true); break;
        case Role::bandThumb:        SliderPainter::paintThumb (g, area, false); break;
        // Every other role is drawn as a rack; non-rack roles get an empty name, the amber accent
        // and no legends.
        default:                     PanelPainter::paintRack (g, area, rackName (entry.role), rackAccent (entry.role),
                                                          rackLegends (entry.role)); break;
    }
}
