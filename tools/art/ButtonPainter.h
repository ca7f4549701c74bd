#pragma once

#include <juce_graphics/juce_graphics.h>

/** Draws one state of a button: a dark plate with a legend or a symbol,
    cream and unlit in one state, lamp-lit in the other. */
class ButtonPainter
{
public:
    enum class Symbol { lamp, power, info, plus, minus, arrowLeft, arrowRight, dice, legend };

    struct Face
    {
        Symbol symbol;
        juce::String legend;   ///< the text of a legend face
    };

    /** Paints the face into the area, lit or unlit. */
    static void paint (juce::Graphics& g, juce::Rectangle<float> area, const Face& face, bool lit);

private:
    static void paintPlate (juce::Graphics& g, juce::Rectangle<float> area, bool lit);
    static void paintSymbol (juce::Graphics& g, juce::Rectangle<float> area, const Face& face, juce::Colour colour);
    static void paintLamp (juce::Graphics& g, juce::Rectangle<float> area, bool lit);
    static void paintPower (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
    static void paintDice (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
};
