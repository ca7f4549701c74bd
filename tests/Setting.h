#pragma once

#include <juce_core/juce_core.h>

namespace test
{
/** A parameter and a value for it, in its own units. */
struct Setting
{
    juce::String id;
    float value;
};
} // namespace test
