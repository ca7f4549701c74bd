// The value bubbles: their texts and sizes in and out of info mode.

#include "ControlRig.h"

#include "gui/DoubleParameterSlider.h"
#include "gui/GlobalStateManager.h"
#include "gui/PumperAngleSlider.h"
#include "gui/RotaryKnob.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
int widthOf (const juce::String& text)
{
    return (int) std::ceil (juce::Font().getStringWidthFloat (text));
}

/** Info mode for one test, restored afterwards: the flag is process-wide. */
class InfoMode
{
public:
    explicit InfoMode (bool on) : before (Gui::GlobalStateManager::getInstance().getInfoMode())
    {
        Gui::GlobalStateManager::getInstance().setInfoMode (on);
    }
    ~InfoMode() { Gui::GlobalStateManager::getInstance().setInfoMode (before); }

private:
    bool before;
};

juce::Point<int> contentSizeOf (Gui::ValuePopup& popup)
{
    int w = 0, h = 0;
    popup.getContentSize (w, h);
    return { w, h };
}

class ValuePopups : public ::testing::Test
{
protected:
    ValuePopups()
    {
        band.setParams (Config::Chorus::chorusLC.id, Config::Chorus::chorusHC.id);
        band.setNumDecimalPlacesToDisplay (0);
        band.setTextValueSuffix (" Hz");

        angle.setParams (Config::Pumper::pumperReleaseStart.id, Config::Pumper::pumperReleaseEnd.id);
        angle.setNumDecimalPlacesToDisplay (2);
    }

    test::ParameterTreeRig rig;
    Gui::DoubleParameterSlider band { rig.apvts, Gui::DoubleParameterSlider::band, { 20.0, 20000.0 } };
    Gui::PumperAngleSlider angle { rig.apvts, { 0.1, 1.0 } };
};

TEST_F (ValuePopups, KnobBubbleShowsTheValueOrTheHelpText)
{
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::centreOut, Config::Gain::inputGain.id);
    knob.setTextValueSuffix (" dB");
    knob.setHelpText ("Input Gain \n Trim Control");
    test::setFromElsewhere (rig, Config::Gain::inputGain.id, 3.5f);

    {
        InfoMode off (false);
        ASSERT_EQ (knob.getPopup().textsShown(), juce::StringArray ("3.50 dB"));
        EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (widthOf ("3.50 dB") + 15, 30));
    }
    {
        InfoMode on (true);
        ASSERT_EQ (knob.getPopup().textsShown(), juce::StringArray ("Input Gain \n Trim Control"));
        EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (widthOf ("Input Gain \n Trim Control") + 5, 70));
    }
}

TEST_F (ValuePopups, EmptyValueTextGivesTheNarrowestBubble)
{
    InfoMode off (false);
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::editor, "noSuchParameter");
    knob.textFromValueFunction = [] (double) { return juce::String(); };
    EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (15, 30));
}

TEST_F (ValuePopups, TwoValueBubbles)
{
    band.setHelpText ("Band");
    angle.setHelpText ("Release");

    {
        InfoMode off (false);
        EXPECT_EQ (band.getPopup().textsShown(), juce::StringArray ("20000 Hz", "1265 Hz"));
        EXPECT_EQ (contentSizeOf (band.getPopup()), juce::Point<int> (widthOf ("20000 Hz") + 100, 60));
        EXPECT_EQ (angle.getPopup().textsShown(), juce::StringArray ("0.10 - 1.00"));
        EXPECT_EQ (contentSizeOf (angle.getPopup()), juce::Point<int> (widthOf ("1.00") + 200, 60));
    }
    {
        // In info mode the help text shows, but the size still comes from the maximum.
        InfoMode on (true);
        EXPECT_EQ (band.getPopup().textsShown(), juce::StringArray ("Band"));
        EXPECT_EQ (contentSizeOf (band.getPopup()), juce::Point<int> (widthOf ("20000 Hz") + 100, 60));
        EXPECT_EQ (angle.getPopup().textsShown(), juce::StringArray ("Release"));
    }
}

TEST_F (ValuePopups, InInfoModeAControlWithoutHelpTextShowsItsValue)
{
    // A bubble with nothing to say would shrink to a few empty pixels.
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::small, Config::Pumper::pumperRate.id);
    test::setFromElsewhere (rig, Config::Pumper::pumperRate.id, 4.5f);

    struct Case
    {
        const char* helpText;
        juce::StringArray knobShows, bandShows, angleShows;
    };

    const Case cases[] {
        { "", { "4.50" }, { "20000 Hz", "1265 Hz" }, { "0.10 - 1.00" } },
        { " \n ", { "4.50" }, { "20000 Hz", "1265 Hz" }, { "0.10 - 1.00" } },
        { "Rate", { "Rate" }, { "Rate" }, { "Rate" } },
    };

    InfoMode on (true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("help text \"") + c.helpText + "\"");
        knob.setHelpText (c.helpText);
        band.setHelpText (c.helpText);
        angle.setHelpText (c.helpText);

        EXPECT_EQ (knob.getPopup().textsShown(), c.knobShows);
        EXPECT_EQ (band.getPopup().textsShown(), c.bandShows);
        EXPECT_EQ (angle.getPopup().textsShown(), c.angleShows);
    }

    // Without a help text the knob's bubble is sized as in value mode too.
    knob.setHelpText ({});
    EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (widthOf ("4.50") + 15, 30));
}

TEST_F (ValuePopups, BubbleJoinsAndLeavesTheOutermostParent)
{
    juce::Component editor, rack;
    editor.setBounds (0, 0, 400, 300);
    rack.setBounds (0, 0, 200, 300);
    editor.addAndMakeVisible (rack);
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::rack, Config::Wow::wowRate.id);
    knob.setBounds (50, 50, 55, 63);
    rack.addAndMakeVisible (knob);

    knob.getPopup().show();
    EXPECT_EQ (knob.getPopup().getParentComponent(), &editor);
    EXPECT_TRUE (knob.getPopup().isVisible());
    EXPECT_EQ (editor.getIndexOfChildComponent (&knob.getPopup()), editor.getNumChildComponents() - 1);

    knob.getPopup().hide();
    EXPECT_EQ (knob.getPopup().getParentComponent(), nullptr);
    EXPECT_FALSE (knob.getPopup().isVisible());
}
} // namespace
