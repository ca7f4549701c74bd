// Ferrawn's editor window: layout and scaling, the settings file, keys, the
// info switch, tooltips, and that opening it changes nothing.

#include "gui/Artwork.h"
#include "gui/CustomLookAndFeelTT.h"
#include "gui/GlobalStateManager.h"
#include "gui/PluginEditor.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "presets/SamplerEditor.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Rect = juce::Rectangle<int>;

/** Every scaled child of the editor, by component id, with its rectangle in design units. */
const std::vector<std::pair<const char*, Rect>> designLayout {
    { "highPassKnob", { 417, 475, 38, 38 } },   { "lowPassKnob", { 462, 475, 38, 38 } },
    { "peakFreqKnob", { 592, 475, 38, 38 } },   { "peakQKnob", { 642, 475, 38, 38 } },
    { "peakGainKnob", { 692, 475, 38, 38 } },   { "dryWetKnob", { 328, 12, 38, 38 } },
    { "outputGainKnob", { 279, 12, 38, 38 } },  { "inputGainKnob", { 229, 12, 38, 38 } },
    { "compressorKnob", { 172, 475, 38, 38 } }, { "stereoCrossoverKnob", { 946, 475, 38, 38 } },
    { "stereoWidthKnob", { 999, 475, 38, 38 } },
    { "powerButton", { 1, 18, 55, 25 } },       { "infoButton", { 906, 12, 41, 41 } },
    { "eqButton", { 316, 484, 24, 24 } },       { "compButton", { 71, 484, 24, 24 } },
    { "stereoButton", { 811, 484, 24, 24 } },
    { "fxChainOrderer", { 8, 62, 1050, 400 } },
    { "leftMeter", { 756, 20, 128, 14 } },      { "rightMeter", { 756, 29, 128, 14 } },
    { "presetBar", { 427, 3, 365, 45 } },       { "presetBrowser", { 99, 9, 647, 345 } },
};

// Searches only the direct children, so every id in designLayout must sit directly in the editor;
// returns nullptr when none matches, which the callers ASSERT against.
juce::Component* child (juce::Component& parent, const juce::String& id)
{
    for (auto* c : parent.getChildren())
        if (c->getComponentID() == id)
            return c;

    return nullptr;
}

/** Counts every parameter change and gesture, and every change of the state tree. */
class ChangeCounter final : public juce::AudioProcessorParameter::Listener,
                            public juce::ValueTree::Listener
{
public:
    // Subscribes to every parameter and to the state tree; the destructor unsubscribes, so a
    // counter must not outlive the processor it watches.
    explicit ChangeCounter (VentriskAudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);

        processor.apvts.state.addListener (this);
    }

    ~ChangeCounter() override
    {
        processor.apvts.state.removeListener (this);

        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    // Every callback adds one, whatever its kind, so a single count of zero proves that nothing at
    // all happened.
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override { ++changes; }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++changes; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { ++changes; }
    void valueTreeRedirected (juce::ValueTree&) override { ++changes; }

    // Atomic, since parameter listeners can be called from threads other than the message thread.
    std::atomic<int> changes { 0 };

private:
    VentriskAudioProcessor& processor;
};

