#include "ValuePopup.h"

#include "GlobalStateManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
namespace
{
    constexpr int fadeMilliseconds = 300;
    constexpr int bubbleGap = 15;
    constexpr int bubbleArrowLength = 10;
    const juce::Colour textColour { 0xffffffee };
} // namespace

ValuePopup::ValuePopup (juce::Slider& ownerToUse, Layout layoutToUse)
    : owner (ownerToUse), layout (layoutToUse)
{
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xbf302c24));
    setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0x80ffffee));
    owner.addListener (this);
}

ValuePopup::~ValuePopup()
{
    owner.removeListener (this);
}

void ValuePopup::show()
{
    auto* top = owner.getTopLevelComponent();

    if (top == nullptr || top == &owner)
        return;

    top->addChildComponent (this);
    toFront (false);
    placeInside (editorArea (*top));

    if (isVisible() && juce::approximatelyEqual (getAlpha(), 1.0f))
        return;

    setAlpha (0.0f);
    setVisible (true);
    animator.animateComponent (this, getBounds(), 1.0f, fadeMilliseconds, false, 1.0, 1.0);
}

juce::Rectangle<int> ValuePopup::editorArea (juce::Component& top) const
{
    // A host's window may hold the editor with more around it: the bubble
    // stays on the editor itself.
    if (auto* editor = owner.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return top.getLocalArea (editor, editor->getLocalBounds());

    return top.getLocalBounds();
}

void ValuePopup::placeInside (juce::Rectangle<int> area)
{
    // JUCE's own choice of side first, then each side in turn: the first that
    // keeps the whole bubble inside. A control near the editor's right edge
    // would otherwise get a bubble centred above it, cut by that edge.
    constexpr int everySide = above | below | left | right;

    const auto fitsOn = [this, area] (int side)
    {
        setAllowedPlacement (side);
        setPosition (&owner, bubbleGap, bubbleArrowLength);
        return area.contains (getBounds());
    };

    const bool fits = fitsOn (everySide) || fitsOn (above) || fitsOn (below) || fitsOn (left) || fitsOn (right);

    // Where no side has the room, the bubble beside it is moved inside.
    if (! fits)
    {
        fitsOn (everySide);
        setBounds (getBounds().constrainedWithin (area));
    }

    setAllowedPlacement (everySide);
}

void ValuePopup::hide()
{
    if (isShowing())
        animator.animateComponent (this, getBounds(), 0.0f, fadeMilliseconds, true, 1.0, 1.0);

    setVisible (false);

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void ValuePopup::getContentSize (int& width, int& height)
{
    if (layout != Layout::singleValue)
    {
        // Two-value bubbles size themselves from the maximum's text, help text or not.
        width = textWidth (valueText (owner.getMaxValue())) + (layout == Layout::maximumOverMinimum ? 100 : 200);
        height = 60;
        return;
    }

    if (showsHelpText())
    {
        width = textWidth (owner.getHelpText()) + 5;
        height = 70;
        return;
    }

    width = textWidth (valueText (owner.getValue())) + 15;
    height = 30;
}

void ValuePopup::paintContent (juce::Graphics& g, int width, int height)
{
    g.setColour (textColour);
    g.setFont (juce::Font());
    const auto lines = textsShown();

    if (lines.size() == 2)
    {
        g.drawFittedText (lines[0], 0, 0, width, height / 2, juce::Justification::centred, 1);
        g.drawFittedText (lines[1], 0, height / 2, width, height / 2, juce::Justification::centred, 1);
        return;
    }

    g.drawFittedText (lines[0], 0, 0, width, height, juce::Justification::centred, 1);
}

juce::StringArray ValuePopup::textsShown() const
{
    if (showsHelpText())
        return { owner.getHelpText() };

    switch (layout)
    {
        case Layout::maximumOverMinimum: return { valueText (owner.getMaxValue()), valueText (owner.getMinValue()) };
        case Layout::minimumToMaximum:   return { valueText (owner.getMinValue()) + " - " + valueText (owner.getMaxValue()) };
        case Layout::singleValue:        break;
    }

    return { valueText (owner.getValue()) };
}

void ValuePopup::sliderValueChanged (juce::Slider*)
{
    repaint();
}

bool ValuePopup::showsHelpText() const
{
    // A control without a help text keeps showing its value: an empty bubble tells nothing.
    return owner.getHelpText().containsNonWhitespaceChars()
        && GlobalStateManager::getInstance().getInfoMode();
}

int ValuePopup::textWidth (const juce::String& text)
{
    return (int) std::ceil (juce::Font().getStringWidthFloat (text));
}

juce::String ValuePopup::valueText (double value) const
{
    return owner.getTextFromValue (value);
}
} // namespace Gui
