#pragma once

#include "render/RenderOptions.h"

#include "plugin/PluginProcessor.h"

/** Runs one ferrawn-render job against a processor it owns. Every step
    returns false with a one-line reason in error when it cannot go on. */
class Renderer
{
public:
    Renderer();

    /** Prints one line per parameter: id, name, minimum, maximum, default. */
    juce::String listParameters() const;

    bool loadState (const juce::File& stateFile, juce::String& error);

    /** Loads a preset through the processor's preset service: a file (relative
        to the working folder), else the preset of that name in the preset list. */
    bool loadPreset (const juce::String& preset, juce::String& error);

    /** One line per preset of the content folder, in the preset list's order: name, file. */
    juce::String listPresets() const;

    /** Saves the current state as a user preset under that name; report says
        where it went and whether it replaced a preset of the same name. */
    bool savePreset (const juce::String& name, juce::String& error, juce::String& report);

    /** Empty, or a one-line warning when the state names a sample that the
        sample folder does not hold (the render then plays without it). */
    juce::String missingSampleWarning() const;
    /** Loads a texture sample into the sample player and stores its name in
        "currentFileName", as choosing it in the editor's sample box does. */
    bool loadSample (const juce::File& sampleFile, juce::String& error);

    bool applySettings (const std::vector<RenderOptions::ParameterSetting>& settings, juce::String& error);

    /** Writes the chain order into the state, as the editor does when a rack
        is dragged; the chain follows once the message loop has delivered it. */
    void setOrder (const juce::String& orderText);

    /** Processes input into output. Writes to a temporary sibling file first,
        so a failed run never leaves a half-written output behind. */
    bool render (const RenderOptions& options, juce::String& error);

    bool saveState (const juce::File& stateFile, juce::String& error);
    juce::String stateAsXml();

    VentriskAudioProcessor& getProcessor() { return processor; }

private:
    bool renderInto (juce::AudioFormatReader& reader, const juce::File& destination,
                     const RenderOptions& options, juce::String& error);

    VentriskAudioProcessor processor;
    juce::AudioFormatManager formats;
};