// Runs the message loop for the given milliseconds so posted, asynchronous updates reach the
// editor.
void pump (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

class Editor : public ::testing::Test
{
protected:
    std::unique_ptr<VentriskEditor> open()
    {
        return std::make_unique<VentriskEditor> (processor, std::make_unique<EditorSettings> (settingsFile));
    }

    void writeStoredRatio (const juce::String& text)
    {
        // The text is placed into the XML unchecked, so values such as "nan" or "wide" reach the
        // editor exactly as written.
        test::ScopedPresetHome::write (settingsFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                                     "  <VALUE name=\"sizeRatio\" val=\"" + text + "\"/>\n</PROPERTIES>\n");
    }

    double storedRatio() const
    {
        juce::PropertiesFile file (settingsFile, EditorSettings::options());
        // -1 when the file or the key is missing, a value no valid case stores.
        return file.getDoubleValue ("sizeRatio", -1.0);
    }

    void setInfoSwitch (juce::Component& editor, bool on)
    {
        // ASSERT_NE inside a void helper returns only from the helper; the test itself carries on.
        auto* button = dynamic_cast<juce::Button*> (child (editor, "infoButton"));
        ASSERT_NE (button, nullptr);
        // A synchronous notification, so the button's listeners have run before this returns.
        button->setToggleState (on, juce::sendNotificationSync);
    }

    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    juce::File settingsFile = home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings");
};

TEST_F (Editor, EveryChildIsItsDesignRectangleTimesTheRatio)
{
    auto editor = open();
    auto& presetBar = editor->getPresetBar();
    auto& presetBrowser = editor->getPresetBrowser();

    for (const float ratio : { 0.5f, 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (ratio);
        // The design size is 1066 by 528, so 0.5 gives 533 by 264 and 2.0 gives 2132 by 1056.
        editor->setSize ((int) (1066.0f * ratio), (int) (528.0f * ratio));
        EXPECT_FLOAT_EQ (editor->getSizeRatio(), ratio);

        for (const auto& [id, design] : designLayout)
        {
            SCOPED_TRACE (id);
            auto* c = child (*editor, id);
            ASSERT_NE (c, nullptr);
            // Children are scaled by their transform, so their on-screen rectangle is their bounds
            // run through it; at 1.5 the input gain knob's 229,12,38,38 must show as
            // 343.5,18,57,57.
            const auto shown = c->getBounds().toFloat().transformedBy (c->getTransform());
            const auto expected = design.toFloat() * ratio;
            EXPECT_NEAR (shown.getX(), expected.getX(), 1e-3f);
            EXPECT_NEAR (shown.getY(), expected.getY(), 1e-3f);
            EXPECT_NEAR (shown.getWidth(), expected.getWidth(), 1e-3f);
            EXPECT_NEAR (shown.getHeight(), expected.getHeight(), 1e-3f);
        }
    }

    EXPECT_TRUE (presetBar.isVisible());
    EXPECT_FALSE (presetBrowser.isVisible());
    EXPECT_EQ (presetBrowser.getParentComponent(), editor.get());
}

TEST_F (Editor, WithoutASizeItsChildrenKeepAnInvertibleScale)
{
    // The editor lays out its children while it is built, before it has a
    // size; a host may also size it to nothing for a moment.
    auto editor = open();
    // A zero size implies a zero ratio; a transform scaled by zero would be singular and could not
    // map points back into the child.
    editor->setSize (0, 0);

    for (const auto& [id, design] : designLayout)
    {
        SCOPED_TRACE (id);
        auto* c = child (*editor, id);
        ASSERT_NE (c, nullptr);
        EXPECT_FALSE (c->getTransform().isSingularity());
    }
}

TEST_F (Editor, OpensAtAUsableStoredRatioOnly)
{
    struct Case { const char* stored; int width; int height; double storedAfter; };
    // Only ratios from 0.5 to 2.0 are used, as 0.49 and 2.01 show; anything out of range or
    // unparsable opens at 1.0, that is 1066 by 528, and is stored back as 1.0.
    const Case cases[] {
        { nullptr, 1066, 528, 1.0 },   // no settings file
        { "1.5", 1599, 792, 1.5 },
        { "0.5", 533, 264, 0.5 },
        { "2.0", 2132, 1056, 2.0 },
        { "0", 1066, 528, 1.0 },
        { "-1.5", 1066, 528, 1.0 },
        { "nan", 1066, 528, 1.0 },
        { "inf", 1066, 528, 1.0 },
        { "1e9", 1066, 528, 1.0 },
        { "0.49", 1066, 528, 1.0 },
        { "2.01", 1066, 528, 1.0 },
        { "wide", 1066, 528, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored == nullptr ? "missing" : c.stored);
        // Each case starts without a settings file, so no value carries over from the previous
        // case.
        settingsFile.deleteFile();

        if (c.stored != nullptr)
            writeStoredRatio (c.stored);

        // Opened and closed once first, so the stored value is checked after the editor has
        // rewritten it.
        open().reset();   // the editor writes its settings when it closes
        EXPECT_DOUBLE_EQ (storedRatio(), c.storedAfter);

        // A second open reads the value the first one stored.
        auto editor = open();
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
    }
}

TEST_F (Editor, ResizingStoresTheNewRatio)
{
    {
        auto editor = open();
        editor->setSize (2132, 1056);
    }
    EXPECT_DOUBLE_EQ (storedRatio(), 2.0);

    {
        // The float quotient of the width, as the editor computes it.
        auto editor = open();
        // 1279 / 1066 is about 1.1998 in float, and the stored double is compared with that float
        // quotient.
        editor->setSize (1279, 633);
    }
    EXPECT_NEAR (storedRatio(), (double) (1279.0f / 1066.0f), 1e-6);

    {
        // A host that forces a size outside the limits does not get it remembered.
        auto editor = open();
        // Whatever size the editor ends with, the ratio stored by the previous block must survive.
        editor->setSize (200, 100);
    }
    EXPECT_NEAR (storedRatio(), (double) (1279.0f / 1066.0f), 1e-6);
}

TEST_F (Editor, TheWholePictureShowsInAWindowOfAnyShape)
{
    struct Shape { int width, height; };
    const Shape shapes[] {
        { 1066, 528 }, { 1279, 633 }, { 2132, 1056 }, { 533, 264 },   // the design's shape
        { 1600, 830 }, { 1066, 800 }, { 700, 1000 },                     // taller
        { 1625, 792 }, { 2132, 600 }, { 1600, 300 }, { 3000, 1056 },     // wider
        { 300, 200 },                                                    // below the limits
    };

    auto editor = open();

    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (juce::String (shape.width) + " x " + juce::String (shape.height));
        editor->setSize (shape.width, shape.height);
        const auto scale = editor->getSizeRatio();
        // Widened by one pixel for the rounding of a design-shaped size to whole pixels.
        const auto window = editor->getLocalBounds().toFloat().expanded (1.0f); // rounding of a design-shaped size

        for (const auto& [id, design] : designLayout)
        {
            SCOPED_TRACE (id);
            auto* c = child (*editor, id);
            ASSERT_NE (c, nullptr);
            const auto transform = c->getTransform();
            // The same ratio on both axes keeps the picture undistorted; a stretched layout would
            // differ between mat00 and mat11.
            EXPECT_FLOAT_EQ (transform.mat00, scale) << "uniform, one scale for all";
            EXPECT_FLOAT_EQ (transform.mat11, scale);
            EXPECT_TRUE (window.contains (c->getBounds().toFloat().transformedBy (transform)));
        }

        // As large as fits: the picture spans the window's width or its height.
        EXPECT_TRUE (1066.0f * scale >= (float) shape.width - 1.0f || 528.0f * scale >= (float) shape.height - 1.0f);
    }
}

TEST_F (Editor, AHostGetsTheLargestEditorThatFitsItsWindow)
{
    struct Case { int offeredWidth, offeredHeight, width, height; };
    const Case cases[] {
        { 1600, 830, 1600, 793 },   // jalv's window, relatively taller
        { 1066, 800, 1066, 528 },
        { 1400, 528, 1066, 528 },   // relatively wider
        { 1279, 633, 1279, 633 },   // already the design's shape
        { 3000, 2000, 2132, 1056 }, // at most twice the design
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.offeredWidth) + " x " + juce::String (c.offeredHeight));
        auto editor = open();
        // setBoundsConstrained goes through the editor's constrainer, which keeps the design's
        // shape and caps the size at twice the design, so 3000 by 2000 becomes 2132 by 1056.
        editor->setBoundsConstrained ({ c.offeredWidth, c.offeredHeight }); // what a host's wrapper does
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
    }

    // The user's own drag of the corner to the right grows the editor at the design's shape.
    auto editor = open();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    constrainer->resizeStart();
    // The arguments after the bounds say the bottom and right edges are dragged; unlike the host's
    // 1400 by 528 above, which shrinks to 1066 by 528, the drag grows the height to 693.
    constrainer->setBoundsForComponent (editor.get(), { 1400, 528 }, false, false, true, true);
    constrainer->resizeEnd();
    EXPECT_EQ (editor->getWidth(), 1400);
    EXPECT_EQ (editor->getHeight(), 693);
}

