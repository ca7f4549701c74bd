/*
 * Stands in for an unbuilt unit; the audio block passes untouched.
 */
#include "dsp/PassThroughUnit.h"

namespace Processor
{
PassThroughUnit::PassThroughUnit (int unitIdentifier) noexcept : identifier (unitIdentifier)
{
}
} // namespace Processor
