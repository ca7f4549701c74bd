/*
 * Tests the render tool's command-line parser through a small wrapper that splits the line into
 * tokens. The cases cover settings, transport, seed and file options; the defaults when options
 * are left out; a custom chain order; modes that need no files; and a list of refused lines, each
 * of which must give an error containing a stated reason.
 */
#include "render/RenderOptions.h"

#include <gtest/gtest.h>

namespace
{
std::optional<RenderOptions> parse (const juce::String& commandLine, juce::String& error)
{
    // Tokens break at spaces, and double quotes keep a quoted argument together as one token.
    return RenderOptions::parse (juce::StringArray::fromTokens (commandLine, " ", "\""), error);
}
} // namespace

TEST (RenderOptions, ReadsARenderWithSettingsAndTransport)
{
    juce::String error;
    const auto options = parse ("--set inputGain=6 --set compBypass=0 --block 128 --tempo 90 --position 4 --playing "
                                "--seed 42 --quiet in.wav out.wav",
                                error);
    ASSERT_TRUE (options.has_value()) << error;

    ASSERT_EQ (options->settings.size(), 2u);
    EXPECT_EQ (options->settings[0].id, juce::String ("inputGain"));
    EXPECT_FLOAT_EQ (options->settings[0].value, 6.0f);
    EXPECT_EQ (options->settings[1].id, juce::String ("compBypass"));
    EXPECT_FLOAT_EQ (options->settings[1].value, 0.0f);
    EXPECT_EQ (options->blockSize, 128);
    EXPECT_EQ (options->tempo, 90.0);
    EXPECT_EQ (options->position, 4.0);
    // Any transport option (tempo, position or playing) makes wantsPlayHead true.
    EXPECT_TRUE (options->playing && options->quiet && options->wantsPlayHead());
    EXPECT_EQ (options->seed, (juce::int64) 42);
    EXPECT_EQ (options->inputFile.getFileName(), juce::String ("in.wav"));
    EXPECT_EQ (options->outputFile.getFileName(), juce::String ("out.wav"));
}

TEST (RenderOptions, WithoutTransportOptionsThereIsNoPlayHead)
{
    juce::String error;
    const auto options = parse ("in.wav out.wav", error);
    ASSERT_TRUE (options.has_value()) << error;
    EXPECT_FALSE (options->wantsPlayHead());
    // The block size defaults to 512, and the seed stays empty when no --seed is given.
    EXPECT_EQ (options->blockSize, 512);
    EXPECT_FALSE (options->seed.has_value()) << "without a seed wow and flutter keep their clock seed";
}

TEST (RenderOptions, TakesAChainOrderOfTheFiveUnits)
{
    juce::String error;
    const auto options = parse ("--order 5,3,1,2,4 in.wav out.wav", error);
    ASSERT_TRUE (options.has_value()) << error;
    // The order is kept as the text that was given.
    EXPECT_EQ (options->order, juce::String ("5,3,1,2,4"));
}

TEST (RenderOptions, ListingAndDumpingNeedNoFiles)
{
    // Listing, dumping and help succeed with no input or output file, and --set is accepted
    // alongside --dump-state.
    for (const auto* line : { "--list-params", "--dump-state", "--set inputGain=3 --dump-state", "--help" })
    {
        juce::String error;
        EXPECT_TRUE (parse (line, error).has_value()) << line << ": " << error;
    }
}

TEST (RenderOptions, RefusesBadCommandLinesWithAReason)
{
    struct Case { const char* line; const char* reasonContains; };
    // --order must name each of 1 to 5 exactly once, with no leading zero, empty field or letter.
    // --block and --seed need integers, and --block must be above 0. A trailing option without a
    // value is refused.
    const Case cases[] {
        { "--set inputGain=loud in.wav out.wav", "not a number" },
        { "--set inputGain=6dB in.wav out.wav", "not a number" },
        { "--set inputGain= in.wav out.wav", "not a number" },
        { "--set inputGain in.wav out.wav", "ID=VALUE" },
        { "--set =6 in.wav out.wav", "ID=VALUE" },
        { "--block 0 in.wav out.wav", "--block" },
        { "--block 12.5 in.wav out.wav", "--block" },
        { "--tempo -1 in.wav out.wav", "--tempo" },
        { "--position x in.wav out.wav", "--position" },
        { "--frobnicate in.wav out.wav", "unknown option" },
        { "in.wav", "no output" },
        { "in.wav in.wav", "differ" },
        { "a.wav b.wav c.wav", "too many" },
        { "", "no input" },
        { "in.wav out.wav --state", "needs a value" },
        { "--order 1,2,3,4 in.wav out.wav", "--order" },
        { "--order 1,2,3,4,5,6 in.wav out.wav", "--order" },
        { "--order 1,1,3,4,5 in.wav out.wav", "--order" },
        { "--order 0,2,3,4,5 in.wav out.wav", "--order" },
        { "--order 1,2,3,4,5, in.wav out.wav", "--order" },
        { "--order 1,2,a,4,5 in.wav out.wav", "--order" },
        { "--order 1,2,3,4,05 in.wav out.wav", "--order" },
        { "--order in.wav out.wav", "--order" },
        { "--seed x in.wav out.wav", "--seed" },
        { "--seed 1.5 in.wav out.wav", "--seed" },
        { "--save-preset .. in.wav out.wav", "--save-preset" },
    };

    for (const auto& c : cases)
    {
        juce::String error;
        // Each case must be refused and must also say why; a refusal with the wrong reason fails
        // the second check.
        EXPECT_FALSE (parse (c.line, error).has_value()) << c.line;
        EXPECT_TRUE (error.contains (c.reasonContains)) << c.line << " gave: " << error;
    }
}
