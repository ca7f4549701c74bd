#pragma once

#include "CustomLookAndFeelTT.h"
#include "EditorResizeCorner.h"
#include "EditorSettings.h"
#include "EditorSizeConstrainer.h"
#include "FilmStripComponent.h"
#include "FxChainOrderer.h"
#include "HostWindowHints.h"
#include "ImageToggleButton.h"
#include "RotaryKnob.h"
#include "ScaledPicture.h"
#include "presets/PresetEditor.h"
#include "presets/PresetsWindow.h"
#include "presets/SamplerEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VentriskAudioProcessor;

/** Ferrawn's editor: the background, the rack area with the five effect
    racks in chain order, the preset bar and the preset browser, the master
    section's knobs and switches, the two output meters, tooltips and the
    info mode.

    A press on the preset bar's name shows or hides the browser; a preset
    chosen there is loaded through the bar, which shows it only once loaded,
    and a double click that loaded it also hides the browser. After a save
    or a delete the bar tells the editor, which refills an open browser.

    Everything is placed on a fixed design grid of 1066 x 528 units and the
    whole picture is scaled uniformly with the window, between half and twice
    the design size at the design's aspect ratio. A window of another shape,
    which a host may force, shows the whole picture as large as fits, centred,
    with black bars beside it. In an LV2 host, which keeps its window when the
    editor asks for a smaller size, the editor keeps the size the user dragged
    its corner to (see EditorSizeConstrainer) and names its limits on the
    host's window (see HostWindowHints). The last scale is kept in the
    editor's own settings file.

    No control takes keyboard focus: a switch with focus would take Return or
    space as a click, and those keys belong to the host.

    Building the editor installs the embedded typeface as the default
    sans-serif face of JUCE's default look-and-feel, so that every text that
    asks for that face draws in it; it stays installed.

    Opening the editor changes nothing in the processor: every control binds
    to its parameter without writing it, and the editor listens to no
    parameter itself (the preset service marks edits on its own).

    Threading: message thread only. Changes from other threads reach the
    controls through their parameter bindings, on the message thread.
*/
class VentriskEditor : public juce::AudioProcessorEditor,
                       private juce::ChangeListener
{
public:
    /** The editor with its settings in the usual place. [message thread; allocates] */
    explicit VentriskEditor (VentriskAudioProcessor& processor);

    /** The editor with the given settings file (tests keep theirs apart). [message thread; allocates] */
    VentriskEditor (VentriskAudioProcessor& processor, std::unique_ptr<EditorSettings> settings);

    /** [message thread; writes the settings file when it changed] */
    ~VentriskEditor() override;

    /** The background stretched over the window. [message thread] */
    void paint (juce::Graphics& g) override;

    /** Scales every child's design rectangle by the largest scale at which
        the design fits the window (the width over 1066 for a window of the
        design's shape), centres it, and stores that scale. [message thread] */
    void resized() override;

    /** Escape (without modifiers) hides an open preset browser and is used;
        every other key goes on to the host. [message thread] */
    bool keyPressed (const juce::KeyPress& key) override;

    /** In an LV2 host, names the editor's size limits on the host's window
        again after each resize of it. [message thread] */
    void parentSizeChanged() override;
    void parentHierarchyChanged() override;

    /** The least and largest size an LV2 host's window is told, in the
        editor's pixels: from half the design size up to the size the user
        gave the editor; while the user drags its corner, the least is the
        dragged size, so the host's window grows with it. [message thread] */
    HostWindowHints::Limits hostWindowLimits() const;

    //==============================================================================
    /** The current scale of the picture: the window's width over 1066, or
        less when the window is relatively taller. [message thread] */
    float getSizeRatio() const noexcept { return sizeRatio; }

    /** The rack area. [message thread] */
    Gui::FxChainOrderer& getChainOrderer() noexcept { return fxChainOrderer; }

    /** The preset bar. [message thread] */
    Gui::PresetEditor& getPresetBar() noexcept { return presetEditor; }

    /** The preset browser. [message thread] */
    PresetsWindow& getPresetBrowser() noexcept { return presetsWindow; }

private:
    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<int> designBounds;
    };

    void addMasterKnobs();
    void addMasterSwitches();
    void addMeters();
    void placePresetPanels();
    void setWindowLimits (float ratio);
    bool publishHostWindowLimits();
    void handleResizeEnd();
    void keepKeysFromControls (juce::Component& parent);
    juce::Rectangle<float> contentArea() const;
    void handleInfoButtonClicked();
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void handlePresetChosen (const juce::String& path, bool doubleClick);
    void place (juce::Component& component, juce::Rectangle<int> designBounds);

    static bool installEmbeddedTypeface();

    VentriskAudioProcessor& processor;

    /** The design size, in design units, as the processor publishes it. */
    const int designWidth, designHeight;

    /** Installed before any child is built, so no child's place or presence changes the type. */
    const bool typefaceInstalled = installEmbeddedTypeface();

    Gui::ScaledPicture background;
    Gui::SamplerEditor samplerEditor;
    Gui::FxChainOrderer fxChainOrderer;
    Gui::PresetEditor presetEditor;
    PresetsWindow presetsWindow;

    juce::TooltipWindow tooltipWindow { this, 700 };
    CustomLookAndFeelTT tooltipLookAndFeel;

    std::unique_ptr<Gui::RotaryKnob> stereoWidthKnob, stereoCrossoverKnob, highPassKnob, lowPassKnob, peakFreqKnob,
                                     peakQKnob, peakGainKnob, dryWetKnob, outputGainKnob, inputGainKnob, compressorKnob;
    std::unique_ptr<Gui::ImageToggleButton> powerButton, infoButton, eqButton, compButton, stereoButton;
    bool infoEnabled = false;

    FilmStripComponent leftMeter, rightMeter;

    EditorSizeConstrainer constrainer { designWidth, designHeight };
    float storedRatio = 1.0f;
    float sizeRatio = 1.0f;
    std::unique_ptr<EditorSettings> settings;

    /** The window whose first paint was followed by the editor's limits. */
    juce::ComponentPeer* paintedPeer = nullptr;

    /** Every scaled child with its rectangle in design units. */
    std::vector<Placement> placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VentriskEditor)
};
