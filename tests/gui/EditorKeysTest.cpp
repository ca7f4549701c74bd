// Keys belong to the host: no control of the editor takes keyboard focus, so a
// Return or space meant for the host after a click on a switch flips nothing.
// The click test needs an X display (it runs under Xvfb in ctest's
// "preset-dialogs" entry) and skips without one.

#include "gui/EditorSettings.h"
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "presets/DialogDisplay.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
bool isButtonSliderOrBox (const juce::Component& c)
{
    return dynamic_cast<const juce::Button*> (&c) != nullptr || dynamic_cast<const juce::Slider*> (&c) != nullptr
           || dynamic_cast<const juce::ComboBox*> (&c) != nullptr;
}

/** Every button, slider and box in the editor, shown or not, front to back. */
void collectControls (juce::Component& parent, std::vector<juce::Component*>& controls)
{
    for (auto* c : parent.getChildren())
    {
        if (isButtonSliderOrBox (*c))
            controls.push_back (c);

        collectControls (*c, controls);
    }
}

juce::String describe (const juce::Component& c)
{
    juce::String path;

    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        path = (p->getComponentID().isNotEmpty() ? p->getComponentID() : p->getName()) + "/" + path;

    return path + " " + typeid (c).name();
}

void deliverMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

class EditorKeys : public ::testing::Test
{
protected:
    std::unique_ptr<VentriskEditor> open()
    {
        return std::make_unique<VentriskEditor> (processor, std::make_unique<EditorSettings> (settingsFile));
    }

    std::vector<float> parameterValues() const
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    juce::File settingsFile = home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings");
};

TEST_F (EditorKeys, KeyboardFocusReachesNoControl)
{
    auto editor = open();
    std::vector<juce::Component*> controls;
    collectControls (*editor, controls);
    ASSERT_GT (controls.size(), 40u);

    // Every control shown, the range sliders and the open browser's too.
    for (auto* c : controls)
        for (auto* shown = c; shown != editor.get(); shown = shown->getParentComponent())
            shown->setVisible (true);

    // What a click or the tab key can hand the focus to: the browser takes
    // the arrow keys, and nothing else may take any key.
    juce::KeyboardFocusTraverser traverser;
    for (auto* c : traverser.getAllComponents (editor.get()))
        EXPECT_EQ (c, &editor->getPresetBrowser()) << describe (*c);
}

TEST_F (EditorKeys, AClickThenReturnOrSpaceChangesNoParameter)
{
    if (! test::displayForDialogs())
        GTEST_SKIP() << "needs an X display";

    auto editor = open();
    editor->addToDesktop (0); // a window of its own, as in a host
    editor->setVisible (true);
    deliverMessages (300);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    std::vector<juce::Component*> controls;
    collectControls (*editor, controls);

    using Mouse = juce::MouseInputSource;
    auto time = juce::Time::currentTimeMillis();
    auto mouse = [&] (juce::Point<float> at, juce::ModifierKeys buttons) {
        peer->handleMouseEvent (Mouse::InputSourceType::mouse, at, buttons, Mouse::defaultPressure,
                                Mouse::defaultOrientation, time += 400);
    };

    int clicked = 0;

    for (auto* control : controls)
    {
        if (! control->isShowing())
            continue;

        SCOPED_TRACE (describe (*control).toStdString());
        const auto centre = editor->getLocalPoint (control, control->getLocalBounds().getCentre().toFloat());
        mouse (centre, {});
        mouse (centre, juce::ModifierKeys::leftButtonModifier);
        mouse (centre, {});
        deliverMessages (30);

        // What the click opened (a menu, a dialog) is closed before the keys.
        juce::PopupMenu::dismissAllActiveMenus();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        deliverMessages (30);
        const auto afterClick = parameterValues();

        for (const auto key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey) })
        {
            peer->handleKeyUpOrDown (true);
            peer->handleKeyPress (key);
            peer->handleKeyUpOrDown (false);
            deliverMessages (30);
        }

        EXPECT_EQ (parameterValues(), afterClick);
        ++clicked;
    }

    EXPECT_GT (clicked, 40);
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    editor->removeFromDesktop();
}
} // namespace
