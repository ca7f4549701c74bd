#pragma once

#include "dsp/UnitParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

namespace Processor
{
/** The bit crusher's saturation stage: drives the band into a Shape function
    and then a Clip function, both chosen by the style ("Tape", "Xformer",
    "Tube", "Dist"), blends the shaped band with the driven band and trims the
    level afterwards:

        driven = preGain x band
        y      = postGain x mix (driven, Clip (Shape (driven)))

    with preGain = d dB, postGain = -0.75 d dB and the wet share d limited to
    0..1, d being "waveShaperDryWet". At d = 0 the stage is transparent.

    The drive and the clip level belong to this instance and are read from its
    own parameters every block, so one plug-in instance never changes the
    sound of another, and a restored state is heard from the next block on.

    Threading: prepare and reset from the host's prepare and release calls,
    process on the audio thread. Its parameters are read once per block.
*/
class WaveShapers : public juce::dsp::ProcessorBase
{
public:
    /** The per-sample functions of the stage. [any thread; no allocation] */
    struct WaveSahpeFunctions
    {
        using Function = float (*) (float);

        //==============================================================================
        // Shape functions.
        /** (e^|x| - 1) / (e - 1), with the sign of x. */
        static float FEXP2 (float x) noexcept;
        /** (e - e^(1 - x)) / (e - 1). */
        static float EXP2 (float x) noexcept;
        /** x |x|. */
        static float SQS (float x) noexcept;
        /** x^3. */
        static float CUBE (float x) noexcept;
        /** x limited to +-0.5. */
        static float HCLIP (float x) noexcept;
        /** (x + |x|) / 2. */
        static float HWR (float x) noexcept;
        /** |x|. */
        static float FWR (float x) noexcept;
        /** x^2. */
        static float SQR (float x) noexcept;
        /** sqrt |x|. */
        static float ASQRT (float x) noexcept;

        //==============================================================================
        // The odd saturating curves of the Clip functions.
        /** T(z): a rational approximation of the hyperbolic tangent. */
        static float tanh (float z) noexcept;
        /** The arc tangent. */
        static float atan (float z) noexcept;
        /** S(u) = 2 / (1 + e^-u) - 1. */
        static float sig (float u) noexcept;
        /** 1 - e^-u for u >= 0, mirrored for u < 0. */
        static float fexp (float u) noexcept;

        /** A Clip function: its curve F, and whether the positive half is divided by F(g). */
        struct Clip
        {
            Function curve;
            bool normalisesPositiveHalf;
        };

        /** The terms of a Clip function at drive g and clip level c, worked out once per block:
            x >= 0 gives F(g x) / F(g), and x < 0 gives c F(g x / c) / F(g / c), so that
            1 maps to 1 and -1 to -c. */
        struct ClipLevels
        {
            float positiveDrive, positiveScale, negativeDrive, negativeScale;
        };

        /** The Clip function's terms for drive g and clip level c. A drive of 0
            would divide 0 by 0; the drive is kept at a thousandth or more,
            where every curve is already the straight line it tends to. */
        static ClipLevels levels (const Clip& clip, float drive, float clipLevel) noexcept;

        /** One sample through a Clip function with the given terms. */
        static float clip (float x, Function curve, const ClipLevels& levels) noexcept;
    };

    //==============================================================================
    /** Reads the style and resolves this instance's parameters. [message thread; allocates] */
    explicit WaveShapers (juce::AudioProcessorValueTreeState& parameters);

    /** [message thread] */
    ~WaveShapers() override;

    /** Sizes the mixer for the largest block and seeds the settings from the
        parameters. [message thread; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Shapes the block in place. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the mixer and ends any gain ramp. [any thread; no allocation] */
    void reset() override;

private:
    void processPiece (juce::dsp::AudioBlock<float> block, bool shapingBypassed);
    void shapeAndClip (juce::dsp::AudioBlock<float> block) noexcept;
    void setStyle (float choice) noexcept;

    using Functions = WaveSahpeFunctions;

    const std::array<Functions::Function, 9> shapeFunctions { Functions::FEXP2, Functions::EXP2, Functions::SQS,
                                                              Functions::CUBE,  Functions::HCLIP, Functions::HWR,
                                                              Functions::FWR,   Functions::SQR,   Functions::ASQRT };
    const std::array<Functions::Clip, 4> clipFunctions { { { Functions::tanh, true },
                                                           { Functions::atan, true },
                                                           { Functions::sig, false },
                                                           { Functions::fexp, true } } };

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    juce::dsp::DryWetMixer<float> mixer;
    juce::dsp::Gain<float> preGain;
    juce::dsp::Gain<float> postGain;
    /** The style's choice index, taken from one read of "waveShaperMode" per
        block, so that a block never pairs one style's Shape function with
        another's Clip function. [audio thread] */
    int styleIndex = 0;

    const std::atomic<float>* dryWetParameter = nullptr;
    const std::atomic<float>* driveParameter = nullptr;
    const std::atomic<float>* clipperParameter = nullptr;
    const std::atomic<float>* modeParameter = nullptr;
    const std::atomic<float>* bypassParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveShapers)
};
} // namespace Processor
