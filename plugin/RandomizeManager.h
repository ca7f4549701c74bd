#pragma once

#include "plugin/Config.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace Utilities
{
/** Moves 27 parameters of the five effects at random around the value the
    user set, each inside its own random range (two further parameters,
    fractions of the target's range) and at its effect's randomize speed.

    The "Randomize thread" only keeps time: every 40 ms it asks the message
    thread for one tick, when a tick could move anything (some effect is not
    bypassed and has a speed above 0), and the tick does all the work there,
    so an idle randomiser never wakes the message thread and every step
    is an ordinary parameter change that the units, the editor and the host
    all hear. A bypassed effect's parameters stand still. A step never walks:
    it draws a fresh deviation around the last value set by anyone else
    (user, host, preset), pulled 1 % toward the middle of the random range
    and limited to it.

    Threading: construct, destroy and tick on the message thread; the thread
    touches no parameter. Nothing runs on the audio thread.
*/
class RandomizeManager : public juce::Thread,
                         public juce::AsyncUpdater
{
public:
    /** Finds the 32 parameters it uses and starts listening to the 27
        targets; does not start the thread. [message thread; allocates] */
    explicit RandomizeManager (juce::AudioProcessorValueTreeState& parameters);

    /** Stops the thread (waiting at most 500 ms) and drops a waiting tick. [message thread] */
    ~RandomizeManager() override;

    /** The thread's loop: asks for a tick when one could move anything, then
        sleeps 40 ms or until told to stop. [Randomize thread; no allocation] */
    void run() override;

    /** True when a tick would step something: some effect is not bypassed and
        randomises at a speed above 0. A tick without that changes nothing, not
        even a counter. [any thread; no allocation, no lock] */
    bool canMoveAnything() const noexcept;

    /** One tick: one step for each parameter of each effect that is not
        bypassed, in table order. [message thread; no allocation] */
    void handleAsyncUpdate() override;

    /** Ticks between a randomised parameter's steps at a speed above 0: a step
        happens once this many ticks have passed since the last, i.e. every
        stepPeriod + 1 ticks. [any thread; no allocation] */
    static int stepPeriod (float speed) noexcept;

    /** A randomised parameter and the two parameters that bound its random range. */
    struct RandomRange
    {
        const Config::Float& target;
        const Config::Float& low;
        const Config::Float& high;
    };

    /** One effect: its bypass switch, its speed and its ranges, in step order. */
    struct RandomGroup
    {
        const Config::Switch& bypass;
        const Config::Float& speed;
        std::vector<RandomRange> ranges;
    };

    /** Every randomised parameter with its range, effect by effect in tick
        order: the one table of random ranges, which the racks' random-range
        sliders read too. [any thread; allocates only at the first call] */
    static const std::vector<RandomGroup>& table();

    /** The random range of a parameter, or null for one the randomiser does
        not move. [any thread; allocates only at the first call] */
    static const RandomRange* rangeOf (const juce::String& targetId);

    /** The thread's tick interval. */
    static constexpr int tickMilliseconds = 40;

    /** How long the destructor waits for the thread. */
    static constexpr int stopTimeoutMilliseconds = 500;

private:
    /** One randomised parameter with its speed and range. */
    class RandomableParam : public juce::AudioProcessorParameter::Listener
    {
    public:
        RandomableParam (juce::RangedAudioParameter& target, juce::AudioParameterFloat& speed,
                         juce::AudioParameterFloat& low, juce::AudioParameterFloat& high);
        ~RandomableParam() override;

        /** One step, when the speed's period has passed. [message thread; no allocation] */
        void randmize();

        /** A change made by anyone but this object's own step becomes the new
            centre and restarts the count; the host being told the value in
            force is no change. [any thread; no allocation] */
        void parameterValueChanged (int parameterIndex, float newValue) override;
        void parameterGestureChanged (int, bool) override {}

    private:
        float drawValue() noexcept;

        juce::RangedAudioParameter& target;
        juce::AudioParameterFloat& speed;
        juce::AudioParameterFloat& low;
        juce::AudioParameterFloat& high;
        juce::Random random;
        std::atomic<int> tickCounter { 0 };
        std::atomic<float> base { 0.0f };
        std::atomic<bool> isRandomizing { false };

        JUCE_DECLARE_NON_COPYABLE (RandomableParam)
    };

    /** One effect's parameters and the bypass switch that freezes them. */
    struct Group
    {
        juce::RangedAudioParameter* bypass = nullptr;
        juce::AudioParameterFloat* speed = nullptr;
        std::vector<std::unique_ptr<RandomableParam>> params;
    };

    static bool isBypassed (const Group& group) noexcept;

    std::array<Group, 5> groups;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizeManager)
};
} // namespace Utilities
