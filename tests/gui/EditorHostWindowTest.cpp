// The editor inside a host's window that keeps its own size: an LV2 host
// embedding the editor through suil (jalv.gtk3, Ardour) leaves its window as
// it is when the editor asks for a smaller one, and sizes the editor back to
// it. The editor then keeps the user's size, and names its limits on the
// window. The test with a real window needs an X display (it runs under Xvfb
// in ctest's "preset-dialogs" entry) and skips without one.

#include "ScopedWrapperType.h"

#include "gui/EditorSettings.h"
#include "gui/HostWindowHints.h"
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "presets/DialogDisplay.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
using Wrapper = juce::AudioProcessor::WrapperType;

/** What JUCE's LV2 wrapper does around the editor: its window takes the
    editor's size whenever the editor changes it, and whenever the window is
    sized (by that, or by the host) it sizes the editor to it through the
    editor's constrainer. */
class LV2WindowStandIn final : public juce::Component,
                               private juce::ComponentListener
{
public:
    explicit LV2WindowStandIn (juce::AudioProcessorEditor& editorToHold) : editor (editorToHold)
    {
        setSize (editor.getWidth(), editor.getHeight());
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
    }

    ~LV2WindowStandIn() override
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    /** The host sizes its window (and so the wrapper's). */
    void hostSizesWindow (juce::Point<int> size) { setSize (size.x, size.y); }

    void resized() override
    {
        const juce::ScopedValueSetter<bool> sizedByWindow (windowIsSizing, true);
        editor.setBoundsConstrained (getLocalBounds());
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized && ! windowIsSizing)
            setSize (editor.getWidth(), editor.getHeight());

    }

    juce::AudioProcessorEditor& editor;
    bool windowIsSizing = false;
};

/** Drags the editor's resize corner by the given steps, as the mouse would. */
class CornerDrag
{
public:
    explicit CornerDrag (VentriskEditor& editor) : corner (*editor.resizableCorner)
    {
        press = juce::Time::getCurrentTime();
        corner.mouseDown (event (start, false));
    }

    ~CornerDrag() { corner.mouseUp (event (start + offset, true)); }

    void to (juce::Point<int> offsetFromPress)
    {
        offset = offsetFromPress.toFloat();
        corner.mouseDrag (event (start + offset, true));
    }

private:
    juce::MouseEvent event (juce::Point<float> at, bool dragged) const
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 dragged ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &corner, &corner,
                                 press, start, press, 1, dragged);
    }

    juce::Component& corner;
    const juce::Point<float> start { 9.0f, 9.0f };
    juce::Point<float> offset;
    juce::Time press;
};

juce::Point<int> sizeOf (const juce::Component& c)
{
    return { c.getWidth(), c.getHeight() };
}

class EditorInAHostWindow : public ::testing::Test
{
protected:
    std::unique_ptr<VentriskAudioProcessor> processorMadeBy (Wrapper wrapper)
    {
        const test::ScopedWrapperType madeBy (wrapper);
        return std::make_unique<VentriskAudioProcessor>();
    }

    std::unique_ptr<VentriskEditor> open (VentriskAudioProcessor& processor)
    {
        return std::make_unique<VentriskEditor> (processor, std::make_unique<EditorSettings> (settingsFile));
    }

    double storedRatio() const
    {
        juce::PropertiesFile file (settingsFile, EditorSettings::options());
        return file.getDoubleValue ("sizeRatio", -1.0);
    }

    test::ScopedPresetHome home;
    juce::File settingsFile = home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings");
};

