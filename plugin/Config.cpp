#include "plugin/Config.h"

namespace Config
{
namespace
{
    // Resolved on first use rather than during static initialisation, so that
    // nothing asks JUCE for folders before the host has loaded the library.
    juce::File documentsChild (const juce::String& path)
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (path);
    }
}

juce::File quillbrookFolder()
{
    // Presets and samples share one company folder. On a case-insensitive file
    // system "Quillbrook" and "QuillBrook" name the same folder; here they would
    // be two, so both are spelt one way.
    return documentsChild ("Quillbrook/Presets/Ferrawn");
}

KeyValue<juce::File> SamplePlayer::defaultDirectory()
{
    static const KeyValue<juce::File> folder { {}, quillbrookFolder().getChildFile ("Audio") };
    return folder;
}

KeyValue<juce::File> Preset::defaultDirectory()
{
    static const KeyValue<juce::File> folder { {}, documentsChild ("Ferrawn") };
    return folder;
}
} // namespace Config
