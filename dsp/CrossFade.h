#pragma once

#include <juce_dsp/juce_dsp.h>

/** A cross-fade from one signal to another, the one rule every switch and mix
    change fades by:

        output = (1 - share) input + share output

    A share of 0 gives the input, 1 the output, each exactly, so a fade that
    ends inside a block meets the settled path without a rounding step. A
    new share is reached in a straight line from where the share stands, one
    equal step per sample over the fade's length; a fade turned round
    halfway starts from where it is.

    The length is counted as JUCE's smoothed values count theirs, floor
    (seconds x sample rate) samples, so a fade ends on the same sample as a
    juce::SmoothedValue or a juce::dsp::DryWetMixer ramp of the same time.

    Threading: prepare while audio is stopped; everything else on the audio
    thread. Nothing allocates.
*/
class CrossFade
{
public:
    /** The share stands at initialShare until prepare. */
    explicit CrossFade (float initialShare = 0.0f) noexcept : share (initialShare) {}

    /** The number of samples a fade of the given time takes. [any thread] */
    static int lengthInSamples (double sampleRate, double seconds) noexcept;

    /** Sets how long a fade takes and puts the share at share, not fading.
        [audio side, audio stopped; no allocation] */
    void prepare (double sampleRate, double seconds, float share) noexcept;

    /** Starts a fade from the present share to share; one already heading
        there goes on as it is. [audio thread] */
    void fadeTo (float share) noexcept;

    /** Ends any fade with the share at share. [audio thread] */
    void jumpTo (float share) noexcept;

    /** True while the share is on its way. [audio thread] */
    bool isFading() const noexcept { return share.isSmoothing(); }

    /** The share a fade is heading to, or stands at. [audio thread] */
    float getTarget() const noexcept { return share.getTargetValue(); }

    /** The samples until the share reaches its target; 0 when not fading. [audio thread] */
    int samplesToTarget() const noexcept { return share.samplesLeft(); }

    /** output = (1 - share) input + share output for each sample, the share
        moving on one step per sample. Both blocks have the same length; the
        channels they share are faded. [audio thread; no allocation] */
    void apply (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> output) noexcept;

    /** The same fade with a silent input: output = share output, the share
        moving on one step per sample. [audio thread; no allocation] */
    void applyAgainstSilence (juce::dsp::AudioBlock<float> output) noexcept;

private:
    /** JUCE's linear ramp, which also tells how many steps it has left. */
    struct Share : juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>
    {
        using SmoothedValue::SmoothedValue;
        int samplesLeft() const noexcept { return this->countdown; }
    };

    Share share;
};
