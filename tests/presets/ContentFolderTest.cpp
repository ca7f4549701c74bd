/*
 * Checks how the service picks its content root from a settings file, how typed names become user
 * preset files, and how preset folders are listed. Each test builds a ScopedPresetHome and writes
 * its files below that home's documents folder or default content root. Tests that loop over rows
 * name each row with SCOPED_TRACE, so a failure points at the row. The settings tests compare
 * Service::userPresetsLocation with either a custom folder or the home's default root. The listing
 * tests flatten Service::getUserPresets with describe and show that the list is cached until
 * Service::invalidateUserPresets is called.
 */
#include "presets/ScopedPresetHome.h"

#include "presets/ContentFolder.h"
#include "presets/UserPresets.h"

#include <gtest/gtest.h>

namespace
{
/** Each folder of the list, as a path below "Presets", with its presets' names. */
std::vector<std::pair<juce::String, juce::StringArray>> describe (const juce::Array<Service::PresetFolder>& folders,
                                                                  const juce::File& presets)
{
    // Each entry pairs a folder's path, relative to presets, with its preset names in the order
    // the service gives them.
    std::vector<std::pair<juce::String, juce::StringArray>> described;
    for (const auto& folder : folders)
    {
        juce::StringArray names;
        for (const auto& preset : folder.presets)
            names.add (preset.name);
        // The folder path is taken from the first preset's parent, so every listed folder must
        // hold at least one preset. A preset at Presets/bank/direct.preset gives "bank". The
        // separator is the platform's, so expected paths such as "bank/Cat/p" assume a forward
        // slash.
        described.emplace_back (folder.presets.getReference (0).file.getParentDirectory().getRelativePathFrom (presets), names);
    }
    return described;
}
} // namespace

