/*
 * Tests the registry kept as a file in a configuration folder. Keys and value names match without
 * case, with doubled or trailing backslashes ignored; any characters survive a write and a read;
 * keys are removed with their subkeys; and damaged lines in the file are skipped while the rest
 * still loads. CurrentUser and LocalMachine hold separate values.
 */
#include "system/registry.h"

#include "../common/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const RegRoot kUser = RegRoot::CurrentUser;

TEST(Registry, ValuesPersistInTheConfigurationFolder) {
    CTempFolder temp;
    // The folder is derived from the temporary folder's path, and at first neither the value nor
    // the key exists.
    EXPECT_EQ(CRegistry::Folder(), temp.path() + "/config/zorna-vek");
    EXPECT_FALSE(CRegistry::GetString(kUser, kSettingsKey, "ProgramDir"));
    EXPECT_FALSE(CRegistry::KeyExists(kUser, kSettingsKey));

    ASSERT_TRUE(CRegistry::SetString(kUser, kSettingsKey, "ProgramDir", "/opt/vek"));
    EXPECT_EQ(CRegistry::GetString(kUser, kSettingsKey, "ProgramDir"), "/opt/vek");
    // Keys and value names ignore case (Cyrillic too) and doubled separators.
    EXPECT_EQ(CRegistry::GetString(kUser, "software\\ZORNA\\\\vek\\Settings\\", "programdir"),
              "/opt/vek");
    ASSERT_TRUE(CRegistry::SetString(kUser, kSettingsKey, "Поле", "1"));
    EXPECT_EQ(CRegistry::GetString(kUser, kSettingsKey, "пОЛЕ"), "1");
    // Overwriting keeps one value under the first spelling.
    ASSERT_TRUE(CRegistry::SetString(kUser, kSettingsKey, "PROGRAMDIR", "/srv"));
    // The PROGRAMDIR write replaced the value but kept the name ProgramDir, so there are still
    // just two names.
    EXPECT_EQ(CRegistry::ValueNames(kUser, kSettingsKey),
              (std::vector<std::string>{"ProgramDir", "Поле"}));
    EXPECT_EQ(CRegistry::GetString(kUser, kSettingsKey, "ProgramDir"), "/srv");

    // The two roots are apart.
    EXPECT_FALSE(CRegistry::GetString(RegRoot::LocalMachine, kSettingsKey, "ProgramDir"));
    // Writing under LocalMachine leaves the CurrentUser value unchanged.
    ASSERT_TRUE(CRegistry::SetString(RegRoot::LocalMachine, kSettingsKey, "ProgramDir", "m"));
    EXPECT_EQ(CRegistry::GetString(kUser, kSettingsKey, "ProgramDir"), "/srv");
}

TEST(Registry, AnyCharactersRoundTrip) {
    CTempFolder temp;
    // Quotes, backslashes, line breaks, tabs, brackets and equals signs are what a line-based file
    // would misread; the string serves as both value name and value.
    const std::string odd = "a\"b\\c\nd\re\tf]g[h=\"\" € 漢 ё\n";
    const std::string key = "Software\\Test [x]\"y\"";
    ASSERT_TRUE(CRegistry::SetString(kUser, key, odd, odd));
    // An empty name stores the key's default value beside the odd name.
    ASSERT_TRUE(CRegistry::SetString(kUser, key, "", "default"));
    EXPECT_EQ(CRegistry::GetString(kUser, key, odd), odd);
    EXPECT_EQ(CRegistry::GetString(kUser, key, ""), "default");
    // Names the code page cannot hold stay distinct.
    ASSERT_TRUE(CRegistry::SetString(kUser, key, "€", "euro"));
    ASSERT_TRUE(CRegistry::SetString(kUser, key, "漢", "han"));
    EXPECT_EQ(CRegistry::GetString(kUser, key, "€"), "euro");
    EXPECT_EQ(CRegistry::GetString(kUser, key, "漢"), "han");
}

TEST(Registry, KeysAreRemovedWithTheirSubkeys) {
    CTempFolder temp;
    ASSERT_TRUE(CRegistry::SetString(kUser, "Software\\A\\B", "x", "1"));
    ASSERT_TRUE(CRegistry::SetString(kUser, "Software\\A\\C\\D", "y", "2"));
    ASSERT_TRUE(CRegistry::SetString(kUser, "Software\\AB", "z", "3"));
    ASSERT_TRUE(CRegistry::CreateKey(kUser, "Software\\A\\E"));
    EXPECT_TRUE(CRegistry::KeyExists(kUser, "Software\\A"));
    // SubKeys lists only direct children: B, C and E, not D, and Software\AB is not a child of
    // Software\A.
    EXPECT_EQ(CRegistry::SubKeys(kUser, "Software\\A"), (std::vector<std::string>{"B", "C", "E"}));

    // Value names ignore case, so deleting X removes x; the second delete finds nothing, and the
    // key stays with no values left.
    EXPECT_TRUE(CRegistry::DeleteValue(kUser, "Software\\A\\B", "X"));
    EXPECT_FALSE(CRegistry::DeleteValue(kUser, "Software\\A\\B", "x"));
    EXPECT_TRUE(CRegistry::KeyExists(kUser, "Software\\A\\B"));

    // Deleting a key also ignores case and takes C\D with it; deleting the removed key again
    // returns false.
    EXPECT_TRUE(CRegistry::DeleteKey(kUser, "software\\a"));
    EXPECT_FALSE(CRegistry::KeyExists(kUser, "Software\\A\\C\\D"));
    EXPECT_FALSE(CRegistry::DeleteKey(kUser, "Software\\A"));
    // A key whose name only begins like the removed one stays.
    EXPECT_EQ(CRegistry::GetString(kUser, "Software\\AB", "z"), "3");
}

TEST(Registry, DamagedLinesAreSkippedWithoutLosingTheRest) {
    CTempFolder temp;
    ASSERT_TRUE(CRegistry::SetString(kUser, kSettingsKey, "ProgramDir", "/opt"));
    {
        // Appends damaged lines straight to the registry file after the stored value.
        std::ofstream out(CRegistry::FilePath(), std::ios::app | std::ios::binary);
        out << "garbage line\n\"unterminated=\"x\n[Software\\Other]\n\"k\"=\"v\" tail\n"
               "\"ok\"=\"fine\"\n";
    }
    EXPECT_EQ(CRegistry::GetString(kUser, kSettingsKey, "ProgramDir"), "/opt");
    // Neither the garbage lines nor k are found, while ProgramDir, written before them, still is.
    EXPECT_FALSE(CRegistry::GetString(RegRoot::CurrentUser, "", "k"));
    // The last lines are under a key without a root: never found under one.
    ASSERT_TRUE(CRegistry::SetString(kUser, kSettingsKey, "More", "x"));
    // A further write still succeeds, and ProgramDir is kept.
    EXPECT_EQ(CRegistry::GetString(kUser, kSettingsKey, "ProgramDir"), "/opt");
}

} // namespace
