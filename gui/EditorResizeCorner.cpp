/*
 * Wraps each corner drag in a user-request scope, so the constrainer treats the sizes the base
 * class asks for as the user's.
 */
#include "EditorResizeCorner.h"

EditorResizeCorner::EditorResizeCorner (juce::Component& editor, EditorSizeConstrainer& constrainerToUse)
    : juce::ResizableCornerComponent (&editor, &constrainerToUse), constrainer (constrainerToUse)
{
}

void EditorResizeCorner::mouseDrag (const juce::MouseEvent& e)
{
    const EditorSizeConstrainer::ScopedUserRequest usersOwn (constrainer);
    juce::ResizableCornerComponent::mouseDrag (e);
}
