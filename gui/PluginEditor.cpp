#include "PluginEditor.h"

#include "Artwork.h"
#include "Backdrop.h"
#include "GlobalStateManager.h"

#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

#include <cmath>

namespace
{
using Rect = juce::Rectangle<int>;

// Children placed in design units; the whole picture is scaled with the window.
const Rect presetBarBounds { 427, 3, 365, 45 };
const Rect presetBrowserBounds { 99, 9, 647, 345 };
const Rect chainOrdererBounds { 8, 62, 1050, 400 };
const Rect leftMeterBounds { 756, 20, 128, 14 };
const Rect rightMeterBounds { 756, 29, 128, 14 };

constexpr float meterOpacity = 1.0f;
} // namespace

//==============================================================================
VentriskEditor::VentriskEditor (VentriskAudioProcessor& p)
    : VentriskEditor (p, std::make_unique<EditorSettings>())
{
}

bool VentriskEditor::installEmbeddedTypeface()
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (Gui::Artwork::createTypeface());
    return true;
}

VentriskEditor::VentriskEditor (VentriskAudioProcessor& p, std::unique_ptr<EditorSettings> settingsToUse)
    : juce::AudioProcessorEditor (p),
      processor (p),
      designWidth (p.baseWidth),
      designHeight (p.baseHeight),
      background (Gui::Artwork::image (Gui::Artwork::Role::editorBackground)),
      samplerEditor (p),
      fxChainOrderer (p),
      presetEditor (*p.presetManager),
      presetsWindow (*p.presetManager),
      leftMeter (p.outputLevelLeft(), meterOpacity),
      rightMeter (p.outputLevelRight(), meterOpacity),
      settings (std::move (settingsToUse))
{
    // The sample's name shows in the sampler rack's sample box, where it is
    // chosen; the design has no free place for this panel, so it gets no bounds.
    samplerEditor.setComponentID ("samplerEditor");
    fxChainOrderer.setComponentID ("fxChainOrderer");
    addAndMakeVisible (samplerEditor);
    addAndMakeVisible (fxChainOrderer);
    place (fxChainOrderer, chainOrdererBounds);

    tooltipWindow.setLookAndFeel (&tooltipLookAndFeel);

    addMasterKnobs();
    addMasterSwitches();
    addMeters();

    // After the knobs and switches, so the open browser covers those it overlaps.
    presetEditor.setComponentID ("presetBar");
    presetsWindow.setComponentID ("presetBrowser");
    placePresetPanels();
    presetEditor.boxArea.addChangeListener (this);
    presetEditor.addChangeListener (this);
    presetsWindow.onPresetChosen = [this] (juce::String path, bool doubleClick) { handlePresetChosen (path, doubleClick); };

    storedRatio = settings->readSizeRatio();
    setWindowLimits (storedRatio);
    keepKeysFromControls (*this);
}

VentriskEditor::~VentriskEditor()
{
    presetEditor.removeChangeListener (this);
    presetEditor.boxArea.removeChangeListener (this);
    tooltipWindow.setLookAndFeel (nullptr);
}

