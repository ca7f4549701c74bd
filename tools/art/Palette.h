#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours of all of Ferrawn's art: a dark, warm, tape-era desk. Dark
    walnut panels, cream legends, amber lamps and oxide-red accents. */
namespace Palette
{
inline const juce::Colour deepest     { 0xff15110e };
inline const juce::Colour panel       { 0xff241e19 };
inline const juce::Colour panelLight  { 0xff332a22 };
inline const juce::Colour groove      { 0xff0e0b09 };
inline const juce::Colour bodyLight   { 0xff5a4b3c };
inline const juce::Colour bodyDark    { 0xff1f1a15 };
inline const juce::Colour cream       { 0xffeee2c4 };
inline const juce::Colour creamDim    { 0xff8f8670 };
inline const juce::Colour amber       { 0xffe89a34 };
inline const juce::Colour amberDim    { 0xff5c3d19 };
inline const juce::Colour oxide       { 0xffc0532f };
inline const juce::Colour olive       { 0xff9aa05a };
inline const juce::Colour brass       { 0xffc9a45c };
inline const juce::Colour unlit       { 0xff2e2620 };
} // namespace Palette
