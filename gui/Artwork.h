#pragma once

#include "FilmStrip.h"

namespace Gui
{
/** Every picture, the preset browser's vector art and the typeface compiled
    into the plug-in, each addressed by the role it plays.

    The one table in Artwork.cpp maps each role to its embedded resource, its
    file under resources/, its pixel size and, for film strips, its frame
    count and frame rule. The art generator draws from the same table, so a
    picture always has the size and frame layout its control cuts it by.

    Threading: the table is read-only; image() and drawable() go through
    JUCE's image cache and must run on the message thread.
*/
class Artwork
{
public:
    enum class Role
    {
        editorBackground,
        outputMeter,
        rackFrame,
        samplerRack,
        bitCrusherRack,
        reverbRack,
        pumperRack,
        wowRack,
        editorKnob,
        editorLowPassKnob,
        editorCentreKnob,
        rackMixKnob,
        rackKnob,
        smallKnob,
        shaperKnob,
        spareKnobNarrow,
        spareKnobWide,
        spareKnobTall,
        spareKnobOdd,
        horizontalSlider,
        verticalSlider,
        rangeBar,
        rangeThumb,
        bandBar,
        bandThumb,
        angleBar,
        angleThumb,
        masterSwitch,
        powerSwitch,
        infoSwitch,
        bypassSwitch,
        syncSwitch,
        tapeSwitchFirst,
        tapeSwitchSecond,
        spareSwitch,
        nextSampleButton,
        previousSampleButton,
        previousPresetButton,
        nextPresetButton,
        savePresetButton,
        deletePresetButton,
        viewButton,
        spareButton,
        presetBrowserArt,
        typeface
    };

    enum class Kind { picture, filmStrip, twoState, vector, font };

    struct Entry
    {
        Role role;
        Kind kind;
        const char* fileName;   ///< under resources/
        const char* data;       ///< the embedded bytes
        int numBytes;
        int width;              ///< pixels (view-box units for the vector art, 0 for the font)
        int height;
        int numFrames;          ///< film strips only
        FilmStrip::Rule rule;   ///< film strips only
    };

    /** Every entry, in role order. [any thread; no allocation] */
    static const std::vector<Entry>& all();

    /** The entry of one role. [any thread; no allocation] */
    static const Entry& entry (Role role);

    /** The decoded picture, shared through JUCE's image cache so a picture
        used in several places is decoded once. [message thread; may allocate] */
    static juce::Image image (Role role);

    /** A fresh drawable of the vector art. [message thread; allocates] */
    static std::unique_ptr<juce::Drawable> drawable (Role role);

    /** A fresh typeface from the embedded font. [message thread; allocates] */
    static juce::Typeface::Ptr createTypeface();
};
} // namespace Gui