//==============================================================================
void VentriskEditor::addMasterKnobs()
{
    struct KnobRow
    {
        std::unique_ptr<Gui::RotaryKnob> VentriskEditor::*member;
        const char* name;
        const Config::Float& parameter;
        Gui::RotaryKnob::Type type;
        const char* suffix;   // null: JUCE's default
        int decimals;         // -1: JUCE's default
        const char* helpText;
        Rect bounds;
    };

    using K = Gui::RotaryKnob;
    const KnobRow rows[] {
        { &VentriskEditor::highPassKnob, "highPassKnob", Config::Filter::highPassFilter, K::editor, " Hz", 2,
          "High Pass Filter \n Cutoff Adjust", { 417, 475, 38, 38 } },
        { &VentriskEditor::lowPassKnob, "lowPassKnob", Config::Filter::lowPassFilter, K::editorLowPass, " Hz", 2,
          "Low Pass Filter \n Cutoff Adjust", { 462, 475, 38, 38 } },
        { &VentriskEditor::peakFreqKnob, "peakFreqKnob", Config::Filter::peakFreq, K::editor, " Hz", 2,
          "Peak Filter \n Frequency Select", { 592, 475, 38, 38 } },
        { &VentriskEditor::peakQKnob, "peakQKnob", Config::Filter::peakQ, K::editor, nullptr, 1,
          "Q - Width \n (wide/ Narrow)", { 642, 475, 38, 38 } },
        { &VentriskEditor::peakGainKnob, "peakGainKnob", Config::Filter::peakGain, K::centreOut, " dB", 1,
          "Peak Filter Gain : \n Boost/Cut", { 692, 475, 38, 38 } },
        { &VentriskEditor::dryWetKnob, "dryWetKnob", Config::Gain::outputDryWet, K::editor, nullptr, 1,
          "Mix: Dry/Wet \n Full Effect", { 328, 12, 38, 38 } },
        { &VentriskEditor::outputGainKnob, "outputGainKnob", Config::Gain::outputGain, K::centreOut, " dB", 1,
          "Output Gain \n Trim Control", { 279, 12, 38, 38 } },
        { &VentriskEditor::inputGainKnob, "inputGainKnob", Config::Gain::inputGain, K::centreOut, " dB", 1,
          "Input Gain \n Trim Control", { 229, 12, 38, 38 } },
        { &VentriskEditor::compressorKnob, "compressorKnob", Config::Gain::compressor, K::editor, nullptr, 0,
          "Compression \n Amount Control", { 172, 475, 38, 38 } },
        { &VentriskEditor::stereoCrossoverKnob, "stereoCrossoverKnob", Config::Stereo::stereoExpanderCO, K::editor, " Hz", 0,
          "Spatial Exp \n Crossover Freq", { 946, 475, 38, 38 } },
        { &VentriskEditor::stereoWidthKnob, "stereoWidthKnob", Config::Stereo::stereoExpanderWidth, K::centreOut, nullptr, -1,
          "Spatial Exp \n Width (mono/stereo) ", { 999, 475, 38, 38 } },
    };

    for (const auto& row : rows)
    {
        auto& knob = this->*(row.member);
        knob = std::make_unique<Gui::RotaryKnob> (processor.apvts, row.type, row.parameter.id);
        knob->setComponentID (row.name);
        addAndMakeVisible (*knob);

        if (row.suffix != nullptr)
            knob->setTextValueSuffix (row.suffix);

        if (row.decimals >= 0)
            knob->setNumDecimalPlacesToDisplay (row.decimals);

        knob->setHelpText (row.helpText);
        place (*knob, row.bounds);
    }
}

void VentriskEditor::addMasterSwitches()
{
    struct SwitchRow
    {
        std::unique_ptr<Gui::ImageToggleButton> VentriskEditor::*member;
        const char* name;
        const Config::Switch& parameter;
        Gui::ImageToggleButton::Type type;
        const char* tooltip;   // null: none
        Rect bounds;
    };

    using B = Gui::ImageToggleButton;
    const SwitchRow rows[] {
        { &VentriskEditor::powerButton, "powerButton", Config::Gain::bypass, B::power, " Power On/Off ", { 1, 18, 55, 25 } },
        { &VentriskEditor::infoButton, "infoButton", Config::Gain::infoSW, B::info, " ToolTips On/Off ", { 906, 12, 41, 41 } },
        { &VentriskEditor::eqButton, "eqButton", Config::Gain::EQbypass, B::equaliser, nullptr, { 316, 484, 24, 24 } },
        { &VentriskEditor::compButton, "compButton", Config::Gain::COMPbypass, B::masterStage, nullptr, { 71, 484, 24, 24 } },
        { &VentriskEditor::stereoButton, "stereoButton", Config::Stereo::bypass, B::masterStage, nullptr, { 811, 484, 24, 24 } },
    };

    for (const auto& row : rows)
    {
        auto& button = this->*(row.member);
        button = std::make_unique<Gui::ImageToggleButton> (processor.apvts, row.type, row.parameter.id);
        button->setComponentID (row.name);
        addAndMakeVisible (*button);

        if (row.tooltip != nullptr)
            button->setTooltip (row.tooltip);

        place (*button, row.bounds);
    }

    // The info mode follows the switch, also when the parameter changes elsewhere while the editor is open.
    handleInfoButtonClicked();
    infoButton->onStateChange = [this] { handleInfoButtonClicked(); };
}

