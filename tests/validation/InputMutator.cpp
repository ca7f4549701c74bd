/*
 * Turns a few seed inputs into a repeatable stream of damaged copies: next draws a kind of damage
 * and a seed from the one juce::Random, and mutate applies that damage to a copy of the seed.
 * Every choice comes from that generator, so equal seed inputs and an equal random seed give the
 * same sequence. Seeds themselves are never changed.
 */
#include "validation/InputMutator.h"

namespace test
{
InputMutator::InputMutator (std::vector<juce::MemoryBlock> seedInputs, juce::int64 randomSeed)
    : seeds (std::move (seedInputs)), random (randomSeed)
{
    jassert (! seeds.empty());
}

juce::MemoryBlock InputMutator::next (Kind& kind)
{
    // Kind::valid is the last enumerator, so each of the eight kinds is drawn with equal odds;
    // about one input in eight is an untouched seed.
    kind = (Kind) random.nextInt ((int) Kind::valid + 1);
    return mutate (seeds[(size_t) random.nextInt ((int) seeds.size())], kind);
}

juce::MemoryBlock InputMutator::mutate (const juce::MemoryBlock& seed, Kind kind)
{
    auto bytes = seed;
    const auto size = (int) bytes.getSize();
    auto* data = static_cast<juce::uint8*> (bytes.getData());

    switch (kind)
    {
        case Kind::truncated:
            // The new size runs from 0 to size - 1, so the result is always a strict prefix; an
            // empty seed stays empty.
            bytes.setSize ((size_t) random.nextInt (juce::jmax (1, size)));
            break;

        case Kind::bitFlips:
            // One to eight single-bit flips; an empty seed skips the loop.
            for (int i = 1 + random.nextInt (8); --i >= 0 && size > 0;)
                data[random.nextInt (size)] ^= (juce::uint8) (1 << random.nextInt (8));
            break;

        case Kind::overwrittenBytes:
            // One to sixteen bytes overwritten, sometimes with the value they already held.
            for (int i = 1 + random.nextInt (16); --i >= 0 && size > 0;)
                data[random.nextInt (size)] = (juce::uint8) random.nextInt (256);
            break;

        case Kind::insertedBytes:
        {
            juce::MemoryBlock extra ((size_t) (1 + random.nextInt (64)));
            random.fillBitsRandomly (extra.getData(), extra.getSize());
            // The position runs from 0 to size inclusive, so the extra bytes can also land after
            // the last byte.
            bytes.insert (extra.getData(), extra.getSize(), (size_t) random.nextInt (size + 1));
            break;
        }

        case Kind::hugeSizeField:
        {
            // Lengths, counts and chunk sizes sit in 1, 2, 4 and 8-byte fields,
            // in either byte order; the largest values hit them all.
            constexpr juce::uint8 patterns[][4] { { 0xff, 0xff, 0xff, 0xff }, { 0x7f, 0xff, 0xff, 0xff },
                                                  { 0xff, 0xff, 0xff, 0x7f }, { 0x80, 0x00, 0x00, 0x00 } };
            // Offsets run from 0 to size - 4, so each 4-byte write fits: with 10 bytes the last
            // write can cover bytes 6 to 9. Seeds under 4 bytes stay unchanged.
            for (int i = 1 + random.nextInt (3); --i >= 0 && size >= 4;)
            {
                const auto& pattern = patterns[random.nextInt (4)];
                std::memcpy (data + random.nextInt (size - 3), pattern, 4);
            }
            break;
        }

        case Kind::spliced:
        {
            // The other seed can be this same one. A 100-byte seed cut at 40, joined to a 50-byte
            // seed from byte 10, gives 80 bytes.
            const auto& other = seeds[(size_t) random.nextInt ((int) seeds.size())];
            const auto cut = (size_t) random.nextInt (size + 1);
            const auto from = (size_t) random.nextInt ((int) other.getSize() + 1);
            bytes.setSize (cut);
            bytes.append (static_cast<const char*> (other.getData()) + from, other.getSize() - from);
            break;
        }

        case Kind::randomBytes:
            // Between 0 and 2047 bytes, none taken from a seed.
            bytes.setSize ((size_t) random.nextInt (2048));
            random.fillBitsRandomly (bytes.getData(), bytes.getSize());
            break;

        case Kind::valid:
            break;
    }

    return bytes;
}
} // namespace test
