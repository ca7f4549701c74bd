#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** True when an X display is there for real windows such as the preset
    bar's dialogs. It then also installs an X error handler that ignores
    errors, as every host and JUCE's own standalone apps do: without a window
    manager (a bare Xvfb) JUCE asks for window-manager properties that do not
    exist, and Xlib's default handler would end the test run. */
bool displayForDialogs();

/** The dialog in front, if any. Its description holds its title and message. */
juce::AlertWindow* frontDialog();
} // namespace test
