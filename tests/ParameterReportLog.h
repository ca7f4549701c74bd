#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <mutex>
#include <optional>

namespace test
{
/** Listens to a processor as a host does: which parameters it was told of,
    how often and with what value last, and whether a gesture began or the
    state was reported as changed. Reports may come from any thread. */
class ParameterReportLog final : public juce::AudioProcessorListener
{
public:
    explicit ParameterReportLog (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~ParameterReportLog() override { processor.removeListener (this); }

    /** The normalised value the parameter at index was last reported with, if it was. */
    std::optional<float> lastValue (int index) const
    {
        const std::scoped_lock lock (mutex);
        const auto found = reports.find (index);
        return found == reports.end() ? std::nullopt : std::optional<float> (found->second.value);
    }

    int timesReported (int index) const
    {
        const std::scoped_lock lock (mutex);
        const auto found = reports.find (index);
        return found == reports.end() ? 0 : found->second.count;
    }

    int parametersReported() const
    {
        const std::scoped_lock lock (mutex);
        return (int) reports.size();
    }

    /** The parameters never reported, or last reported with another value
        than the one they hold, with what was reported; empty when the log
        holds every parameter's value. */
    juce::String unreportedValues() const
    {
        juce::StringArray faults;

        for (auto* parameter : processor.getParameters())
        {
            const auto value = lastValue (parameter->getParameterIndex());
            const auto held = parameter->getValue();

            if (! value.has_value())
                faults.add (nameOf (*parameter) + ": not reported");
            else if (*value != held)
                faults.add (nameOf (*parameter) + ": reported " + juce::String (*value) + ", holds " + juce::String (held));
        }

        return faults.joinIntoString ("; ");
    }

    int gestures() const { return gestureCount.load(); }
    int stateChanges() const { return stateChangeCount.load(); }

    void clear()
    {
        const std::scoped_lock lock (mutex);
        reports.clear();
        gestureCount = 0;
        stateChangeCount = 0;
    }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        const std::scoped_lock lock (mutex);
        auto& report = reports[index];
        ++report.count;
        report.value = value;
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestureCount; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestureCount; }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++stateChangeCount;
    }

    /** Names are not unique (every unit has a "Mix"); ids are. */
    static juce::String nameOf (const juce::AudioProcessorParameter& parameter)
    {
        if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
            return withId->paramID;

        return parameter.getName (100);
    }

    struct Report
    {
        int count = 0;
        float value = 0.0f;
    };

    juce::AudioProcessor& processor;
    mutable std::mutex mutex;
    std::map<int, Report> reports;
    std::atomic<int> gestureCount { 0 }, stateChangeCount { 0 };

    JUCE_DECLARE_NON_COPYABLE (ParameterReportLog)
};
} // namespace test
