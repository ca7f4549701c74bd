#include "dsp/SingleFifo.h"

#include <algorithm>

bool SingleFifo::tryTake() noexcept
{
    auto expected = false;
    return busy.compare_exchange_strong (expected, true, std::memory_order_acquire, std::memory_order_relaxed);
}

void SingleFifo::release() noexcept
{
    busy.store (false, std::memory_order_release);
}

void SingleFifo::write (float value) noexcept
{
    buffer[(std::size_t) writeIndex] = value;
    ++writes;
    writeIndex = writeIndex + 1 < bufferSize ? writeIndex + 1 : 0;
}

void SingleFifo::push (float value) noexcept
{
    if (! tryTake())
    {
        // The display holds the ring: keep the sample for later. A display that
        // holds it longer than the staging ring lasts loses the older samples.
        staging[(std::size_t) stagingCount] = value;
        stagingCount = stagingCount + 1 < stagingSize ? stagingCount + 1 : 0;
        stagingPending = true;
        return;
    }

    if (stagingPending)
    {
        for (int i = 0; i < stagingCount; ++i)
            write (staging[(std::size_t) i]);

        stagingCount = 0;
        stagingPending = false;
    }

    write (value);
    release();
}

void SingleFifo::readAveraged (float* points, int numPoints) noexcept
{
    if (! tryTake())
        return;

    // A still display costs no pass over the ring: its picture cannot change.
    if (numPoints > 0 && points != nullptr && ! holdsOneValueSinceLastRead (numPoints))
    {
        const auto width = (float) bufferSize / (float) numPoints;
        const auto samplesPerPoint = (int) width;

        for (int j = 0; j < numPoints; ++j)
        {
            if (samplesPerPoint < 1)
            {
                points[j] = 0.0f;
                continue;
            }

            auto sum = 0.0f;
            for (int k = 0; k < samplesPerPoint; ++k)
            {
                auto index = readPosition - j * samplesPerPoint - k;
                if (index < 0)
                    index += bufferSize;
                sum += buffer[(std::size_t) index];
            }

            // Divided by the exact width, so that points keep one scale when
            // the width is not a whole number of samples.
            points[j] = sum / width;
        }
    }

    writesAtLastRead = writes;
    pointsAtLastRead = points != nullptr ? numPoints : -1;

    // Kept inside the ring whatever step the display chose.
    readPosition = ((readPosition + readStep) % bufferSize + bufferSize) % bufferSize;
    release();
}

bool SingleFifo::holdsOneValueSinceLastRead (int numPoints) noexcept
{
    if (writes != writesAtLastRead || numPoints != pointsAtLastRead)
        return lastReadSawOneValue = false;

    // Unchanged since the last read: one look tells whether the ring holds a
    // single value, which stays true until the next write.
    if (! lastReadSawOneValue)
        lastReadSawOneValue = std::all_of (buffer.begin(), buffer.end(), [first = buffer.front()] (float v) { return v == first; });

    return lastReadSawOneValue;
}
