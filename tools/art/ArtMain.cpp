// Draws every picture of the editor into a folder (normally resources/).
//
//     ferrawn-art OUTPUT_FOLDER

#include "ArtGenerator.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ferrawn-art OUTPUT_FOLDER\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;

    // Legends are drawn in the plug-in's own typeface, so the art matches the editor's text.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (Gui::Artwork::createTypeface());

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    const auto written = ArtGenerator::writeAll (folder);

    if (written < 0)
    {
        std::cerr << "could not write into " << folder.getFullPathName() << "\n";
        return 1;
    }

    std::cout << written << " pictures written to " << folder.getFullPathName() << "\n";
    return 0;
}
