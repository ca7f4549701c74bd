#pragma once

#include "FrameClock.h"

#include "dsp/SingleFifo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Gui
{
/** The pumper rack's strip showing the recent course of the pumping
    envelope as a white line, the newest value at the right edge.

    Every 41 ms it reads one averaged point per pixel column from the
    pumper's display ring; it repaints only when the points changed. The line
    is built from however many points there are, so any width is safe.

    Threading: message thread; the ring is read by its own protocol and never
    waits for the audio thread.
*/
class DynamicDisplay : public juce::Component
{
public:
    /** Reads the ring every 41 ms; the ring must outlive the display. [message thread] */
    explicit DynamicDisplay (SingleFifo& fifo);

    /** Stops reading. [message thread] */
    ~DynamicDisplay() override;

    /** The line for the points: from x = 0 at the oldest point's height,
        then through (i, (1.1 - points[n - i]) * height) for i = 1 to n, so
        point 0, the newest, lies at x = n. A full-level value lies a tenth of
        the height below the top. Empty points give an empty path.
        [message thread; may allocate] */
    static void buildLine (juce::Path& path, const std::vector<float>& points, float height);

    /** One averaged envelope value per pixel column, element 0 the newest. [message thread] */
    const std::vector<float>& getPoints() const noexcept { return points; }

    /** Strokes the current line; reads nothing. [message thread; no allocation] */
    void paint (juce::Graphics& g) override;

    /** One point per pixel column, all 0 until the next read. [message thread; allocates] */
    void resized() override;

    /** Reads the ring now, as the display does every 41 ms. [message thread; no allocation] */
    void timerCallback();

private:
    SingleFifo& fifo;
    int height = 0;
    std::vector<float> points, latest;
    juce::Path path;
    FrameClock frameClock { *this, 41, [this] { timerCallback(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicDisplay)
};
} // namespace Gui
