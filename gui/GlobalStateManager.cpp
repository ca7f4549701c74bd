/*
 * Holds one process-wide info-mode flag in a function-local static that is built on the first
 * call. Each read and write takes the mutex.
 */
#include "gui/GlobalStateManager.h"

namespace Gui
{
GlobalStateManager& GlobalStateManager::getInstance()
{
    static GlobalStateManager instance;
    return instance;
}

void GlobalStateManager::setInfoMode (bool shouldShowHelpTexts)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    infoMode = shouldShowHelpTexts;
}

bool GlobalStateManager::getInfoMode()
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    return infoMode;
}
} // namespace Gui
