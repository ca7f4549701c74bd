// The value bubbles: their texts and sizes in and out of info mode, and that
// each stays inside the editor.

#include "ControlRig.h"

#include "gui/ControlSlider.h"
#include "gui/DoubleParameterSlider.h"
#include "gui/EditorSettings.h"
#include "gui/GlobalStateManager.h"
#include "gui/PluginEditor.h"
#include "gui/PumperAngleSlider.h"
#include "gui/RotaryKnob.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
// The text's width in the default font, rounded up, from which the expected bubble sizes are
// built.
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

// Turns the two output arguments into one point, so a size can be compared in a single
// expectation.
juce::Point<int> contentSizeOf (Gui::ValuePopup& popup)
{
    int w = 0, h = 0;
    popup.getContentSize (w, h);
    return { w, h };
}

class ValuePopups : public ::testing::Test
{
protected:
    // The band shows whole hertz with a suffix, as in "1265 Hz", and the angle shows two decimals,
    // as in "0.10".
    ValuePopups()
    {
        band.setParams (Config::Chorus::chorusLC.id, Config::Chorus::chorusHC.id);
        band.setNumDecimalPlacesToDisplay (0);
        band.setTextValueSuffix (" Hz");

        angle.setParams (Config::Pumper::pumperReleaseStart.id, Config::Pumper::pumperReleaseEnd.id);
        angle.setNumDecimalPlacesToDisplay (2);
    }

    test::ParameterTreeRig rig;
    // Both sliders are declared after rig, so its parameter tree exists before they bind to it.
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
        // A value bubble is the text's width plus 15 by 30.
        EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (widthOf ("3.50 dB") + 15, 30));
    }
    {
        InfoMode on (true);
        ASSERT_EQ (knob.getPopup().textsShown(), juce::StringArray ("Input Gain \n Trim Control"));
        // An info bubble is the help text's width plus 5 by 70, measured over the whole string,
        // line break included.
        EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (widthOf ("Input Gain \n Trim Control") + 5, 70));
    }
}

TEST_F (ValuePopups, EmptyValueTextGivesTheNarrowestBubble)
{
    InfoMode off (false);
    // The knob is bound to no parameter and still builds its bubble.
    Gui::RotaryKnob knob (rig.apvts, Gui::RotaryKnob::editor, "noSuchParameter");
    knob.textFromValueFunction = [] (double) { return juce::String(); };
    // With no text at all, only the padding of 15 by 30 remains.
    EXPECT_EQ (contentSizeOf (knob.getPopup()), juce::Point<int> (15, 30));
}

TEST_F (ValuePopups, TwoValueBubbles)
{
    band.setHelpText ("Band");
    angle.setHelpText ("Release");

    {
        InfoMode off (false);
        // The maximum's text comes first, and the band's bubble is sized from it alone plus 100,
        // by 60.
        EXPECT_EQ (band.getPopup().textsShown(), juce::StringArray ("20000 Hz", "1265 Hz"));
        EXPECT_EQ (contentSizeOf (band.getPopup()), juce::Point<int> (widthOf ("20000 Hz") + 100, 60));
        // The angle joins both values into one text, yet it is sized from the width of "1.00" plus
        // 200, by 60.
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

    // A help text of spaces and a line break counts as no help text, just like an empty one; only
    // a text with visible characters replaces the values.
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

    // The bubble goes onto the outermost ancestor, the editor rather than the rack that holds the
    // knob, as its last child, which is painted above the others.
    knob.getPopup().show();
    EXPECT_EQ (knob.getPopup().getParentComponent(), &editor);
    EXPECT_TRUE (knob.getPopup().isVisible());
    EXPECT_EQ (editor.getIndexOfChildComponent (&knob.getPopup()), editor.getNumChildComponents() - 1);

    // Hiding takes the bubble off the editor again rather than only making it invisible.
    knob.getPopup().hide();
    EXPECT_EQ (knob.getPopup().getParentComponent(), nullptr);
    EXPECT_FALSE (knob.getPopup().isVisible());
}
/** Every control with a bubble below the given component, in the order built. */
void collectBubbleControls (juce::Component& parent, std::vector<Gui::ControlSlider*>& controls)
{
    for (auto* c : parent.getChildren())
    {
        if (auto* control = dynamic_cast<Gui::ControlSlider*> (c))
            controls.push_back (control);

        // The recursion also descends into a matched control, so controls nested inside others are
        // collected too, depth first in child order.
        collectBubbleControls (*c, controls);
    }
}

// Only the top component's direct children are searched, since a shown bubble sits there; nullptr
// when nothing is shown.
Gui::ValuePopup* bubbleOn (juce::Component& top)
{
    for (auto* c : top.getChildren())
        if (auto* bubble = dynamic_cast<Gui::ValuePopup*> (c))
            return bubble;

    return nullptr;
}

juce::MouseEvent hoverOver (juce::Component& control)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = control.getLocalBounds().getCentre().toFloat();
    // A hover at the control's centre in its own coordinates: no modifiers, no clicks and no drag,
    // with the control as both event component and originator.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, {},
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &control, &control, now,
                             centre, now, 0, false);
}

