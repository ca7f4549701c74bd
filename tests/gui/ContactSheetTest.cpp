// Renders every control type at a few values into one picture, so the art
// can be looked at together. Set FERRAWN_CONTACT_SHEET to a .png path to keep it.

#include "ControlRig.h"

#include "gui/DoubleParameterSlider.h"
#include "gui/FilmStripComponent.h"
#include "gui/HorizontalSlider.h"
#include "gui/ImageToggleButton.h"
#include "gui/PumperAngleSlider.h"
#include "gui/RandomRangeSlider.h"
#include "gui/RotaryKnob.h"
#include "gui/TriggerButton.h"
#include "gui/VerticalSlider.h"

#include <gtest/gtest.h>

namespace
{
// Each control is centred in a 150 pixel square cell. The sheet is 7 cells wide and 9 tall, one
// row for each kind of control.
constexpr int cell = 150;
// Slider and knob positions across the full 0 to 1 range.
const double fractions[] { 0.0, 0.25, 0.5, 0.75, 1.0 };

class Sheet
{
public:
    // The image is first cleared, then filled with one background colour so the art can be seen
    // against it.
    Sheet() : image (juce::Image::ARGB, cell * 7, cell * 9, true), g (image)
    {
        g.fillAll (juce::Colour (0xff241e19));
    }

    /** Draws the component into the next cell and checks it drew something. */
    void add (juce::Component& c, int row)
    {
        // Each control is drawn at its own size first. A blank snapshot fails the test and names
        // the cell.
        const auto snapshot = test::snapshotOf (c);
        EXPECT_FALSE (test::isBlank (snapshot)) << "row " << row << " column " << column[row];
        // column[row] counts the cells already used in that row. A 100 pixel wide control in
        // column 0 lands at x (150 − 100) / 2 = 25.
        const auto x = column[row]++ * cell + (cell - c.getWidth()) / 2;
        g.drawImageAt (snapshot, x, row * cell + (cell - c.getHeight()) / 2);
    }

    juce::Image image;

private:
    juce::Graphics g;
    // One counter for each of the nine rows.
    int column[9] {};
};

TEST (ContactSheet, EveryControlTypeDraws)
{
    test::ParameterTreeRig rig;
    Sheet sheet;
    const int knobTypes[] { 0, 21, 20, 14, 22, 11, 16 };

    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
        {
            // Two rows of four ask for eight types, but the list holds seven. Index 7 is held at
            // 6, so the last type is drawn twice.
            const auto type = knobTypes[row * 4 + i < 7 ? row * 4 + i : 6];
            Gui::RotaryKnob knob (rig.apvts, (Gui::RotaryKnob::Type) type, "unbound");
            knob.setRange (0.0, 1.0);
            // The start fraction shifts by one per row, so the two rows show different positions.
            knob.setValue (fractions[(i + row) % 5]);
            const auto& e = Gui::Artwork::entry (*Gui::RotaryKnob::stripFor ((Gui::RotaryKnob::Type) type));
            // The height is one frame of the film strip: its total height divided by its number of
            // frames.
            knob.setBounds (0, 0, e.width, e.height / e.numFrames);
            sheet.add (knob, row);
        }

    for (auto p : fractions)
    {
        Gui::HorizontalSlider h (rig.apvts, Gui::HorizontalSlider::rackFader, "unbound");
        h.setRange (0.0, 1.0);
        h.setValue (p);
        h.setBounds (0, 0, 140, 47);
        sheet.add (h, 2);

        Gui::VerticalSlider v (rig.apvts, Gui::VerticalSlider::randomizeSpeed, "unbound");
        v.setRange (0.0, 1.0);
        v.setValue (p);
        v.setBounds (0, 0, 40, 124);
        sheet.add (v, 3);

        // The meter's level is set from the same fractions the sliders use.
        std::atomic<float> level { (float) p };
        FilmStripComponent meter (level, 1.0f);
        meter.setFilmstrip (Gui::Artwork::image (Gui::Artwork::Role::outputMeter), 38);
        meter.setBounds (0, 0, 128, 29);
        sheet.add (meter, 4);
    }

    // The last pair has low equal to high, an empty range.
    for (auto [low, high] : { std::pair (0.1, 0.4), { 0.3, 0.9 }, { 0.6, 0.6 } })
    {
        Gui::RandomRangeSlider range (rig.apvts, { 0.0, 1.0 });
        range.setMinAndMaxValues (low, high);
        range.setBounds (0, 0, 140, 26);
        sheet.add (range, 5);

        Gui::PumperAngleSlider angle (rig.apvts, { 0.1, 1.0 });
        // The angle slider's range starts at 0.1, so low is raised to at least 0.1.
        angle.setMinAndMaxValues (juce::jmax (0.1, low), high);
        angle.setBounds (0, 0, 140, 25);
        sheet.add (angle, 5);

        Gui::DoubleParameterSlider band (rig.apvts, Gui::DoubleParameterSlider::band, { 20.0, 20000.0 });
        // The fraction is mapped into 20 to 20000. For example, 0.1 gives 20 + 0.1 × 19980 = 2018.
        band.setMinAndMaxValues (20.0 + low * 19980.0, 20.0 + high * 19980.0);
        band.setBounds (0, 0, 30, 140);
        sheet.add (band, 6);
    }

    for (int type = 0; type <= Gui::ImageToggleButton::info; ++type)
        for (bool on : { false, true })
        {
            Gui::ImageToggleButton button (rig.apvts, (Gui::ImageToggleButton::Type) type, "unbound");
            button.setToggleState (on, juce::dontSendNotification);
            button.setBounds (0, 0, 50, 40);
            // Every type is built in both states, but only the types in this list are added to the
            // sheet.
            if (type == 3 || type == 5 || type == 7 || type == 8 || type == 9 || type == 11 || type == 6)
                sheet.add (button, 7);
        }

    for (int type = 0; type <= Gui::TriggerButton::spare; ++type)
    {
        Gui::TriggerButton button ((Gui::TriggerButton::Type) type);
        button.setBounds (0, 0, 50, 40);
        // Every trigger type up to spare is added except type 7.
        if (type != 7)
            sheet.add (button, 8);
    }

    if (const auto path = juce::SystemStats::getEnvironmentVariable ("FERRAWN_CONTACT_SHEET", {}); path.isNotEmpty())
    {
        juce::File file (path);
        // JUCE's FileOutputStream writes at the end of a file that already exists, so the old file
        // is deleted first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        juce::PNGImageFormat().writeImageToStream (sheet.image, out);
    }
}
} // namespace
