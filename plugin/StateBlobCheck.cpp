#include "plugin/StateBlobCheck.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace StateBlobCheck
{
namespace
{
/** Walks the layout of juce::ValueTree::writeToStream and juce::var::writeToStream. */
class Walker
{
public:
    Walker (const void* data, std::size_t size) noexcept
        : position (static_cast<const std::uint8_t*> (data)), end (position + size) {}

    bool tree (int depth) noexcept
    {
        if (depth > maximumDepth || ! nonEmptyString())
            return false;

        int properties = 0;
        if (! count (properties))
            return false;

        for (int i = 0; i < properties; ++i)
            if (! nonEmptyString() || ! value (depth + 1))
                return false;

        int children = 0;
        if (! count (children))
            return false;

        for (int i = 0; i < children; ++i)
            if (! tree (depth + 1))
                return false;

        return true;
    }

private:
    // The value kinds of juce::var's stream format.
    enum Marker : std::uint8_t { intValue = 1, boolTrue = 2, boolFalse = 3, doubleValue = 4,
                                 stringValue = 5, int64Value = 6, arrayValue = 7, binaryValue = 8 };

    std::size_t remaining() const noexcept { return (std::size_t) (end - position); }

    bool skip (std::size_t bytes) noexcept
    {
        if (bytes > remaining())
            return false;
        position += bytes;
        return true;
    }

    /** A compressed int as JUCE writes counts and sizes: never negative, and
        no larger than the bytes left, since every counted item takes at least one. */
    bool count (int& result) noexcept
    {
        if (remaining() < 1)
            return false;

        const auto sizeByte = *position++;
        const auto numBytes = (std::size_t) (sizeByte & 0x7f);
        if (numBytes > 4 || (sizeByte & 0x80) != 0 || numBytes > remaining())
            return false;

        std::uint32_t number = 0;
        for (std::size_t i = 0; i < numBytes; ++i)
            number |= (std::uint32_t) position[i] << (8 * i);
        position += numBytes;

        if (number > (std::uint32_t) remaining())
            return false;

        result = (int) number;
        return true;
    }

    bool nonEmptyString() noexcept
    {
        if (remaining() < 2 || *position == 0)
            return false;

        for (auto* p = position; p < end; ++p)
            if (*p == 0)
            {
                // JUCE steps through UTF-8 by its lead bytes: a broken
                // sequence before the end would step over the terminator.
                const auto valid = isValidText (position, (std::size_t) (p - position));
                position = p + 1;
                return valid;
            }

        return false; // no terminator: JUCE would read on past the end
    }

    static bool isValidText (const std::uint8_t* text, std::size_t length) noexcept
    {
        return juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (text), (int) length);
    }

    bool value (int depth) noexcept
    {
        if (depth > maximumDepth)
            return false;

        int numBytes = 0;
        if (! count (numBytes))
            return false;

        if (numBytes == 0)
            return true; // a void value

        const auto marker = *position++;
        const auto payload = (std::size_t) numBytes - 1;

        switch (marker)
        {
            // JUCE reads these fixed sizes whatever the stored size says.
            case intValue:    return skip (4);
            case int64Value:  return skip (8);
            case doubleValue: return skip (8);
            case boolTrue:
            case boolFalse:   return true;

            case arrayValue:
            {
                int elements = 0;
                if (! count (elements))
                    return false;

                for (int i = 0; i < elements; ++i)
                    if (! value (depth + 1))
                        return false;

                return true;
            }

            case stringValue:
                return payload <= remaining() && isValidText (position, payload) && skip (payload);

            case binaryValue:
            default:
                return skip (payload);
        }
    }

    const std::uint8_t* position;
    const std::uint8_t* end;
};
} // namespace

bool isSafeToDecode (const void* data, std::size_t size) noexcept
{
    if (data == nullptr || size == 0)
        return false;

    return Walker (data, size).tree (0);
}
} // namespace StateBlobCheck
