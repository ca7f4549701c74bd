#pragma once

#include <mutex>

namespace Gui
{
/** The process-wide info mode: while it is on, the controls' value pop-ups
    show the control's help text instead of its value.

    There is one flag per process, shared by every plug-in instance the host
    loads into it, so the last writer wins.

    Threading: any thread; every access takes the flag's own mutex and holds
    nothing else while it does, so no lock order can arise.
*/
class GlobalStateManager
{
public:
    /** The single object, built at the first call. [any thread; no allocation after the first call] */
    static GlobalStateManager& getInstance();

    /** [any thread; no allocation, takes the flag's mutex] */
    void setInfoMode (bool shouldShowHelpTexts);

    /** [any thread; no allocation, takes the flag's mutex] */
    bool getInfoMode();

    GlobalStateManager (const GlobalStateManager&) = delete;
    GlobalStateManager& operator= (const GlobalStateManager&) = delete;

private:
    GlobalStateManager() = default;

    std::mutex stateMutex;
    bool infoMode = false;
};
} // namespace Gui
