#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Tells an LV2 host the value of every parameter, unchanged.

    JUCE's LV2 wrapper sends its host a parameter's value (a patch:Set on its
    output port, with the next block) only when the value changes, and does
    not answer a host that asks for it (patch:Get). A host that draws its own
    controls for the plug-in (Ardour's generic editor and automation lanes)
    then shows 0 for every parameter that never moved: after the plug-in is
    created, and after a restore for every value the restore left as it was.

    The report is each parameter's own change notification, carrying the
    value it holds: the wrapper marks every parameter to be sent with its next
    block. No value changes and no gesture begins, so a host records no
    automation and has nothing new to save. The plug-in's own listeners hear
    the notifications too; those that take a change for the user's edit ask
    isReporting() and let it pass.

    Only the LV2 wrapper is told: the VST3 wrapper passes each notification
    on as an edit (performEdit), which marks a host's project as changed, and
    VST3 hosts read the values themselves.
*/
class HostValueReport
{
public:
    HostValueReport() = delete;

    /** When the processor runs inside JUCE's LV2 wrapper, notifies its
        listeners of every parameter's current value; otherwise does nothing.
        [any thread but the audio thread; allocates nothing itself] */
    static void reportEveryValueToLv2Host (juce::AudioProcessor& processor);

    /** True while this thread is inside reportEveryValueToLv2Host: a
        parameter notification it gets now repeats the value in force and is
        no edit. [any thread; no allocation] */
    static bool isReporting() noexcept;
};
