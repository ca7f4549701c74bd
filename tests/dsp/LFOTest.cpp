/*
 * Checks that LFO::cycleLengthFor turns either a free rate in Hz or a sync choice index plus the
 * host tempo into a whole number of samples at 48 kHz. Each case builds a fresh LFO on its own
 * tempo, position, playing flag and fifo, so no case sees another's state. The results stay
 * between 1 and LFO::longestCycle. For example, free 2 Hz gives 48000 / 2 = 24000 samples, and 1/2
 * at 140 bpm gives 2 x 60 / 140 x 48000 = 41142.86, truncated to 41142.
 */
#include "dsp/LFO.h"
#include "dsp/SingleFifo.h"

#include <gtest/gtest.h>

#include <limits>

TEST (PumperLfo, CycleLengthFollowsRateOrTempoAndStaysInRange)
{
    // For a synced case, value is the choice index (0 = 1/4, 1 = 1/2, 2 = BAR, 3 = 2 BARS) rather
    // than a rate.
    struct Case { const char* name; float value; bool synced; double bpm; int expected; };
    const Case cases[] {
        { "free 2 Hz", 2.0f, false, 120.0, 24000 },
        { "free 20 Hz", 20.0f, false, 120.0, 2400 },
        // Below the range (the stored default 0) the range's 0.1 Hz: 0.1f lies a hair above 0.1, so 479999.99 samples.
        { "free rate below the range (the stored default 0)", 0.0f, false, 120.0, 479999 },
        { "free rate negative", -3.0f, false, 120.0, 479999 },
        { "free rate not a number", std::numeric_limits<float>::quiet_NaN(), false, 120.0, 479999 },
        { "free rate above the range", 1000.0f, false, 120.0, 2400 },
        { "1/4 at 120", 0.0f, true, 120.0, 24000 },
        { "BAR at 120", 2.0f, true, 120.0, 96000 },
        { "2 BARS at 90", 3.0f, true, 90.0, 256000 },
        { "1/2 at 140 truncates", 1.0f, true, 140.0, 41142 },   // 41142.86
        { "index 2.7 is BAR", 2.7f, true, 120.0, 96000 },
        { "index past the choices is 2 BARS", 5.0f, true, 120.0, 192000 },      // a rate in Hz where a choice belongs
        { "index 20 (Hz) is 2 BARS", 20.0f, true, 120.0, 192000 },
        { "negative index is 1/4", -1.0f, true, 120.0, 24000 },
        { "tiny tempo", 2.0f, true, 1.0e-9, tolvan::LFO::longestCycle },
        { "huge tempo", 2.0f, true, 1.0e9, 1 },
        { "tempo 0", 2.0f, true, 0.0, tolvan::LFO::longestCycle },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto bpm = c.bpm;
        auto ppq = 0.0f;
        auto playing = true;
        SingleFifo fifo;
        tolvan::LFO lfo (bpm, ppq, playing, fifo);
        // The sample rate of 48000 must be set here, because every expected length is worked out
        // from it.
        lfo.prepare ({ 48000.0, 512, 2 });

        EXPECT_EQ (lfo.cycleLengthFor (c.value, c.synced), c.expected);
    }
}
