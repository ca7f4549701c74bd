/*
 * Stores and reads the editor's scale through a JUCE properties file: either a file given at
 * construction or the shared settings file that ApplicationProperties opens. Every read and write
 * goes through file(), which prefers the given file. Reads fall back to 1 when no file opens or
 * the value is unusable, and writes drop out-of-range values.
 */
#include "EditorSettings.h"

#include <cmath>

namespace
{
const juce::String sizeRatioKey { "sizeRatio" };
constexpr int saveDelayMs = 3000;
} // namespace

EditorSettings::EditorSettings()
{
    properties.setStorageParameters (options());
}

EditorSettings::EditorSettings (const juce::File& location)
    : givenFile (std::make_unique<juce::PropertiesFile> (location, options()))
{
}

EditorSettings::~EditorSettings() = default;

juce::PropertiesFile::Options EditorSettings::options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Ferrawn";
    o.filenameSuffix = "settings";
    o.folderName = {};
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = true;
    o.ignoreCaseOfKeyNames = false;
    o.doNotSave = false;
    o.millisecondsBeforeSaving = saveDelayMs;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.processLock = nullptr;
    return o;
}

juce::PropertiesFile* EditorSettings::file()
{
    if (givenFile != nullptr)
        return givenFile.get();

    // JUCE tries the all-users file once and falls back to the user's own.
    return properties.getCommonSettings (true);
}

float EditorSettings::usableRatio (double stored) noexcept
{
    // NaN fails every comparison, hence the isfinite check: 2.5 or NaN gives 1, and 0.75 gives
    // 0.75.
    if (! std::isfinite (stored) || stored < (double) minimumRatio || stored > (double) maximumRatio)
        return 1.0f;

    return (float) stored;
}

float EditorSettings::readSizeRatio()
{
    if (auto* settings = file())
        return usableRatio (settings->getDoubleValue (sizeRatioKey, 1.0));

    return 1.0f;
}

void EditorSettings::storeSizeRatio (float ratio)
{
    if (! std::isfinite (ratio) || ratio < minimumRatio || ratio > maximumRatio)
        return;

    if (auto* settings = file())
        settings->setValue (sizeRatioKey, (double) ratio);
}