TEST (ContentFolder, RootComesFromTheSettingsFileOrFallsBackToTheDefault)
{
    struct Case
    {
        const char* name;
        juce::String settings; // "{custom}", "{missing}" and "{file}" stand for paths made below; empty: no settings file
        bool expectCustom;
    };

    // Only one kind of text reaches the custom folder: an element of any tag whose
    // content_location, once trimmed, is an absolute path to an existing directory. A relative
    // path, a file, a missing folder, an empty or absent attribute, and text that is not XML all
    // fall back to the default root.
    const Case cases[] {
        { "no settings file", {}, false },
        { "names an existing folder", "<Global content_location=\"{custom}\"/>", true },
        { "any root element name", "<Whatever content_location=\"{custom}\"/>", true },
        { "surrounding blanks", "<Global content_location=\"  {custom}  \"/>", true },
        { "empty location", "<Global content_location=\"\"/>", false },
        { "no location attribute", "<Global other=\"{custom}\"/>", false },
        { "folder does not exist", "<Global content_location=\"{missing}\"/>", false },
        { "names a file", "<Global content_location=\"{file}\"/>", false },
        { "relative path", "<Global content_location=\"Somewhere/Else\"/>", false },
        { "not XML", "content_location={custom}", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Built inside the loop, so each row starts from its own home and not from the files of
        // the row before.
        test::ScopedPresetHome home;
        // The custom folder and a plain file exist in every row. The "{missing}" and "{file}" rows
        // are therefore refused for the kind of path they name, not because the home is empty.
        const auto custom = home.documents().getChildFile ("My Content");
        ASSERT_TRUE (custom.createDirectory().wasOk());
        const auto aFile = home.documents().getChildFile ("plain.txt");
        test::ScopedPresetHome::write (aFile, "x");

        // An empty settings string writes no file at all; this is the "no settings file" row.
        if (c.settings.isNotEmpty())
            test::ScopedPresetHome::write (home.documents().getChildFile ("Ferrawn1_settings"),
                                           c.settings.replace ("{custom}", custom.getFullPathName())
                                               .replace ("{missing}", home.documents().getChildFile ("Gone").getFullPathName())
                                               .replace ("{file}", aFile.getFullPathName()));

        EXPECT_EQ (Service::userPresetsLocation(), c.expectCustom ? custom : home.defaultContentRoot());
        // The user bank always follows the resolved root: whichever root was chosen, it is that
        // root's Presets/User.
        EXPECT_EQ (Service::userBankFolder(), Service::userPresetsLocation().getChildFile ("Presets/User"));
    }
}

// A settings path that is a directory, or a file larger than maxReadableFileBytes, is refused even
// when the text it would give names a valid folder.
TEST (ContentFolder, SettingsThatAreAFolderOrHugeAreIgnored)
{
    test::ScopedPresetHome home;
    const auto custom = home.documents().getChildFile ("My Content");
    ASSERT_TRUE (custom.createDirectory().wasOk());
    const auto settings = home.documents().getChildFile ("Ferrawn1_settings");

    // A directory with the settings file's name: reading must not treat it as text.
    ASSERT_TRUE (settings.createDirectory().wasOk());
    EXPECT_EQ (Service::userPresetsLocation(), home.defaultContentRoot());
    // Removed so that the same path can become a regular file in the next step.
    ASSERT_TRUE (settings.deleteRecursively());

    const auto valid = "<Global content_location=\"" + custom.getFullPathName() + "\"/>";
    test::ScopedPresetHome::write (settings, valid);
    ASSERT_EQ (Service::userPresetsLocation(), custom) << "the same text, small, is read";

    // The valid element comes first and the rest is one XML comment, so the text would still parse
    // to the custom folder. Its size is the element, plus 4 bytes of "<!--", plus
    // maxReadableFileBytes, plus 3 bytes of "-->". That is always above the limit, so size alone
    // is why it is refused.
    juce::String padding;
    // Reserves room up front for the large append.
    padding.preallocateBytes ((size_t) Service::maxReadableFileBytes + 64);
    padding << valid << "<!--" << juce::String::repeatedString ("x", (int) Service::maxReadableFileBytes) << "-->";
    test::ScopedPresetHome::write (settings, padding);
    EXPECT_EQ (Service::userPresetsLocation(), home.defaultContentRoot());
}

// Typed names are trimmed, refused when nothing but dots or blanks is left, and have separators
// and reserved characters replaced by "_". Leading dots are dropped and the name is cut to 100
// characters; trailing dots and non-ASCII letters are kept. The file for a name always sits two
// levels below Category 01 in the user bank.
TEST (ContentFolder, UnsafeNamesStayInsideTheUserBank)
{
    test::ScopedPresetHome home;

    struct Case
    {
        juce::String typed;
        juce::String expected; // empty: the name is refused
    };

    // Traced: "../../x" has its slashes replaced to give ".._.._x", and dropping the leading dots
    // leaves "_.._x". In ".. _x" the dots are dropped and the blank trimmed, giving "_x". In " ...
    // " nothing is left, so the name is refused.
    const Case cases[] {
        { "Dusty Keys", "Dusty Keys" },
        { "  Dusty Keys \t", "Dusty Keys" },
        { "", {} },
        { "   ", {} },
        { ".", {} },
        { "..", {} },
        { " ... ", {} },
        { "../../x", "_.._x" },
        { ".. _x", "_x" },
        { "a/b", "a_b" },
        { "a\\b", "a_b" },
        { "/etc/passwd", "_etc_passwd" },
        { "C:evil", "C_evil" },
        { "what?*", "what__" },
        { "<q>|\"", "_q___" },
        { "tab\tin\nside", "tab_in_side" },
        { ".hidden", "hidden" }, // never a hidden folder
        { "a.b.", "a.b." },
        { juce::String::fromUTF8 (u8"Ünïcode 音"), juce::String::fromUTF8 (u8"Ünïcode 音") },
        { juce::String::repeatedString ("n", 300), juce::String::repeatedString ("n", 100) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("typed \"" + c.typed.toStdString() + "\"");
        // An empty expected value means "refused" for both the name and the file.
        EXPECT_EQ (Service::safePresetName (c.typed), c.expected);

        // A refused name gives a default-constructed File and never a path in the bank.
        const auto file = Service::userPresetFileFor (c.typed);
        if (c.expected.isEmpty())
        {
            EXPECT_EQ (file, juce::File());
            continue;
        }

        // isAChildOf holds at any depth, so on its own it would not catch a name escaping into a
        // sibling category. The grandparent check below pins the exact place.
        EXPECT_TRUE (file.isAChildOf (home.userBank())) << file.getFullPathName();
        EXPECT_EQ (file.getFileName(), c.expected + ".preset");
        EXPECT_EQ (file.getParentDirectory().getParentDirectory(), home.userBank().getChildFile ("Category 01"));
    }
}

// A folder is listed only when it holds a .preset file directly. The list is sorted by relative
// path, ignoring case, and hidden folders are included. Loose files in Presets itself, other file
// types and empty folders are left out.
TEST (UserPresets, ListsFoldersHoldingPresetsInPathOrderIgnoringCase)
{
    test::ScopedPresetHome home;
    const auto presets = home.defaultContentRoot().getChildFile ("Presets");

    // readme.txt sits in its own folder, Notes, so that folder holds no preset and is left out.
    for (const auto* path : { "User/Category 01/Alpha/beta.preset", "User/Category 01/Alpha/Alpha.preset",
                              "bank/direct.preset", "bank/Cat/p/p.preset", "Bank B/x/x.preset", ".hidden/h/h.preset",
                              "loose.preset", "User/Category 01/Notes/readme.txt" })
        test::ScopedPresetHome::write (presets.getChildFile (path), "<FerrawnParameters/>");
    // Empty is a folder with no files, so it must not be listed either.
    ASSERT_TRUE (presets.getChildFile ("User/Category 01/Empty").createDirectory().wasOk());
    // A link back up the tree must neither hang the scan nor list anything twice.
    ASSERT_TRUE (presets.getChildFile ("User").createSymbolicLink (presets.getChildFile ("User/Category 01/loop"), true));

    // ".hidden/h" comes first because "." sorts before any letter.
    const auto listed = describe (Service::getUserPresets(), presets);

    const std::vector<std::pair<juce::String, juce::StringArray>> expected {
        { ".hidden/h", { "h" } },
        { "bank", { "direct" } },        // a bank holding a preset directly, before its sub-folders
        { "Bank B/x", { "x" } },         // a space sorts before the separator; case is ignored
        { "bank/Cat/p", { "p" } },
        { "User/Category 01/Alpha", { "Alpha", "beta" } },
    };
    // The whole vector is compared, so both the order and the absence of any other folder are
    // checked (loop, Empty, Notes and Presets itself).
    EXPECT_EQ (listed, expected);
}

// getUserPresets returns a cached list, and only invalidateUserPresets makes it scan again.
TEST (UserPresets, ListIsKeptUntilInvalidated)
{
    test::ScopedPresetHome home;
    const auto presets = home.defaultContentRoot().getChildFile ("Presets");

    // With no Presets folder at all, the list is empty rather than an error.
    EXPECT_TRUE (Service::getUserPresets().isEmpty()) << "no content folder at all";

    ASSERT_TRUE (presets.createDirectory().wasOk());
    Service::invalidateUserPresets();
    EXPECT_TRUE (Service::getUserPresets().isEmpty()) << "an empty presets folder";

    test::ScopedPresetHome::write (presets.getChildFile ("User/C/one/one.preset"), "<FerrawnParameters/>");
    EXPECT_TRUE (Service::getUserPresets().isEmpty()) << "files added outside appear only after an invalidation";

    Service::invalidateUserPresets();
    // One folder, User/C/one, holding one preset named after its file without the extension.
    ASSERT_EQ (Service::getUserPresets().size(), 1);
    EXPECT_EQ (Service::getUserPresets().getReference (0).presets.getReference (0).name, juce::String ("one"));
}