TEST_F (EditorInAHostWindow, AfterGrowingAnInwardDragKeepsTheDraggedSizeInAnLV2Host)
{
    struct Case
    {
        const char* name;
        Wrapper wrapper;
        bool keepsDraggedSize;   // else the editor fills the host's window again, as ever
    };

    const Case cases[] {
        { "LV2", Wrapper::wrapperType_LV2, true },
        { "VST3", Wrapper::wrapperType_VST3, false },
        { "Standalone", Wrapper::wrapperType_Standalone, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile.deleteFile();
        auto processor = processorMadeBy (c.wrapper);
        juce::Point<int> dragged;

        {
            auto editor = open (*processor);
            ASSERT_NE (editor->resizableCorner, nullptr);
            ASSERT_EQ (sizeOf (*editor), juce::Point<int> (1066, 528));
            LV2WindowStandIn window (*editor);

            // Grown by its corner to 1.5 times; the host's window follows.
            {
                CornerDrag drag (*editor);
                drag.to ({ 533, 264 });
            }
            ASSERT_EQ (sizeOf (*editor), juce::Point<int> (1599, 792));
            const auto hostWindow = sizeOf (window);

            // Dragged inward; the host keeps its window and sizes the
            // editor's back to it after every step, and after the release.
            {
                CornerDrag drag (*editor);

                for (const auto step : { juce::Point<int> (-100, -50), juce::Point<int> (-300, -150), juce::Point<int> (-400, -198) })
                {
                    drag.to (step);
                    dragged = sizeOf (*editor);
                    window.hostSizesWindow (hostWindow);
                }
            }
            window.hostSizesWindow (hostWindow);
            ASSERT_LT (dragged.x, 1599);

            if (c.keepsDraggedSize)
            {
                EXPECT_EQ (sizeOf (*editor), dragged);
                EXPECT_FLOAT_EQ (editor->getSizeRatio(), (float) dragged.x / 1066.0f);
                EXPECT_EQ (sizeOf (window), hostWindow) << "the host kept its window";
            }
            else
            {
                EXPECT_EQ (sizeOf (*editor), hostWindow);
                EXPECT_FLOAT_EQ (editor->getSizeRatio(), 1.5f);
            }
        }

        EXPECT_NEAR (storedRatio(), c.keepsDraggedSize ? (double) dragged.x / 1066.0 : 1.5, 1e-6);
    }
}

TEST_F (EditorInAHostWindow, AnLV2HostsWindowMakesTheEditorSmallerToFitNeverLarger)
{
    auto processor = processorMadeBy (Wrapper::wrapperType_LV2);
    auto editor = open (*processor);
    LV2WindowStandIn window (*editor);

    struct Step { int windowWidth, windowHeight, width, height; };
    const Step steps[] {
        { 800, 600, 800, 397 },      // smaller: the largest editor that fits
        { 400, 200, 400, 199 },      // below the least: what fits, as ever
        { 1600, 830, 1066, 528 },    // larger than the editor's size: its size
        { 2400, 1200, 1066, 528 },
        { 1066, 300, 605, 300 },     // another shape
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (juce::String (s.windowWidth) + " x " + juce::String (s.windowHeight));
        window.hostSizesWindow ({ s.windowWidth, s.windowHeight });
        EXPECT_EQ (sizeOf (*editor), juce::Point<int> (s.width, s.height));
    }
}

TEST_F (EditorInAHostWindow, AnLV2HostsWindowIsToldTheEditorsLimits)
{
    {
        // Opened at 1.5 times: the least is still half the design size.
        juce::PropertiesFile file (settingsFile, EditorSettings::options());
        file.setValue ("sizeRatio", 1.5);
    }

    auto processor = processorMadeBy (Wrapper::wrapperType_LV2);
    auto editor = open (*processor);
    LV2WindowStandIn window (*editor);
    ASSERT_EQ (sizeOf (*editor), juce::Point<int> (1599, 792));

    const auto limits = [&] { return editor->hostWindowLimits(); };
    EXPECT_EQ (limits().minimum, juce::Point<int> (533, 264));
    EXPECT_EQ (limits().maximum, juce::Point<int> (1599, 792));

    juce::Point<int> grown;
    {
        // While dragging, the dragged size is the least, so the host's window grows with it.
        CornerDrag drag (*editor);
        drag.to ({ 300, 149 });
        grown = sizeOf (*editor);
        EXPECT_GT (grown.x, 1599);
        EXPECT_EQ (limits().minimum, grown);
        EXPECT_EQ (limits().maximum, grown);
    }

    EXPECT_EQ (sizeOf (*editor), grown);
    EXPECT_EQ (limits().minimum, juce::Point<int> (533, 264));
    EXPECT_EQ (limits().maximum, grown);
}

TEST_F (EditorInAHostWindow, TheRealWindowNamesTheLeastSizeAfterGrowing)
{
    if (! test::displayForDialogs())
        GTEST_SKIP() << "needs an X display; ctest runs it under Xvfb as \"preset-dialogs\"";

    auto processor = processorMadeBy (Wrapper::wrapperType_LV2);
    auto editor = open (*processor);
    LV2WindowStandIn window (*editor);
    window.addToDesktop (0);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    const auto hints = [&] { return HostWindowHints::read (*peer); };
    ASSERT_TRUE (hints().has_value()) << "the window names no least and largest size";
    EXPECT_EQ (hints()->minimum, juce::Point<int> (533, 264));
    EXPECT_EQ (hints()->maximum, juce::Point<int> (1066, 528));

    {
        CornerDrag drag (*editor);
        drag.to ({ 533, 264 });
        ASSERT_TRUE (hints().has_value());
        EXPECT_EQ (hints()->minimum, juce::Point<int> (1599, 792)) << "while dragging, the host's window grows with the editor";
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_EQ (sizeOf (window), juce::Point<int> (1599, 792));
    ASSERT_TRUE (hints().has_value());
    EXPECT_EQ (hints()->minimum, juce::Point<int> (533, 264));
    EXPECT_EQ (hints()->maximum, juce::Point<int> (1599, 792));

    window.removeFromDesktop();
}
} // namespace
