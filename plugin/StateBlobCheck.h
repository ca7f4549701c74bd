#pragma once

#include <cstddef>

/** A look over a host's state blob before JUCE decodes it.

    JUCE's binary value-tree reader trusts the counts and sizes it finds: a
    damaged or hostile blob that claims two billion properties, children or
    array elements keeps it looping (and allocating) for minutes, a deeply
    nested one overflows the stack, a negative length of the most negative
    int overflows, and text that is not valid UTF-8 lets JUCE's string code
    step past its end. This walks the same layout without decoding or
    allocating, and accepts a blob only when every count and size fits in
    the bytes that are actually there, every text is valid UTF-8 and the
    nesting stays shallow, so that decoding whatever it accepts costs time
    in proportion to its size.

    Threading: [any thread; no allocation]
*/
namespace StateBlobCheck
{
/** Deeper nesting than this (trees within trees, arrays within arrays) is
    refused; a Ferrawn state is two levels deep. */
inline constexpr int maximumDepth = 16;

/** True when JUCE's reader can decode the blob's first value tree within
    the blob's own bytes. */
bool isSafeToDecode (const void* data, std::size_t size) noexcept;
} // namespace StateBlobCheck