TEST_F (Editor, OpeningAndClosingTwentyTimesChangesNothing)
{
    // State, desktop windows and every change are all taken before the first open, so anything an
    // editor leaves behind shows up after the loop.
    const auto stateBefore = processor.apvts.copyState().toXmlString();
    const auto desktopComponents = juce::Desktop::getInstance().getNumComponents();
    ChangeCounter counter (processor);

    for (int i = 0; i < 20; ++i)
    {
        auto editor = open();
        editor->setVisible (true);
        pump();
        // The editor is destroyed before the pump, so deferred cleanup runs before the next pass.
        editor.reset();
        pump();
    }

    EXPECT_EQ (counter.changes.load(), 0);
    EXPECT_EQ (processor.apvts.copyState().toXmlString(), stateBefore);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopComponents);
}

TEST_F (Editor, InfoSwitchTurnsKnobBubblesToHelpTexts)
{
    auto editor = open();
    auto* knob = dynamic_cast<Gui::RotaryKnob*> (child (*editor, "inputGainKnob"));
    ASSERT_NE (knob, nullptr);

    setInfoSwitch (*editor, true);
    // The switch writes through to the infoSW parameter, and the knob's popup turns to its help
    // text.
    EXPECT_EQ (processor.apvts.getRawParameterValue (Config::Gain::infoSW.id)->load(), 1.0f);
    EXPECT_EQ (knob->getPopup().textsShown(), juce::StringArray ("Input Gain \n Trim Control"));

    setInfoSwitch (*editor, false);
    // With the switch off, the popup shows the knob's value as text again.
    EXPECT_EQ (knob->getPopup().textsShown(), juce::StringArray (knob->getTextFromValue (knob->getValue())));

    // The host turns it on while the editor is open.
    processor.apvts.getParameter (Config::Gain::infoSW.id)->setValueNotifyingHost (1.0f);
    // The editor follows a parameter set from the host side only once messages are delivered,
    // hence the pump.
    pump (50);
    EXPECT_TRUE (Gui::GlobalStateManager::getInstance().getInfoMode());
    EXPECT_EQ (knob->getPopup().textsShown(), juce::StringArray ("Input Gain \n Trim Control"));

    processor.apvts.getParameter (Config::Gain::infoSW.id)->setValueNotifyingHost (0.0f);
    pump (50);
    EXPECT_FALSE (Gui::GlobalStateManager::getInstance().getInfoMode());
}

