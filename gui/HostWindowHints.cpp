// JUCE declares its X11 function table only with the X headers included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostWindowHints.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
::Display* displayOfJuceWindows()
{
    // An existing window system is only queried, never created. Without one there is no display,
    // and both publish and read give up.
    auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
    return windows != nullptr ? windows->getDisplay() : nullptr;
}

::Window windowOf (juce::ComponentPeer& peer)
{
    // On X11 the peer's native handle is the window id. A value of 0 means there is no window, and
    // the callers reject it.
    return (::Window) peer.getNativeHandle();
}

// The fields of a WM_SIZE_HINTS property, each a 32-bit item.
constexpr long sizeHintsItems = 18;
// These item positions follow the ICCCM layout: flags come first, then x, y, width and height,
// then the minimum and maximum sizes.
constexpr int flagsItem = 0, minimumWidthItem = 5, minimumHeightItem = 6, maximumWidthItem = 7, maximumHeightItem = 8;
} // namespace

bool HostWindowHints::publish (juce::ComponentPeer& peer, const Limits& limits)
{
    auto* display = displayOfJuceWindows();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return false;

    auto* x11 = juce::X11Symbols::getInstance();
    // The X lock is held across allocating, setting and flushing the hints, so other JUCE X calls
    // cannot interleave with them.
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* hints = x11->xAllocSizeHints();

    if (hints == nullptr)
        return false;

    // suil takes the base size for the natural one, which must not be less than the least.
    hints->flags = PMinSize | PMaxSize | PBaseSize;
    // Each size is raised to at least 1, and each maximum to at least its minimum. For example, a
    // minimum of 0×300 with a maximum of 800×200 is published as 1×300 to 800×300.
    hints->min_width = juce::jmax (1, limits.minimum.x);
    hints->min_height = juce::jmax (1, limits.minimum.y);
    hints->max_width = juce::jmax (hints->min_width, limits.maximum.x);
    hints->max_height = juce::jmax (hints->min_height, limits.maximum.y);
    hints->base_width = hints->max_width;
    hints->base_height = hints->max_height;
    x11->xSetWMNormalHints (display, window, hints);
    x11->xFree (hints);
    x11->xFlush (display);
    return true;
}

std::optional<HostWindowHints::Limits> HostWindowHints::read (juce::ComponentPeer& peer)
{
    auto* display = displayOfJuceWindows();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return {};

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const juce::XWindowSystemUtilities::GetXProperty property (display, window, XA_WM_NORMAL_HINTS, 0, sizeHintsItems,
                                                               false, XA_WM_SIZE_HINTS);

    // A property that is missing, has another format or is shorter than all 18 items yields no
    // limits.
    if (! property.success || property.actualFormat != 32 || property.numItems < (unsigned long) sizeHintsItems)
        return {};

    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const long*> (property.data);

    // Both the minimum and the maximum flag must be set; a window that names only one of them
    // yields nothing.
    if ((items[flagsItem] & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
        return {};

    return Limits { { (int) items[minimumWidthItem], (int) items[minimumHeightItem] },
                    { (int) items[maximumWidthItem], (int) items[maximumHeightItem] } };
}
#else
// Without X11 there are no hints to write or read.
bool HostWindowHints::publish (juce::ComponentPeer&, const Limits&)
{
    return false;
}

std::optional<HostWindowHints::Limits> HostWindowHints::read (juce::ComponentPeer&)
{
    return {};
}
#endif
