// ferrawn-render: runs Ferrawn over an audio file without a host.

#include "render/RenderOptions.h"
#include "render/Renderer.h"

#include <iostream>

namespace
{
// Prints the message with the tool's prefix to standard error and returns the exit code,
// runtimeError unless a caller passes another.
int fail (const juce::String& message, int exitCode = RenderOptions::runtimeError)
{
    std::cerr << "ferrawn-render: error: " << message << std::endl;
    return exitCode;
}

int run (const juce::StringArray& arguments)
{
    juce::String error;
    // An empty result means a bad command line; error then holds the reason, and the exit status
    // is usageError.
    const auto options = RenderOptions::parse (arguments, error);
    if (! options)
        return fail (error, RenderOptions::usageError);

    // Help and the two listings return before any state, preset or sample is loaded.
    if (options->showHelp)
    {
        std::cout << RenderOptions::usage();
        return 0;
    }

    Renderer renderer;

    if (options->listParameters)
    {
        std::cout << renderer.listParameters();
        return 0;
    }

    if (options->listPresets)
    {
        std::cout << renderer.listPresets();
        return 0;
    }

    // State, then preset, then sample, then --set values, then order: each later step overrides
    // what the earlier ones set.
    if (options->stateFile != juce::File() && ! renderer.loadState (options->stateFile, error))
        return fail (error);

    if (options->preset.isNotEmpty() && ! renderer.loadPreset (options->preset, error))
        return fail (error);

    if (options->sampleFile != juce::File() && ! renderer.loadSample (options->sampleFile, error))
        return fail (error);

    // A failing setting is reported as a usage error, like the parser's own errors.
    if (! renderer.applySettings (options->settings, error))
        return fail (error, RenderOptions::usageError);

    if (options->order)
        renderer.setOrder (*options->order);

    if (options->rendersAudio())
    {
        // The warning appears only when no --sample was given to supply the missing sample.
        if (const auto warning = renderer.missingSampleWarning(); warning.isNotEmpty() && options->sampleFile == juce::File())
            std::cerr << "ferrawn-render: warning: " << warning << std::endl;

        if (! renderer.render (*options, error))
            return fail (error);

        if (! options->quiet)
            std::cerr << "wrote " << options->outputFile.getFullPathName() << std::endl;
    }

    // Saving the preset and the state comes after rendering, so both capture the settings that
    // were used.
    if (options->savePresetName.isNotEmpty())
    {
        juce::String report;
        if (! renderer.savePreset (options->savePresetName, error, report))
            return fail (error);

        if (! options->quiet)
            std::cerr << report << std::endl;
    }

    if (options->saveStateFile != juce::File() && ! renderer.saveState (options->saveStateFile, error))
        return fail (error);

    if (options->dumpState)
        std::cout << renderer.stateAsXml() << std::endl;

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // Keeps JUCE initialised for the whole run.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return run (arguments);
}
