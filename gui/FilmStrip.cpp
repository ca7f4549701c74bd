/*
 * Picks a frame of a vertical strip from a value's fraction by one of four rules, maps each frame
 * back to the fraction it pictures, and cuts and draws that frame. fractionShownBy inverts
 * frameFor, so a fraction drawn into frame f picks f again.
 */
#include "FilmStrip.h"

#include <cmath>

namespace Gui
{
namespace
{
    double clampedFraction (double p) noexcept { return juce::jlimit (0.0, 1.0, p); }

    int roundedUpFrame (double p, int numFrames) noexcept
    {
        // N = 10: p 0.01 gives 1, p 1 gives 8, so frame 9 never shows.
        return (int) std::ceil ((numFrames - 2) * clampedFraction (p));
    }

    int truncatedFrame (double p, int numFrames) noexcept
    {
        // N = 10: only p 1 reaches frame 9, while p 0.99 gives 8.
        return (int) std::floor ((numFrames - 1) * clampedFraction (p));
    }

    int centreOutFrame (double p, int numFrames) noexcept
    {
        const auto half = (numFrames - 2) / 2;
        const auto steps = (int) std::ceil (2 * half * clampedFraction (p));
        // N = 11, half 4: p 0.5 gives 0, p 0.25 gives 2, p 0 gives 4 and p 0.75 gives 6.
        return steps > half ? steps : half - steps;
    }

    int levelFrame (double level, int numFrames) noexcept
    {
        // Compare before converting: a huge level must not overflow the int.
        if (level >= 1.0)
            return numFrames - 1;

        // N = 10: level 0.55 gives 5 and 0.95 gives 9; a negative level gives 0.
        return juce::jmin (numFrames - 1, (int) ((float) juce::jmax (0.0, level) * (float) numFrames));
    }
} // namespace

int FilmStrip::frameFor (Rule rule, double p, int numFrames) noexcept
{
    // NaN would pass jlimit unchanged and then be cast to int, so it is turned away first.
    if (std::isnan (p) || numFrames <= 0)
        return -1;

    switch (rule)
    {
        case Rule::roundedUp: return juce::jmax (0, roundedUpFrame (p, numFrames));
        case Rule::truncated: return truncatedFrame (p, numFrames);
        case Rule::centreOut: return centreOutFrame (p, numFrames);
        case Rule::level:     return levelFrame (p, numFrames);
        case Rule::none:      break;
    }

    return 0;
}

double FilmStrip::fractionShownBy (Rule rule, int frame, int numFrames) noexcept
{
    // Each frame stands for a small interval of values; picturing a value a
    // thousandth of a step inside its picking end keeps the rounding of the
    // frame rules from landing on the neighbouring frame.
    constexpr double inside = 0.001;

    switch (rule)
    {
        case Rule::roundedUp:
            // N = 10, frame 3: (3 - 0.001) / 8 = 0.374875, which frameFor rounds up to 3 again.
            return juce::jlimit (0.0, 1.0, (frame - inside) / juce::jmax (1, numFrames - 2));
        case Rule::truncated:
            return juce::jlimit (0.0, 1.0, (frame + inside) / juce::jmax (1, numFrames - 1));
        case Rule::level:
            return frame / (double) juce::jmax (1, numFrames - 1);
        case Rule::centreOut:
        {
            const auto half = (numFrames - 2) / 2;
            // Inverts centreOutFrame: frames up to half stand for half - frame steps, and higher
            // frames stand for themselves.
            const auto steps = frame <= half ? half - frame : frame;
            return juce::jlimit (0.0, 1.0, (steps - inside) / juce::jmax (1, 2 * half));
        }
        case Rule::none: break;
    }

    return 0.0;
}

double FilmStrip::fractionOf (const juce::Slider& slider) noexcept
{
    const auto start = slider.getMinimum();
    const auto length = slider.getMaximum() - start;
    // An empty or reversed range gives 0.
    return length > 0.0 ? (slider.getValue() - start) / length : 0.0;
}

juce::Rectangle<int> FilmStrip::frameArea (int stripWidth, int stripHeight, int numFrames, int frame) noexcept
{
    if (numFrames <= 0)
        return {};

    // A wide multiply keeps frame times height from overflowing. With H 100 and N 3, frame 2
    // covers rows 66 to 98.
    const auto top = (int) ((juce::int64) frame * stripHeight / numFrames);
    return { 0, top, stripWidth, stripHeight / numFrames };
}

void FilmStrip::drawFrame (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame,
                           juce::Rectangle<int> area)
{
    if (! strip.isValid() || frame < 0 || frame >= numFrames)
        return;

    const auto source = frameArea (strip.getWidth(), strip.getHeight(), numFrames, frame);
    g.drawImage (strip, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight());
}
} // namespace Gui
