#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What one ferrawn-render run was asked to do, read from its command line. */
struct RenderOptions
{
    struct ParameterSetting
    {
        juce::String id;
        float value = 0.0f;
    };

    juce::File inputFile;
    juce::File outputFile;
    std::vector<ParameterSetting> settings;
    juce::File stateFile;
    juce::File saveStateFile;
    /** A preset loaded through the preset service after the state file, before
        the settings: a file, or the name of a preset that --list-presets shows. */
    juce::String preset;
    /** A texture sample loaded into the sample player, as choosing it in the editor would. */
    juce::File sampleFile;
    /** The user preset the state is saved as after rendering. */
    juce::String savePresetName;
    bool listPresets = false;
    /** The chain order to write into "processorOrder", checked to be a permutation of 1 to 5. */
    std::optional<juce::String> order;
    bool dumpState = false;
    bool listParameters = false;
    bool showHelp = false;
    bool quiet = false;
    int blockSize = 512;
    std::optional<double> tempo;
    std::optional<double> position;
    bool playing = false;
    /** Seeds wow and flutter's random drift, so that a render can be repeated bit for bit. */
    std::optional<juce::int64> seed;

    /** True when any transport option was given, so the processor gets a play head. */
    bool wantsPlayHead() const { return tempo.has_value() || position.has_value() || playing; }

    /** True when the run processes audio (as opposed to only listing or dumping). */
    bool rendersAudio() const { return inputFile != juce::File(); }

    /** Parses the arguments (without the program name). On failure returns
        nothing and puts a one-line reason into error. */
    static std::optional<RenderOptions> parse (const juce::StringArray& arguments, juce::String& error);

    static juce::String usage();

    /** Exit codes: a mistake on the command line, and a failure while running. */
    static constexpr int usageError = 2;
    static constexpr int runtimeError = 1;
};
