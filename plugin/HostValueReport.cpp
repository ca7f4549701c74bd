#include "plugin/HostValueReport.h"

namespace
{
// Per thread: a real change made meanwhile on another thread (a host's
// automation on its audio thread) still counts as one.
thread_local bool reportingOnThisThread = false;
} // namespace

void HostValueReport::reportEveryValueToLv2Host (juce::AudioProcessor& processor)
{
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return;

    const juce::ScopedValueSetter<bool> reporting (reportingOnThisThread, true);

    for (auto* parameter : processor.getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

bool HostValueReport::isReporting() noexcept
{
    return reportingOnThisThread;
}