TEST_F (Editor, OpeningTakesTheInfoModeFromTheParameter)
{
    for (const bool on : { true, false })
    {
        processor.apvts.getParameter (Config::Gain::infoSW.id)->setValueNotifyingHost (on ? 1.0f : 0.0f);
        // The manager is set opposite to the parameter, so only the opening editor can make them
        // agree.
        Gui::GlobalStateManager::getInstance().setInfoMode (! on);
        auto editor = open();
        EXPECT_EQ (Gui::GlobalStateManager::getInstance().getInfoMode(), on);
    }
}

TEST_F (Editor, TwoEditorsOpenAtOnceShareTheInfoMode)
{
    VentriskAudioProcessor second;
    auto first = open();
    // Its own settings file, so the two editors do not write each other's size ratio.
    VentriskEditor other (second, std::make_unique<EditorSettings> (settingsFile.getSiblingFile ("other.settings")));
    auto* otherKnob = dynamic_cast<Gui::RotaryKnob*> (child (other, "inputGainKnob"));
    ASSERT_NE (otherKnob, nullptr);

    setInfoSwitch (*first, true);
    EXPECT_EQ (otherKnob->getPopup().textsShown(), juce::StringArray ("Input Gain \n Trim Control"));

    setInfoSwitch (*first, false);
    EXPECT_NE (otherKnob->getPopup().textsShown(), juce::StringArray ("Input Gain \n Trim Control"));
}

