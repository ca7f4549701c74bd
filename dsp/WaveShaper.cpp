#include "dsp/WaveShaper.h"

#include "dsp/PreparedBlock.h"
#include "plugin/Config.h"

#include <cmath>

namespace Processor
{
namespace
{
using Context = juce::dsp::ProcessContextReplacing<float>;

constexpr float e = 2.7182817f;
constexpr float eMinusOne = 1.7182817f;

/** Below a thousandth the curves are straight lines to within a millionth,
    which is what they tend to as the drive goes to 0. */
constexpr float minimumDrive = 1.0e-3f;

constexpr double rampSeconds = 0.1;

/** Shape and Clip function of each style, by the choice index of "waveShaperMode". */
struct Style
{
    int shapeIndex;
    int clipIndex;
};

constexpr Style styles[] {
    { 1, 2 }, // "Tape": EXP2, sig
    { 0, 1 }, // "Xformer": FEXP2, atan
    { 2, 0 }, // "Tube": SQS, tanh
    { 4, 3 }, // "Dist": HCLIP, fexp
};

} // namespace

//==============================================================================
float WaveShapers::WaveSahpeFunctions::FEXP2 (float x) noexcept
{
    if (x == 0.0f)
        return 0.0f;

    // expm1 is e^|x| - 1 without losing the small values to rounding.
    return std::copysign (std::expm1 (std::abs (x)) / eMinusOne, x);
}

float WaveShapers::WaveSahpeFunctions::EXP2 (float x) noexcept
{
    return (e - std::exp (1.0f - x)) / eMinusOne;
}

float WaveShapers::WaveSahpeFunctions::SQS (float x) noexcept
{
    return (float) ((double) x * std::abs ((double) x));
}

float WaveShapers::WaveSahpeFunctions::CUBE (float x) noexcept
{
    const auto xd = (double) x;
    return (float) (xd * xd * xd);
}

float WaveShapers::WaveSahpeFunctions::HCLIP (float x) noexcept
{
    return std::abs (x) <= 0.5f ? x : std::copysign (0.5f, x);
}

float WaveShapers::WaveSahpeFunctions::HWR (float x) noexcept
{
    return (x + std::abs (x)) / 2.0f;
}

float WaveShapers::WaveSahpeFunctions::FWR (float x) noexcept
{
    return std::abs (x);
}

float WaveShapers::WaveSahpeFunctions::SQR (float x) noexcept
{
    return x * x;
}

float WaveShapers::WaveSahpeFunctions::ASQRT (float x) noexcept
{
    return std::sqrt (std::abs (x));
}

//==============================================================================
float WaveShapers::WaveSahpeFunctions::tanh (float z) noexcept
{
    // In double precision: the seventh power of a hard-driven sample overflows a float.
    const auto zd = (double) z;
    const auto z2 = zd * zd;
    return (float) (zd * (((z2 + 378.0) * z2 + 17325.0) * z2 + 135135.0)
                    / (((28.0 * z2 + 3150.0) * z2 + 62370.0) * z2 + 135135.0));
}

float WaveShapers::WaveSahpeFunctions::atan (float z) noexcept
{
    return std::atan (z);
}

float WaveShapers::WaveSahpeFunctions::sig (float u) noexcept
{
    return (float) (2.0 / (1.0 + std::exp (-(double) u)) - 1.0);
}

float WaveShapers::WaveSahpeFunctions::fexp (float u) noexcept
{
    // 1 - e^-u, and its mirror image -(1 - e^u) below 0.
    return u >= 0.0f ? -std::expm1 (-u) : std::expm1 (u);
}

WaveShapers::WaveSahpeFunctions::ClipLevels WaveShapers::WaveSahpeFunctions::levels (const Clip& clip, float drive,
                                                                                     float clipLevel) noexcept
{
    const auto g = std::max (drive, minimumDrive);
    const auto c = std::max (clipLevel, Config::WaveShaper::waveShaperClipper.min);
    const auto F = clip.curve;

    return { g,
             clip.normalisesPositiveHalf ? (float) (1.0 / (double) F (g)) : 1.0f,
             g / c,
             (float) ((double) c / (double) F (g / c)) };
}

float WaveShapers::WaveSahpeFunctions::clip (float x, Function curve, const ClipLevels& levels) noexcept
{
    return x >= 0.0f ? curve (levels.positiveDrive * x) * levels.positiveScale
                     : curve (levels.negativeDrive * x) * levels.negativeScale;
}

//==============================================================================
WaveShapers::WaveShapers (juce::AudioProcessorValueTreeState& parameters)
    : dryWetParameter (&UnitParameters::value (parameters, Config::WaveShaper::waveShaperDryWet.id)),
      driveParameter (&UnitParameters::value (parameters, Config::WaveShaper::waveShaperGain.id)),
      clipperParameter (&UnitParameters::value (parameters, Config::WaveShaper::waveShaperClipper.id)),
      modeParameter (&UnitParameters::value (parameters, Config::WaveShaper::waveShaperMode.id)),
      bypassParameter (&UnitParameters::value (parameters, Config::WaveShaper::bypass.id))
{
    setStyle (modeParameter->load());

    preGain.setRampDurationSeconds (rampSeconds);
    postGain.setRampDurationSeconds (rampSeconds);
}

WaveShapers::~WaveShapers() = default;

void WaveShapers::setStyle (float choice) noexcept
{
    // A value between the choices (none comes from the host) keeps the style in use.
    if (choice == std::floor (choice) && juce::isPositiveAndBelow ((int) choice, (int) std::size (styles)))
        styleIndex = (int) choice;
}

//==============================================================================
void WaveShapers::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    setStyle (modeParameter->load());