void VentriskEditor::addMeters()
{
    const auto strip = Gui::Artwork::image (Gui::Artwork::Role::outputMeter);
    const auto frames = (size_t) Gui::Artwork::entry (Gui::Artwork::Role::outputMeter).numFrames;

    for (auto* meter : { &leftMeter, &rightMeter })
    {
        meter->setFilmstrip (strip, frames);
        addAndMakeVisible (*meter);
    }

    leftMeter.setComponentID ("leftMeter");
    rightMeter.setComponentID ("rightMeter");
    place (leftMeter, leftMeterBounds);
    place (rightMeter, rightMeterBounds);
}

/** Adds the preset bar (shown) and the preset browser (hidden, over the
    controls) at their places in the design. */
void VentriskEditor::placePresetPanels()
{
    addAndMakeVisible (presetEditor);
    addChildComponent (presetsWindow);

    // The meters stay on top; the browser does not reach them.
    leftMeter.toFront (false);
    rightMeter.toFront (false);

    place (presetEditor, presetBarBounds);
    place (presetsWindow, presetBrowserBounds);
    resized();
}

//==============================================================================
void VentriskEditor::setWindowLimits (float ratio)
{
    setConstrainer (&constrainer);

    // JUCE's corner, whose drags the constrainer tells from a host's requests.
    resizableCorner = std::make_unique<EditorResizeCorner> (*this, constrainer);
    addChildComponent (*resizableCorner);
    resizableCorner->setAlwaysOnTop (true);

    // An LV2 host keeps its window when the editor asks for a smaller one.
    constrainer.setKeepsUserSize (processor.wrapperType == juce::AudioProcessor::wrapperType_LV2);
    constrainer.onResizeEnd = [this] { handleResizeEnd(); };

    setSize ((int) ((float) designWidth * ratio), (int) ((float) designHeight * ratio));
    constrainer.setUserSize ({ getWidth(), getHeight() });
    setResizable (true, true);
}

void VentriskEditor::keepKeysFromControls (juce::Component& parent)
{
    // A button or box with keyboard focus takes Return (and a box the arrows)
    // as a click: a key meant for the host's own dialog or transport would
    // flip the last switch clicked. The controls here are worked by mouse, so
    // none of them takes focus, and a click passes focus up to the window.
    for (auto* c : parent.getChildren())
    {
        if (dynamic_cast<juce::Button*> (c) != nullptr || dynamic_cast<juce::ComboBox*> (c) != nullptr)
            c->setWantsKeyboardFocus (false);

        keepKeysFromControls (*c);
    }
}

void VentriskEditor::place (juce::Component& component, juce::Rectangle<int> designBounds)
{
    placements.push_back ({ &component, designBounds });
}

juce::Rectangle<float> VentriskEditor::contentArea() const
{
    const auto width = (float) designWidth * sizeRatio;
    const auto height = (float) designHeight * sizeRatio;
    const auto left = juce::jmax (0.0f, std::floor (((float) getWidth() - width) / 2.0f));
    const auto top = juce::jmax (0.0f, std::floor (((float) getHeight() - height) / 2.0f));
    return { left, top, width, height };
}

void VentriskEditor::paint (juce::Graphics& g)
{
    // A new window's first paint rewrites its hints: name the limits again.
    if (getPeer() != paintedPeer && publishHostWindowLimits())
        paintedPeer = getPeer();

    // The scaled content's opaque parts cover the background.
    if (Gui::Backdrop::excludeOpaqueTransformedChildren (*this, g))
        return;

    const auto area = contentArea();

    if (! area.contains (getLocalBounds().toFloat()))
        g.fillAll (juce::Colours::black);

    background.draw (g, area);
}