TEST_F (Editor, KeysTheEditorDoesNotUseGoOnToTheHost)
{
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;

    struct Case { const char* name; K key; bool browserOpen; bool used; bool browserOpenAfter; };
    // Only plain escape with the browser open is used, and it hides the browser; modified escapes,
    // space, arrows, letters and function keys all return false so the host gets them, and leave
    // the browser as it was.
    const Case cases[] {
        { "escape hides the open browser", K (K::escapeKey), true, true, false },
        { "escape with the browser closed", K (K::escapeKey), false, false, false },
        { "shift escape", K (K::escapeKey, M::shiftModifier, 0), true, false, true },
        { "control escape", K (K::escapeKey, M::ctrlModifier, 0), true, false, true },
        { "alt escape", K (K::escapeKey, M::altModifier, 0), true, false, true },
        { "space, the host's play key", K (K::spaceKey), true, false, true },
        { "a letter", K ('r', M::ctrlModifier, 'r'), false, false, false },
        { "an arrow", K (K::leftKey), true, false, true },
        { "a function key", K (K::F5Key), false, false, false },
    };

    auto editor = open();
    auto& presetBrowser = editor->getPresetBrowser();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        presetBrowser.setVisible (c.browserOpen);
        // keyPressed returning true means the editor used the key; false passes it on.
        EXPECT_EQ (editor->keyPressed (c.key), c.used);
        EXPECT_EQ (presetBrowser.isVisible(), c.browserOpenAfter);
    }

    // A fresh editor's browser is closed: escape goes to the host.
    auto fresh = open();
    EXPECT_FALSE (fresh->keyPressed (K (K::escapeKey)));
}

TEST_F (Editor, TooltipsBelongToTheEditorAndShowTheirText)
{
    auto editor = open();
    int tooltipWindows = 0;

    // Only direct children are counted: exactly one tooltip window belongs to the editor.
    for (auto* c : editor->getChildren())
        tooltipWindows += dynamic_cast<juce::TooltipWindow*> (c) != nullptr ? 1 : 0;

    EXPECT_EQ (tooltipWindows, 1);
    EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient*> (child (*editor, "powerButton"))->getTooltip(), " Power On/Off ");
    EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient*> (child (*editor, "infoButton"))->getTooltip(), " ToolTips On/Off ");

    CustomLookAndFeelTT look;
    // A 120 by 20 image cleared to transparent, so any bright pixel must come from the drawn
    // tooltip.
    juce::Image image (juce::Image::ARGB, 120, 20, true);
    {
        juce::Graphics g (image);
        look.drawTooltip (g, " Power On/Off ", image.getWidth(), image.getHeight());
    }

    int textPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            textPixels += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;

    // More than 40 pixels brighter than half show the text was drawn, and the corner pixel shows a
    // black background behind it.
    EXPECT_GT (textPixels, 40);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colours::black);
}

TEST_F (Editor, SampleNamePanelFollowsTheState)
{
    Gui::SamplerEditor panel (processor);
    panel.setSize (140, 40);
    // Inside a 140 by 40 panel, its child starts 4 pixels down and fills the remaining 36.
    EXPECT_EQ (panel.getChildComponent (0)->getBounds(), Rect (0, 4, 140, 36));
    EXPECT_EQ (panel.nameShown(), "");

    const juce::Identifier key { Config::SamplePlayer::currentFileName.key };
    processor.apvts.state.setProperty (key, "tape hiss.wav", nullptr);
    pump (50);
    EXPECT_EQ (panel.nameShown(), "tape hiss.wav");

    auto restored = processor.apvts.copyState();
    restored.setProperty (key, "vinyl.aiff", nullptr);
    // replaceState swaps in a whole new tree, so the panel must follow a replaced state as well as
    // a changed property.
    processor.apvts.replaceState (restored);
    pump (50);
    EXPECT_EQ (panel.nameShown(), "vinyl.aiff");
}
} // namespace

TEST_F (Editor, InstallsTheEmbeddedTypefaceItselfBeforeAnyRack)
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    const auto embedded = Gui::Artwork::createTypeface();
    const auto defaultSansIsEmbedded = [&]
    {
        const auto typeface = lookAndFeel.getTypefaceForFont (juce::Font (12.0f));
        return typeface != nullptr && typeface->getName() == embedded->getName() && typeface->getStyle() == embedded->getStyle();
    };

    // Clears the default sans face so the system's own face is used, which the ASSERT checks
    // differs from the embedded one.
    lookAndFeel.setDefaultSansSerifTypeface (nullptr);
    ASSERT_FALSE (defaultSansIsEmbedded()) << "the system's own face must differ for this test to tell";

    // No rack decides the editor's type, so removing or moving one cannot change it.
    {
        // Building the racks alone must leave the face as it is; only opening the editor installs
        // it.
        Gui::FxChainOrderer racks (processor);
        EXPECT_FALSE (defaultSansIsEmbedded());
    }

    const auto editor = open();
    EXPECT_TRUE (defaultSansIsEmbedded());
}
