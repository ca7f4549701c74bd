/*
 * A clickable browser row: it fixes its file and shown name at construction, repaints only when
 * its highlight changes, and passes each press, flagged as double or not, to the column's
 * onPressed.
 */
#include "presets/PresetsWindowItem.h"

PresetsWindowItem::PresetsWindowItem (const juce::File& rowFile, int rowIndex, bool isPresetRow, const juce::Font& rowFont)
    : file (rowFile),
      id (rowIndex),
      isPreset (isPresetRow),
      text (isPresetRow ? rowFile.getFileNameWithoutExtension() : rowFile.getFileName()),
      font (rowFont)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void PresetsWindowItem::setSelected (bool shouldBeSelected)
{
    if (selected != shouldBeSelected)
    {
        selected = shouldBeSelected;
        repaint();
    }
}

void PresetsWindowItem::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff242424));

    g.setColour (juce::Colours::white);
    g.setFont (font);
    // Inset 5 pixels on every side and held to one line, so a long name is squeezed or cut rather
    // than wrapped.
    g.drawFittedText (text, getLocalBounds().reduced (5), juce::Justification::centredLeft, 1);
}

void PresetsWindowItem::mouseDown (const juce::MouseEvent& e)
{
    if (onPressed)
        onPressed (e.getNumberOfClicks() > 1);
}