void VentriskEditor::resized()
{
    // Children are placed while the editor is built, before it has a size:
    // a scale of zero would be a singular transform, so wait for the size.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // The width leads, as long as the picture at its scale fits the height
    // (less than a pixel over is the rounding of a design-shaped size); a
    // relatively taller window leaves bars above and below, a relatively
    // wider one bars at the sides.
    const auto byWidth = (float) getWidth() / (float) designWidth;
    const auto byHeight = (float) getHeight() / (float) designHeight;
    sizeRatio = (float) designHeight * byWidth <= (float) getHeight() + 1.0f ? byWidth : byHeight;

    if (settings != nullptr)
        settings->storeSizeRatio (sizeRatio);

    const auto origin = contentArea().getPosition();
    const auto scale = juce::AffineTransform::scale (sizeRatio).translated (origin);

    for (const auto& placement : placements)
    {
        placement.component->setBounds (placement.designBounds);
        placement.component->setTransform (scale);
    }
}

void VentriskEditor::parentSizeChanged()
{
    publishHostWindowLimits();
}

void VentriskEditor::parentHierarchyChanged()
{
    publishHostWindowLimits();
}

HostWindowHints::Limits VentriskEditor::hostWindowLimits() const
{
    // While the user drags, the present size is the least, so the host's
    // window grows with the editor; the user's size is the largest, so the
    // host never stretches the editor's window past it.
    const auto users = constrainer.getUserSize();
    const auto least = constrainer.isUserResizing() ? users
                                                     : juce::Point<int> (constrainer.getMinimumWidth(), constrainer.getMinimumHeight());
    return { least, users };
}

bool VentriskEditor::publishHostWindowLimits()
{
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return false;

    auto* window = getTopLevelComponent();
    auto* peer = getPeer();

    if (window == this || peer == nullptr)
        return false;

    const auto scale = peer->getPlatformScaleFactor();
    const auto inWindowPixels = [&] (juce::Point<int> size)
    {
        const auto area = window->getLocalArea (this, juce::Rectangle<int> (size.x, size.y)).toDouble() * scale;
        return juce::Point<int> (juce::roundToInt (area.getWidth()), juce::roundToInt (area.getHeight()));
    };

    const auto limits = hostWindowLimits();
    return HostWindowHints::publish (*peer, { inWindowPixels (limits.minimum), inWindowPixels (limits.maximum) });
}

void VentriskEditor::handleResizeEnd()
{
    if (! publishHostWindowLimits())
        return;

    // The host reads the limits only when the editor asks for a size, and
    // took the last ones while the drag's size was the least: ask again for
    // the present size (by way of a pixel more), so the host's window can be
    // made smaller again at once.
    const EditorSizeConstrainer::ScopedPassThrough roundTrip (constrainer);
    const auto bounds = getBounds();
    setBounds (bounds.withHeight (bounds.getHeight() + 1));
    setBounds (bounds);
}

bool VentriskEditor::keyPressed (const juce::KeyPress& key)
{
    const bool plainEscape = key.getKeyCode() == juce::KeyPress::escapeKey
                             && ! key.getModifiers().isAnyModifierKeyDown();

    if (plainEscape && presetsWindow.isVisible())
    {
        presetsWindow.setVisible (false);
        return true;
    }

    // Everything else belongs to the host: its transport and its own shortcuts.
    return false;
}

void VentriskEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A press on the bar's name toggles the browser; the bar's own message
    // (after a save or delete) only refreshes an open one.
    if (source == &presetEditor.boxArea)
        presetsWindow.setVisible (! presetsWindow.isVisible());

    if (presetsWindow.isVisible())
        presetsWindow.populateWindow();
}

void VentriskEditor::handlePresetChosen (const juce::String& path, bool doubleClick)
{
    // A preset that would not load leaves the browser open where the user was.
    if (presetEditor.loadChosenPreset (path) && doubleClick)
        presetsWindow.setVisible (false);
}

void VentriskEditor::handleInfoButtonClicked()
{
    // Read from the parameter itself: when the host changes it, the switch
    // hears of it before the tree's raw value has followed.
    const auto* info = processor.apvts.getParameter (Config::Gain::infoSW.id);
    infoEnabled = info != nullptr && info->convertFrom0to1 (info->getValue()) != 0.0f;
    Gui::GlobalStateManager::getInstance().setInfoMode (infoEnabled);
}