TEST (ValuePopupPlacement, EveryBubbleStaysInsideTheEditorAlsoBesideItsRightEdge)
{
    // The wow rack, last in the chain, stands at the editor's right edge.
    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    // The settings file lies beside the scoped documents folder, so the editor reads and writes
    // nothing in the real home folder.
    VentriskEditor editor (processor, std::make_unique<EditorSettings> (home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings")));

    std::vector<Gui::ControlSlider*> controls;
    collectBubbleControls (editor, controls);

    struct Case
    {
        const char* name;
        int width, height;
        bool inAWiderWindow;   // a host's window with room beside the editor
    };

    // Three scales of the design size and, last, the design size inside a larger parent.
    const Case cases[] {
        { "design size", 1066, 528, false },
        { "half size", 533, 264, false },
        { "twice the size", 2132, 1056, false },
        { "in a wider host window", 1066, 528, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Created anew in each case; without a wider window the editor is its own top-level
        // component.
        juce::Component hostWindow;
        editor.setSize (c.width, c.height);

        if (c.inAWiderWindow)
        {
            // 400 pixels of room beside the editor mean that a bubble kept inside only the
            // top-level component could still pass beyond the editor's right edge; the check below
            // forbids that.
            hostWindow.setSize (c.width + 400, c.height + 100);
            hostWindow.addAndMakeVisible (editor);
        }

        auto& top = *editor.getTopLevelComponent();
        juce::StringArray tried;

        // Both modes, since info mode shows help texts that can be wider than the values.
        for (const bool info : { false, true })
        {
            InfoMode mode (info);

            for (auto* control : controls)
            {
                control->mouseEnter (hoverOver (*control));
                auto* bubble = bubbleOn (top);

                if (bubble == nullptr)
                    continue;   // a control built without a bubble

                SCOPED_TRACE ((info ? "info: " : "values: ") + bubble->textsShown().joinIntoString (" / "));
                // The editor's bounds are converted into the top component's coordinates, in which
                // the bubble's bounds are given.
                EXPECT_TRUE (top.getLocalArea (&editor, editor.getLocalBounds()).contains (bubble->getBounds()))
                    << bubble->getBounds().toString() << " reaches out of the editor";

                // The first text is recorded, so the flutter controls can be shown to have been
                // reached.
                tried.add (bubble->textsShown()[0]);
                // Hiding this bubble first means the next search finds the next control's bubble
                // and not this one.
                control->mouseExit (hoverOver (*control));
            }
        }

        // Among them the bubbles that were cut at the right edge: the wow
        // rack's flutter controls, whose help texts are wide.
        EXPECT_TRUE (tried.contains ("Flutter Rate: \n Slow to Fast"));
        EXPECT_TRUE (tried.contains (" Flutter Depth: \n Less to More "));

        // The editor leaves the host window before that window goes out of scope, so the next case
        // starts with the editor at the top.
        if (c.inAWiderWindow)
            hostWindow.removeChildComponent (&editor);
    }
}
} // namespace
