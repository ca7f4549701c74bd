/*
 * Turns the render tool's command line into a RenderOptions value, or into an error message. parse
 * walks the arguments once: options that take a value consume the next argument through nextValue,
 * and anything else not starting with '-' is collected as a file name. The file count is then
 * checked against the chosen mode. Numbers go through parseNumber, which refuses trailing text and
 * non-finite values, and --order goes through isUnitPermutation. On error, parse leaves the
 * message in the caller's string and returns an empty optional; a repeated option overwrites the
 * earlier one, except --set, which appends.
 */
#include "render/RenderOptions.h"

#include "presets/ContentFolder.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace
{
/** A whole-text decimal number, or nothing ("6dB", "", "nan" are refused). */
std::optional<double> parseNumber (const juce::String& text)
{
    // Trimming lets " 6 " through.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "6dB" leaves end at the 'd'.
    const auto value = std::strtod (utf8.c_str(), &end);

    // Refuses partial parses, and also the "inf" and "nan" that strtod itself accepts.
    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

/** The five unit numbers 1 to 5, each once, separated by commas and nothing
    else; a typo must not silently drop a unit to the end of the chain. */
bool isUnitPermutation (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ",", "");

    // Exactly five tokens are needed; tokens are not trimmed, so "1, 2,3,4,5" fails on " 2".
    if (tokens.size() != 5)
        return false;

    std::array<bool, 5> seen {};
    for (const auto& token : tokens)
    {
        // Each token must be a single digit from 1 to 5.
        if (token.length() != 1 || token[0] < '1' || token[0] > '5')
            return false;

        // Digit minus '1' gives the slot: '3' maps to seen[2]. In "1,1,3,4,5" the second 1 finds
        // its slot already set and fails.
        auto& unitSeen = seen[(size_t) (token[0] - '1')];
        if (unitSeen)
            return false;
        unitSeen = true;
    }

    return true;
}

juce::File fileArgument (const juce::String& path)
{
    // Relative paths are taken from the current working directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

juce::String RenderOptions::usage()
{
    return "usage: ferrawn-render [options] INPUT OUTPUT.wav\n"
           "       ferrawn-render --list-params\n"
           "       ferrawn-render --list-presets\n"
           "       ferrawn-render [--state FILE] [--set ID=VALUE ...] [--order LIST] --dump-state\n"
           "\n"
           "Processes an audio file (WAV, AIFF or FLAC) through Ferrawn and writes a WAV\n"
           "at the input's sample rate and bit depth.\n"
           "\n"
           "options:\n"
           "  --set ID=VALUE     set a parameter in its own units (repeatable)\n"
           "  --list-params      print id, name, minimum, maximum and default of every parameter\n"
           "  --state FILE       load a state blob before rendering\n"
           "  --save-state FILE  write the state blob after rendering\n"
           "  --dump-state       print the state tree as XML\n"
           "  --preset PRESET    load a preset file, or a preset by a name --list-presets shows\n"
           "                     (after --state, before --set)\n"
           "  --list-presets     print the name and file of every preset in the content folder\n"
           "  --save-preset NAME save the state after rendering as a user preset\n"
           "  --sample FILE      load a texture sample into the sample player (its name goes into the\n"
           "                     state; the file is not copied into the sample folder)\n"
           "  --order LIST       chain order of the units 1 to 5, e.g. 2,1,3,4,5\n"
           "                     (1 sample player, 2 bit crusher, 3 reverb, 4 pumper, 5 wow and flutter)\n"
           "  --block N          block size in samples (default 512)\n"
           "  --tempo BPM        host tempo of the simulated play head\n"
           "  --position PPQ     start position in quarter notes\n"
           "  --playing          the simulated transport is playing\n"
           "  --seed N           seed wow and flutter's random drift: the same seed renders the same file\n"
           "  --quiet            no progress bar and no closing messages\n"
           "  --help             this text\n"
           "\n"
           "exit status: 0 done, 1 failed while running (an unreadable or undecodable file,\n"
           "an output that cannot be written), 2 a usage error (a bad option, value or order).\n";
}

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    RenderOptions options;
    juce::StringArray files;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // Advances i past the value, so a value is never read as an option or a file name; a value
        // that begins with '-', such as "-4" for --position, is still taken as a value.
        auto nextValue = [&] (juce::String& value) {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return false;
            }
            value = arguments[++i];
            return true;
        };

        juce::String value;

        if (argument == "--help" || argument == "-h")
        {
            options.showHelp = true;
        }
        else if (argument == "--list-params")
        {
            options.listParameters = true;
        }
        else if (argument == "--dump-state")
        {
            options.dumpState = true;
        }
        else if (argument == "--list-presets")
        {
            options.listPresets = true;
        }
        else if (argument == "--preset")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.preset = value;
        }
        else if (argument == "--sample")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.sampleFile = fileArgument (value);
        }
        else if (argument == "--save-preset")
        {
            if (! nextValue (value))
                return std::nullopt;
            // Refuses a name from which safePresetName keeps nothing.
            if (Service::safePresetName (value).isEmpty())
            {
                error = "--save-preset needs a preset name with letters or digits, got \"" + value + "\"";
                return std::nullopt;
            }
            options.savePresetName = value;
        }
        else if (argument == "--quiet")
        {
            options.quiet = true;
        }
        else if (argument == "--playing")
        {
            options.playing = true;
        }
        else if (argument == "--set")
        {
            if (! nextValue (value))
                return std::nullopt;

            // Splits at the first '=': "mix=0.5=1" gives the id "mix" and the text "0.5=1", which
            // parseNumber refuses.
            const auto id = value.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto number = parseNumber (value.fromFirstOccurrenceOf ("=", false, false));

            // Checked before the number, so a bare "mix" with no '=' gets this format error
            // instead of the not-a-number error.
            if (! value.contains ("=") || id.isEmpty())
            {
                error = "--set expects ID=VALUE, got \"" + value + "\"";
                return std::nullopt;
            }
            if (! number)
            {
                error = "the value for \"" + id + "\" is not a number: \"" + value.fromFirstOccurrenceOf ("=", false, false) + "\"";
                return std::nullopt;
            }
            // Stored as float and kept in the given order, repeats included.
            options.settings.push_back ({ id, (float) *number });
        }
        else if (argument == "--state" || argument == "--save-state")
        {
            if (! nextValue (value))
                return std::nullopt;
            (argument == "--state" ? options.stateFile : options.saveStateFile) = fileArgument (value);
        }
        else if (argument == "--order")
        {
            if (! nextValue (value))
                return std::nullopt;

            if (! isUnitPermutation (value))
            {
                error = "--order expects each of the units 1 to 5 once, separated by commas (e.g. 2,1,3,4,5), got \""
                        + value + "\"";
                return std::nullopt;
            }
            options.order = value;
        }
        else if (argument == "--seed")
        {
            if (! nextValue (value))
                return std::nullopt;

            const auto number = parseNumber (value);
            // A whole number of at most 9e15 in magnitude, which a double holds exactly and which
            // fits in int64.
            if (! number || *number != std::floor (*number) || std::abs (*number) > 9.0e15)
            {
                error = "--seed expects a whole number, got \"" + value + "\"";
                return std::nullopt;
            }
            options.seed = (juce::int64) *number;
        }
        else if (argument == "--block" || argument == "--tempo" || argument == "--position")
        {
            if (! nextValue (value))
                return std::nullopt;

            const auto number = parseNumber (value);
            if (! number)
            {
                error = argument + " expects a number, got \"" + value + "\"";
                return std::nullopt;
            }

            if (argument == "--block")
            {
                // Whole numbers from 1 to 65536 only; "512.5" is refused.
                if (*number < 1 || *number > 65536 || *number != std::floor (*number))
                {
                    error = "--block expects a whole number from 1 to 65536, got \"" + value + "\"";
                    return std::nullopt;
                }
                options.blockSize = (int) *number;
            }
            else if (argument == "--tempo")
            {
                // Above 0 and at most 999 beats per minute.
                if (*number <= 0.0 || *number > 999.0)
                {
                    error = "--tempo expects beats per minute above 0 and at most 999, got \"" + value + "\"";
                    return std::nullopt;
                }
                options.tempo = *number;
            }
            else
            {
                // Any finite number is accepted, negative ones included.
                options.position = *number;
            }
        }
        else if (argument.startsWith ("-") && argument.length() > 1)
        {
            error = "unknown option " + argument;
            return std::nullopt;
        }
        else
        {
            files.add (argument);
        }
    }

    // The listing modes skip the file checks, so any file names given with them are ignored.
    if (options.showHelp || options.listParameters || options.listPresets)
        return options;

    if (files.size() > 2)
    {
        // Names the first surplus argument.
        error = "too many file names: \"" + files[2] + "\"";
        return std::nullopt;
    }

    if (files.size() == 1)
    {
        error = "no output file given for \"" + files[0] + "\"";
        return std::nullopt;
    }

    if (files.size() == 2)
    {
        options.inputFile = fileArgument (files[0]);
        options.outputFile = fileArgument (files[1]);

        // Both sides are compared after resolution against the working directory, so "a.wav" and
        // "./a.wav" count as the same file.
        if (options.inputFile == options.outputFile)
        {
            error = "the output file must differ from the input file";
            return std::nullopt;
        }
    }
    else if (! options.dumpState && options.saveStateFile == juce::File() && options.savePresetName.isEmpty())
    {
        error = "no input file given (see --help)";
        return std::nullopt;
    }

    return options;
}
