/*
 * Drives the random movement of effect parameters. A static table names, for each effect, its
 * bypass switch, its speed and each target with its low and high range parameters. The constructor
 * resolves those ids into five Groups, each holding one RandomableParam per target. The thread's
 * run loop only queues an async update while canMoveAnything holds, and handleAsyncUpdate then
 * steps every parameter of each unbypassed group on the message thread. Each RandomableParam
 * listens to its target, so outside changes reset its centre and counter while its own steps are
 * ignored. The destructor stops the thread before cancelling a pending tick and destroying the
 * params.
 */
#include "plugin/RandomizeManager.h"

#include "plugin/Config.h"
#include "plugin/HostValueReport.h"

#include <algorithm>
#include <cmath>

namespace Utilities
{
namespace
{
// Group order here is the tick order and must match the five slots of groups, which the
// constructor checks. Row order inside a group is the order in which its parameters step.
std::vector<RandomizeManager::RandomGroup> buildTable()
{
    using namespace Config;

    return {
        { Chorus::bypass, Chorus::randomizeSpeed,
          { { Chorus::rate, Chorus::randomRateLow, Chorus::randomRateHigh },
            { Chorus::depth, Chorus::randomDepthLow, Chorus::randomDepthHigh },
            { Chorus::minDelay, Chorus::randomDelayLow, Chorus::randomDelayHigh },
            { Chorus::width, Chorus::randomWidthLow, Chorus::randomWidthHigh },
            { Chorus::mix, Chorus::randomMixLow, Chorus::randomMixHigh } } },
        { SamplePlayer::bypass, SamplePlayer::randomizeSpeed,
          { { SamplePlayer::attack, SamplePlayer::randomAttackLow, SamplePlayer::randomAttackHigh },
            { SamplePlayer::decay, SamplePlayer::randomDecayLow, SamplePlayer::randomDecayHigh },
            { SamplePlayer::sustain, SamplePlayer::randomSustainLow, SamplePlayer::randomSustainHigh },
            { SamplePlayer::release, SamplePlayer::randomReleaseLow, SamplePlayer::randomReleaseHigh },
            { SamplePlayer::threshold, SamplePlayer::randomThreshLow, SamplePlayer::randomThreshHigh },
            { SamplePlayer::mix, SamplePlayer::randomMixLow, SamplePlayer::randomMixHigh } } },
        { BitCrusher::bypass, BitCrusher::randomizeSpeed,
          { { BitCrusher::bitRate, BitCrusher::randomBitLow, BitCrusher::randomBitHigh },
            { BitCrusher::sampleRate, BitCrusher::randomRateLow, BitCrusher::randomRateHigh },
            // The wave shaper's amount moves with the bit crusher, under its bypass.
            { WaveShaper::waveShaperDryWet, WaveShaper::randomWaveShaperDryWetLow, WaveShaper::randomWaveShaperDryWetHigh },
            { BitCrusher::dryWet, BitCrusher::randomMixLow, BitCrusher::randomMixHigh } } },
        { Pumper::bypass, Pumper::randomizeSpeed,
          { { Pumper::pumperRate, Pumper::randomRateLow, Pumper::randomRateHigh },
            { Pumper::pumperDepth, Pumper::randomDepthLow, Pumper::randomDepthHigh },
            { Pumper::pumperAttackBias, Pumper::randomAttackBiasLow, Pumper::randomAttackBiasHigh },
            { Pumper::pumperReleaseBias, Pumper::randomReleaseBiasLow, Pumper::randomReleaseBiasHigh },
            { Pumper::pumperMix, Pumper::randomMixLow, Pumper::randomMixHigh } } },
        { Wow::bypass, Wow::randomizeSpeed,
          { { Wow::flutterRate, Wow::randomFlutterRateLow, Wow::randomFlutterRateHigh },
            { Wow::flutterDepth, Wow::randomFlutterDepthLow, Wow::randomFlutterDepthHigh },
            { Wow::wowDrift, Wow::randomWowDriftLow, Wow::randomWowDriftHigh },
            { Wow::wowVariance, Wow::randomWowVarianceLow, Wow::randomWowVarianceHigh },
            { Wow::wowRate, Wow::randomWowRateLow, Wow::randomWowRateHigh },
            { Wow::wowDepth, Wow::randomWowDepthLow, Wow::randomWowDepthHigh },
            { Wow::wowMix, Wow::randomMixLow, Wow::randomMixHigh } } },
    };
}

template <typename ParameterType>
ParameterType& lookUp (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    // The cast yields null both for an id missing from the layout and for a parameter of another
    // type.
    auto* parameter = dynamic_cast<ParameterType*> (parameters.getParameter (id));
    jassert (parameter != nullptr); // the layout always holds every id of the table
    return *parameter;
}
} // namespace

const std::vector<RandomizeManager::RandomGroup>& RandomizeManager::table()
{
    // A function-local static is built once, on the first call, with thread-safe initialisation.
    // Every later call returns the same vector, so pointers handed out by rangeOf stay valid.
    static const auto groups = buildTable();
    return groups;
}

const RandomizeManager::RandomRange* RandomizeManager::rangeOf (const juce::String& targetId)
{
    // Linear scan in table order; the first row whose target id matches wins. The wave shaper's
    // dry/wet is found under the bit crusher's group.
    for (const auto& group : table())
        for (const auto& range : group.ranges)
            if (range.target.id == targetId)
                return &range;

    return nullptr;
}

//==============================================================================
RandomizeManager::RandomableParam::RandomableParam (juce::RangedAudioParameter& targetParameter,
                                                    juce::AudioParameterFloat& speedParameter,
                                                    juce::AudioParameterFloat& lowParameter,
                                                    juce::AudioParameterFloat& highParameter)
    : target (targetParameter), speed (speedParameter), low (lowParameter), high (highParameter)
{
    // Each parameter gets its own seed, so parameters sharing a speed do not draw the same
    // sequence.
    random.setSeedRandomly();
    // The centre starts at the target's current normalised value, taken before listening begins.
    base.store (target.getValue());
    target.addListener (this);
}

RandomizeManager::RandomableParam::~RandomableParam()
{
    target.removeListener (this);
}

void RandomizeManager::RandomableParam::parameterValueChanged (int, float newValue)
{
    // Only this object's own step is ignored: it runs on the message thread,
    // so a host's automation arriving meanwhile on its own thread still counts.
    if (isRandomizing.load() && juce::MessageManager::existsAndIsCurrentThread())
        return;

    // Telling the host the value in force sets no new centre.
    if (HostValueReport::isReporting())
        return;

    // Any outside change becomes the new centre. The count restarts, so the next step waits a full
    // period from now.
    base.store (newValue);
    tickCounter.store (0);
}

void RandomizeManager::RandomableParam::randmize()
{
    const auto s = speed.get();
    // Written as a negated comparison so that a NaN speed is rejected as well as zero or negative
    // ones.
    if (! (s > 0.0f))
        return;

    // fetch_add returns the old count. With a period of 3, old counts 0, 1 and 2 return early and
    // old count 3 steps, so a step happens every fourth tick.
    if (tickCounter.fetch_add (1) < stepPeriod (s))
        return;

    // The flag brackets the notification, so this object's own listener callback does not take the
    // drawn value as a new centre.
    isRandomizing.store (true);
    target.setValueNotifyingHost (drawValue());
    isRandomizing.store (false);
    tickCounter.store (0);
}

float RandomizeManager::RandomableParam::drawValue() noexcept
{
    const auto s = speed.get();
    const auto r = random.nextFloat();
    const auto lo = low.get();
    const auto hi = high.get();

    // A deviation of at most (1 + s / 2) hundredths of the range around the
    // centre, pulled 1 % toward the middle of the random range.
    auto v = base.load() + (1.0f + s * 0.5f) * ((r - 0.5f) * 2.0f * 0.01f);
    // Example: base 0.5, s = 2 and r = 1 give a deviation of 0.02, so v = 0.52. With lo 0.2 and hi
    // 0.6 the middle is 0.4, so the pull gives v = 0.52 - 0.0012 = 0.5188.
    v = v + ((lo + hi) * 0.5f - v) * 0.01f;

    // With lo above hi this gives lo below lo and hi otherwise.
    if (v < lo)
        v = lo;
    else if (hi < v)
        v = hi;

    return v;
}

//==============================================================================
bool RandomizeManager::isBypassed (const Group& group) noexcept
{
    // The switch counts as on from half its normalised range upward.
    return group.bypass->getValue() >= 0.5f;
}

int RandomizeManager::stepPeriod (float speed) noexcept
{
    // The result truncates toward zero. Speed 10 gives 1, and speed 1 gives 10^1.5 ≈ 31.6, so 31,
    // which is a step every 32 ticks, about 1.28 s. Speeds above 10 fall below 1 and are held at
    // 1.
    return (int) std::max (std::pow (10.0f / speed, 1.5f), 1.0f);
}

RandomizeManager::RandomizeManager (juce::AudioProcessorValueTreeState& parameters)
    : juce::Thread ("Randomize thread")
{
    const auto makeRandomableParam = [&parameters] (const juce::String& targetId, const juce::String& speedId,
                                                    const juce::String& lowId, const juce::String& highId)
    {
        return std::make_unique<RandomableParam> (lookUp<juce::RangedAudioParameter> (parameters, targetId),
                                                  lookUp<juce::AudioParameterFloat> (parameters, speedId),
                                                  lookUp<juce::AudioParameterFloat> (parameters, lowId),
                                                  lookUp<juce::AudioParameterFloat> (parameters, highId));
    };

    // The table and the fixed array must agree on five effects, or groups would be left without
    // parameters.
    jassert (table().size() == groups.size());

    for (size_t g = 0; g < groups.size(); ++g)
    {
        const auto& rows = table()[g];
        // Both are raw pointers into the parameter tree, valid only as long as that tree outlives
        // this object.
        groups[g].bypass = &lookUp<juce::RangedAudioParameter> (parameters, rows.bypass.id);
        groups[g].speed = &lookUp<juce::AudioParameterFloat> (parameters, rows.speed.id);

        for (const auto& range : rows.ranges)
            groups[g].params.push_back (makeRandomableParam (range.target.id, rows.speed.id, range.low.id, range.high.id));
    }
}

RandomizeManager::~RandomizeManager()
{
    // Stopping the thread first means no new triggerAsyncUpdate can arrive after the cancel below.
    stopThread (stopTimeoutMilliseconds);
    cancelPendingUpdate();

    // Last row first, each unregistering from its target.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        while (! group->params.empty())
            group->params.pop_back();
}

void RandomizeManager::run()
{
    while (! threadShouldExit())
    {
        // Coalesces: while a tick still waits for the message thread, no second one is queued.
        if (canMoveAnything())
            triggerAsyncUpdate();

        wait (tickMilliseconds);
    }
}

bool RandomizeManager::canMoveAnything() const noexcept
{
    return std::any_of (groups.begin(), groups.end(), [] (const Group& group)
                        { return ! isBypassed (group) && group.speed->get() > 0.0f; });
}

void RandomizeManager::handleAsyncUpdate()
{
    // A skipped group's randmize is never called, so its tick counters do not advance while
    // bypassed.
    for (auto& group : groups)
    {
        // A bypassed effect stands still, its counters included.
        if (isBypassed (group))
            continue;

        for (auto& param : group.params)
            param->randmize();
    }
}
} // namespace Utilities
