#pragma once

#include "EditorSizeConstrainer.h"

/** The editor's resize corner: JUCE's own, whose drags the constrainer knows
    for the user's (a host's requests during the drag are not).

    Threading: message thread only.
*/
class EditorResizeCorner : public juce::ResizableCornerComponent
{
public:
    EditorResizeCorner (juce::Component& editor, EditorSizeConstrainer& constrainer);

protected:
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    EditorSizeConstrainer& constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorResizeCorner)
};
