// JUCE declares its X11 function table only with the X headers included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "presets/DialogDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace test
{
namespace
{
// Returns 0 for every X error, so no error ends the process.
int ignoreXError (::Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

bool displayForDialogs()
{
    const auto* display = std::getenv ("DISPLAY");
    // An unset or empty DISPLAY means there is no server to reach, so the check ends before any X
    // symbols are loaded.
    if (display == nullptr || *display == 0)
        return false;

    auto* x11 = juce::X11Symbols::getInstance();
    if (! x11->loadAllSymbols())
        return false;

    // The handler is installed only once the X symbols have loaded, since without them there is
    // nothing to call.
    x11->xSetErrorHandler (ignoreXError);
    return true;
}
juce::AlertWindow* frontDialog()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    // Only the first modal component is looked at, and only if it is an AlertWindow; any other
    // component gives nullptr.
    return modal.getNumModalComponents() > 0 ? dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (0)) : nullptr;
}
} // namespace test
