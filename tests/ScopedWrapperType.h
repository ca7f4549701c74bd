#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace test
{
/** Processors built on this thread while it lives take the given plug-in
    wrapper for the one that made them, as JUCE's wrappers arrange before
    they build a processor. */
class ScopedWrapperType
{
public:
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    }

    ~ScopedWrapperType()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }

    JUCE_DECLARE_NON_COPYABLE (ScopedWrapperType)
};
} // namespace test
