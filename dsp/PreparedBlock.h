#pragma once

#include <juce_dsp/juce_dsp.h>

/** Keeps a unit's working buffers, sized in prepare for the prepared maximum
    block, from being overrun. The processor already cuts host blocks to the
    prepared size, so a longer block here is a caller's mistake; it is still
    processed whole, in prepared-size pieces, rather than written past the end.

    Threading: [audio thread]; no allocation.
*/
namespace PreparedBlock
{
/** Calls processPiece with consecutive sub-blocks of block, none longer than maximumLength. */
template <typename ProcessPiece>
void inPieces (juce::dsp::AudioBlock<float> block, size_t maximumLength, ProcessPiece&& processPiece)
{
    const auto length = block.getNumSamples();

    if (length <= maximumLength)
    {
        processPiece (block);
        return;
    }

    jassertfalse;

    if (maximumLength == 0)
        return;

    for (size_t start = 0; start < length; start += maximumLength)
        processPiece (block.getSubBlock (start, juce::jmin (maximumLength, length - start)));
}
/** As inPieces, over the first preparedChannels channels of block only: channels
    the unit was not prepared for have no state and are left as they are. */
template <typename ProcessPiece>
void inPreparedPieces (juce::dsp::AudioBlock<float> block, size_t preparedChannels, size_t maximumLength,
                       ProcessPiece&& processPiece)
{
    jassert (block.getNumChannels() <= preparedChannels);
    const auto numChannels = juce::jmin (block.getNumChannels(), preparedChannels);
    inPieces (block.getSubsetChannelBlock (0, numChannels), maximumLength, std::forward<ProcessPiece> (processPiece));
}
} // namespace PreparedBlock
