/*
 * Tests StateBlobCheck::isSafeToDecode, the check that decides whether a blob may be handed to
 * JUCE's tree reader. Each case writes a hand-made byte sequence through the Blob builder, which
 * chains writeString and writeCompressedInt calls on one memory stream. Sequences with counts,
 * lengths or nesting the bytes cannot hold must be refused, and a blob the processor saved must
 * pass. A second test feeds huge counts and deep nesting to setStateInformation and checks that a
 * parameter keeps its value.
 */
#include "plugin/StateBlobCheck.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace
{
/** Bytes written the way JUCE's streams write them. */
struct Blob
{
    Blob& string (const char* text) { stream.writeString (text); return *this; }
    Blob& count (int value) { stream.writeCompressedInt (value); return *this; }
    // Each value is cast to char and written as one byte, so raw markers and non-UTF-8 bytes can
    // be placed anywhere.
    Blob& bytes (std::initializer_list<int> values) { for (auto v : values) stream.writeByte ((char) v); return *this; }

    juce::MemoryOutputStream stream;
};

juce::MemoryBlock savedState()
{
    VentriskAudioProcessor processor;
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    // A default instance's saved blob, used to check the check accepts real state.
    return blob;
}
} // namespace

TEST (StateBlobCheck, RefusesCountsAndNestingTheBytesCannotHold)
{
    struct Case { const char* name; std::function<void (Blob&)> write; bool safe; };
    const Case cases[] {
        { "a tree with one property and no children", [] (Blob& b) { b.string ("T").count (1).string ("p").count (5).bytes ({ 1, 1, 0, 0, 0 }).count (0); }, true },
        { "two billion properties", [] (Blob& b) { b.string ("T").count (0x7fffffff); }, false },
        { "two billion children", [] (Blob& b) { b.string ("T").count (0).count (0x7fffffff); }, false },
        { "an array of two billion values", [] (Blob& b) { b.string ("T").count (1).string ("p").count (6).bytes ({ 7 }).count (0x7fffffff); }, false },
        { "the most negative count", [] (Blob& b) { b.string ("T").bytes ({ 0x84, 0, 0, 0, 0x80 }); }, false },
        { "a string longer than the blob", [] (Blob& b) { b.string ("T").count (1).string ("p").count (1000).bytes ({ 5, 'a' }); }, false },
        { "a type with no terminator", [] (Blob& b) { b.bytes ({ 'T', 'y' }); }, false },
        { "a name that is not UTF-8", [] (Blob& b) { b.string ("T").count (1).bytes ({ 0xf6, 'x', 0 }).count (0).count (0); }, false },
        { "a string value that is not UTF-8", [] (Blob& b) { b.string ("T").count (1).string ("p").count (3).bytes ({ 5, 0xc3, 0 }).count (0); }, false },
        { "children nested deeper than any state", [] (Blob& b) { for (int i = 0; i < 5000; ++i) b.string ("T").count (0).count (1); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Blob blob;
        c.write (blob);
        // The check reads only the given pointer and size, straight from the stream's buffer.
        EXPECT_EQ (StateBlobCheck::isSafeToDecode (blob.stream.getData(), blob.stream.getDataSize()), c.safe);
    }

    const auto saved = savedState();
    // A real saved state must pass, so the limits in the check are not tighter than actual state.
    EXPECT_TRUE (StateBlobCheck::isSafeToDecode (saved.getData(), saved.getSize())) << "a state the processor saved";
}

TEST (StateBlobCheck, AHostileBlobLeavesTheProcessorAsItWasAtOnce)
{
    // Each of these kept JUCE's reader busy for minutes or overflowed its stack.
    VentriskAudioProcessor processor;
    test::setParameter (processor, "inputGain", 5.0f);
    const auto before = test::parameterValue (processor, "inputGain");

    // Both counts follow the right root type, so only the property count itself can cause the
    // refusal.
    for (auto count : { 0x7fffffff, 0x40000000 })
    {
        Blob blob;
        blob.string ("FerrawnParameters").count (count);
        processor.setStateInformation (blob.stream.getData(), (int) blob.stream.getDataSize());
        EXPECT_EQ (test::parameterValue (processor, "inputGain"), before);
    }

    Blob deep;
    // 200000 levels, each a type, zero properties and one child, nesting far deeper than the 5000
    // refused above.
    for (int i = 0; i < 200000; ++i)
        deep.string ("FerrawnParameters").count (0).count (1);
    processor.setStateInformation (deep.stream.getData(), (int) deep.stream.getDataSize());
    EXPECT_EQ (test::parameterValue (processor, "inputGain"), before);
}