    const auto d = dryWetParameter->load();

    // Set before preparing, so the mixer starts at the proportion instead of ramping to it.
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, d));
    mixer.prepare (spec);

    // The gains jump to their current targets: 0 before the first block, so a
    // new stage fades in over the ramp rather than starting with a click.
    preGain.prepare (spec);
    postGain.prepare (spec);
    preGain.setGainDecibels (d);
}

void WaveShapers::reset()
{
    mixer.reset();
    preGain.reset();
    postGain.reset();
}

void WaveShapers::process (const Context& context)
{
    if (bypassParameter->load() != 0.0f)
        return;

    PreparedBlock::inPieces (context.getOutputBlock(), (size_t) spec.maximumBlockSize,
                             [this, &context] (juce::dsp::AudioBlock<float> piece)
                             { processPiece (piece, context.isBypassed); });
}

void WaveShapers::processPiece (juce::dsp::AudioBlock<float> block, bool shapingBypassed)
{
    const auto d = dryWetParameter->load();

    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, d));

    preGain.setGainDecibels (d);
    preGain.process (Context (block));

    mixer.pushDrySamples (block);

    if (! shapingBypassed)
        shapeAndClip (block);

    mixer.mixWetSamples (block);

    postGain.setGainDecibels (-0.75f * d);
    postGain.process (Context (block));
}

void WaveShapers::shapeAndClip (juce::dsp::AudioBlock<float> block) noexcept
{
    setStyle (modeParameter->load());
    const auto& style = styles[(size_t) styleIndex];
    const auto shapeAt = style.shapeIndex;
    const auto clipAt = style.clipIndex;

    // A function whose index lies outside its table is skipped.
    const auto shape = juce::isPositiveAndBelow (shapeAt, (int) shapeFunctions.size()) ? shapeFunctions[(size_t) shapeAt] : nullptr;
    const auto* clip = juce::isPositiveAndBelow (clipAt, (int) clipFunctions.size()) ? &clipFunctions[(size_t) clipAt] : nullptr;

    const auto levels = clip != nullptr ? Functions::levels (*clip, driveParameter->load(), clipperParameter->load())
                                        : Functions::ClipLevels {};

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            auto x = samples[i];

            if (shape != nullptr)
                x = shape (x);

            if (clip != nullptr)
                x = Functions::clip (x, clip->curve, levels);

            samples[i] = x;
        }
    }
}
} // namespace Processor
