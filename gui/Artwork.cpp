/*
 * Maps each Artwork role to its embedded bytes and metadata, and turns the bytes into images,
 * drawables or a typeface. The table lists the roles in enum order, so entry can index it directly
 * by the role's value, and image, drawable and createTypeface all look up their data through
 * entry. Nothing is decoded until one of these is called.
 */
#include "Artwork.h"

#include <BinaryData.h>

namespace Gui
{
// Named, not anonymous: its short aliases would clash with other files' in a batch of the unity build.
namespace ArtworkTable
{
    using Role = Artwork::Role;
    using Kind = Artwork::Kind;
    using Rule = FilmStrip::Rule;

// Fills the data and numBytes fields of an Entry from one BinaryData symbol. It is undefined right
// after the table, so it cannot leak into other files of the unity build.
#define FERRAWN_RESOURCE(symbol) BinaryData::symbol, BinaryData::symbol##Size

    // The rows must follow the Role enum one for one: a new role needs its row at the same
    // position, or entry returns a different role's row. Each row gives the role, kind, file name,
    // bytes, size, width, height, frame count and rule. For film strips the frame count divides
    // the height, as in editorKnob with 3840 / 60 = 64 pixel frames, square with its width of 64.
    // The division need not come out whole: spareKnobOdd's 8256 / 60 is 137.6. Entries that are
    // not film strips carry 0 frames and Rule::none, and the font also has a width and height of
    // 0.
    const std::vector<Artwork::Entry> table {
        { Role::editorBackground,     Kind::picture,   "editor-background.png",      FERRAWN_RESOURCE (editorbackground_png),     2136, 1056, 0, Rule::none },
        { Role::outputMeter,          Kind::filmStrip, "meter-output.png",           FERRAWN_RESOURCE (meteroutput_png),          128, 1102, 38, Rule::level },
        { Role::rackFrame,            Kind::picture,   "rack-frame.png",             FERRAWN_RESOURCE (rackframe_png),            397, 732, 0, Rule::none },
        { Role::samplerRack,          Kind::picture,   "rack-sampler.png",           FERRAWN_RESOURCE (racksampler_png),          397, 732, 0, Rule::none },
        { Role::bitCrusherRack,       Kind::picture,   "rack-bitcrusher.png",        FERRAWN_RESOURCE (rackbitcrusher_png),       397, 732, 0, Rule::none },
        { Role::reverbRack,           Kind::picture,   "rack-reverb.png",            FERRAWN_RESOURCE (rackreverb_png),           397, 732, 0, Rule::none },
        { Role::pumperRack,           Kind::picture,   "rack-pumper.png",            FERRAWN_RESOURCE (rackpumper_png),           397, 732, 0, Rule::none },
        { Role::wowRack,              Kind::picture,   "rack-wow.png",               FERRAWN_RESOURCE (rackwow_png),              397, 732, 0, Rule::none },
        { Role::editorKnob,           Kind::filmStrip, "knob-editor.png",            FERRAWN_RESOURCE (knobeditor_png),           64, 3840, 60, Rule::roundedUp },
        { Role::editorLowPassKnob,    Kind::filmStrip, "knob-editor-lowpass.png",    FERRAWN_RESOURCE (knobeditorlowpass_png),    64, 3840, 60, Rule::roundedUp },
        { Role::editorCentreKnob,     Kind::filmStrip, "knob-editor-centre.png",     FERRAWN_RESOURCE (knobeditorcentre_png),     64, 8320, 130, Rule::centreOut },
        { Role::rackMixKnob,          Kind::filmStrip, "knob-rack-mix.png",          FERRAWN_RESOURCE (knobrackmix_png),          142, 8520, 60, Rule::roundedUp },
        { Role::rackKnob,             Kind::filmStrip, "knob-rack.png",              FERRAWN_RESOURCE (knobrack_png),             110, 8128, 64, Rule::roundedUp },
        { Role::smallKnob,            Kind::filmStrip, "knob-small.png",             FERRAWN_RESOURCE (knobsmall_png),            72, 4480, 64, Rule::roundedUp },
        { Role::shaperKnob,           Kind::filmStrip, "knob-shaper.png",            FERRAWN_RESOURCE (knobshaper_png),           138, 7168, 64, Rule::roundedUp },
        { Role::spareKnobNarrow,      Kind::filmStrip, "knob-spare-narrow.png",      FERRAWN_RESOURCE (knobsparenarrow_png),      105, 6300, 64, Rule::roundedUp },
        { Role::spareKnobWide,        Kind::filmStrip, "knob-spare-wide.png",        FERRAWN_RESOURCE (knobsparewide_png),        115, 6656, 64, Rule::roundedUp },
        { Role::spareKnobTall,        Kind::filmStrip, "knob-spare-tall.png",        FERRAWN_RESOURCE (knobsparetall_png),        162, 16200, 60, Rule::roundedUp },
        { Role::spareKnobOdd,         Kind::filmStrip, "knob-spare-odd.png",         FERRAWN_RESOURCE (knobspareodd_png),         130, 8256, 60, Rule::roundedUp },
        { Role::horizontalSlider,     Kind::filmStrip, "slider-horizontal.png",      FERRAWN_RESOURCE (sliderhorizontal_png),     162, 3456, 64, Rule::roundedUp },
        { Role::verticalSlider,       Kind::filmStrip, "slider-vertical.png",        FERRAWN_RESOURCE (slidervertical_png),       69, 13696, 64, Rule::truncated },
        { Role::rangeBar,             Kind::picture,   "range-bar.png",              FERRAWN_RESOURCE (rangebar_png),             226, 53, 0, Rule::none },
        { Role::rangeThumb,           Kind::picture,   "range-thumb.png",            FERRAWN_RESOURCE (rangethumb_png),           47, 34, 0, Rule::none },
        { Role::bandBar,              Kind::picture,   "band-bar.png",               FERRAWN_RESOURCE (bandbar_png),              34, 148, 0, Rule::none },
        { Role::bandThumb,            Kind::picture,   "band-thumb.png",             FERRAWN_RESOURCE (bandthumb_png),            41, 34, 0, Rule::none },
        { Role::angleBar,             Kind::picture,   "angle-bar.png",              FERRAWN_RESOURCE (anglebar_png),             231, 50, 0, Rule::none },
        { Role::angleThumb,           Kind::picture,   "angle-thumb.png",            FERRAWN_RESOURCE (anglethumb_png),           42, 47, 0, Rule::none },
        { Role::masterSwitch,         Kind::twoState,  "switch-master.png",          FERRAWN_RESOURCE (switchmaster_png),         58, 120, 0, Rule::none },
        { Role::powerSwitch,          Kind::twoState,  "switch-power.png",           FERRAWN_RESOURCE (switchpower_png),          133, 126, 0, Rule::none },
        { Role::infoSwitch,           Kind::twoState,  "switch-info.png",            FERRAWN_RESOURCE (switchinfo_png),           50, 100, 0, Rule::none },
        { Role::bypassSwitch,         Kind::twoState,  "switch-bypass.png",          FERRAWN_RESOURCE (switchbypass_png),         57, 102, 0, Rule::none },
        { Role::syncSwitch,           Kind::twoState,  "switch-sync.png",            FERRAWN_RESOURCE (switchsync_png),           119, 138, 0, Rule::none },
        { Role::tapeSwitchFirst,      Kind::twoState,  "switch-tape-first.png",      FERRAWN_RESOURCE (switchtapefirst_png),      57, 102, 0, Rule::none },
        { Role::tapeSwitchSecond,     Kind::twoState,  "switch-tape-second.png",     FERRAWN_RESOURCE (switchtapesecond_png),     57, 102, 0, Rule::none },
        { Role::spareSwitch,          Kind::twoState,  "switch-spare.png",           FERRAWN_RESOURCE (switchspare_png),          68, 144, 0, Rule::none },
        { Role::nextSampleButton,     Kind::twoState,  "button-sample-next.png",     FERRAWN_RESOURCE (buttonsamplenext_png),     49, 112, 0, Rule::none },
        { Role::previousSampleButton, Kind::twoState,  "button-sample-previous.png", FERRAWN_RESOURCE (buttonsampleprevious_png), 49, 112, 0, Rule::none },
        { Role::previousPresetButton, Kind::twoState,  "button-preset-previous.png", FERRAWN_RESOURCE (buttonpresetprevious_png), 14, 38, 0, Rule::none },
        { Role::nextPresetButton,     Kind::twoState,  "button-preset-next.png",     FERRAWN_RESOURCE (buttonpresetnext_png),     14, 38, 0, Rule::none },
        { Role::savePresetButton,     Kind::twoState,  "button-preset-save.png",     FERRAWN_RESOURCE (buttonpresetsave_png),     84, 168, 0, Rule::none },
        { Role::deletePresetButton,   Kind::twoState,  "button-preset-delete.png",   FERRAWN_RESOURCE (buttonpresetdelete_png),   84, 168, 0, Rule::none },
        { Role::viewButton,           Kind::twoState,  "button-view.png",            FERRAWN_RESOURCE (buttonview_png),           24, 48, 0, Rule::none },
        { Role::spareButton,          Kind::twoState,  "button-spare.png",           FERRAWN_RESOURCE (buttonspare_png),          84, 168, 0, Rule::none },
        { Role::presetBrowserArt,     Kind::vector,    "preset-browser.svg",         FERRAWN_RESOURCE (presetbrowser_svg),        647, 345, 0, Rule::none },
        { Role::typeface,             Kind::font,      "DejaVuSans-Bold.ttf",        FERRAWN_RESOURCE (DejaVuSansBold_ttf),       0, 0, 0, Rule::none },
    };

#undef FERRAWN_RESOURCE
} // namespace ArtworkTable

const std::vector<Artwork::Entry>& Artwork::all()
{
    // Returns a reference to the static table, not a copy, in role order.
    return ArtworkTable::table;
}

const Artwork::Entry& Artwork::entry (Role role)
{
    // The table is written in role order, so the role is its index.
    const auto& e = ArtworkTable::table[(size_t) role];
    // Only debug builds check the order. In a release build a misordered table quietly hands back
    // another role's entry.
    jassert (e.role == role);
    return e;
}

juce::Image Artwork::image (Role role)
{
    const auto& e = entry (role);
    // JUCE's cache keys the decoded image by its data, so repeated calls for one role share one
    // decode. Bytes that fail to decode give an invalid Image.
    return juce::ImageCache::getFromMemory (e.data, e.numBytes);
}

std::unique_ptr<juce::Drawable> Artwork::drawable (Role role)
{
    const auto& e = entry (role);
    // Each call parses the bytes again and returns a new drawable that the caller owns. It is null
    // if the data cannot be parsed.
    return juce::Drawable::createFromImageData (e.data, (size_t) e.numBytes);
}

juce::Typeface::Ptr Artwork::createTypeface()
{
    const auto& e = entry (Role::typeface);
    // Builds the typeface straight from the embedded font bytes, so the font does not need to be
    // installed on the system.
    return juce::Typeface::createSystemTypefaceFor (e.data, (size_t) e.numBytes);
}
} // namespace Gui
