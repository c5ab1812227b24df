// Start-up and frame rules that need no window.
#include "document/edition.h"
#include "document/recent_files.h"
#include "document/settings.h"
#include "document/style_margins.h"
#include "html/page_catalogue.h"
#include "system/registry.h"
#include "system/system_info.h"
#include "tests/common/temp_folder.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// Each row gives the marker, the launcher's option and the stored setting. The table expects a
// five-character marker starting with 'z' to give true and one starting with 'q' to give false,
// while "zorna" or "vedomir" as the option overrides the marker. The setting decides only when the
// marker is "XXXXX" or too short, and anything but "qm" there, or no setting, gives true.
TEST(Edition, OptionThenMarkerThenSettings) {
    using O = std::optional<std::string>;
    struct Case {
        const char* marker;
        O option, settings;
        bool first;
    } cases[] = {
        {"zXXXX", {}, {}, true},
        {"qXXXX", {}, {}, false},
        {"qXXXX", O("zorna"), {}, true}, // the launcher's option wins
        {"zXXXX", O("vedomir"), {}, false},
        {"zXXXX", O("nonsense"), O("qm"), true}, // an unknown option is no choice
        {"XXXXX", {}, O("qm"), false},           // no marker: the settings decide
        {"XXXXX", {}, O("zorna"), true},
        {"XXXXX", {}, O("other"), true},
        {"XXXXX", {}, {}, true},
        {"q", {}, O("zorna"), true}, // a marker must have five characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFirstEdition(c.marker, c.option, c.settings), c.first) << c.marker;
}

// The rule is found by its selector, not by the first "left:" in the text. The page2P rule's 1mm
// comes first, yet "DIV.page1P" yields " 20", the text after the colon up to "mm".
TEST(StyleMargins, ValuesAreTheTextBeforeMm) {
    const std::string css = "DIV.page2P { left: 1mm; }\n"
                            "DIV.page1P { position:absolute; left: 20mm; top: 15mm; }\n"
                            "DIV.page1L {left:7mm;top:0mm}\n";
    EXPECT_EQ(StyleValue(css, "DIV.page1P", "left:"), " 20") << "the space is kept";
    EXPECT_EQ(StyleValue(css, "DIV.page1P", "top:"), " 15");
    EXPECT_EQ(StyleValue(css, "DIV.page1L", "left:"), "7");
    EXPECT_EQ(StyleValue(css, "DIV.page2L", "left:"), "") << "no such rule";
    // A missing selector leaves the text unchanged, and a replacement drops the space that was
    // read, so "left: 20mm" with "12" becomes "left:12mm".
    EXPECT_EQ(ReplaceStyleValue(css, "DIV.page2L", "left:", "9"), css);
    EXPECT_EQ(ReplaceStyleValue("DIV.page1P {left: 20mm}", "DIV.page1P", "left:", "12"),
              "DIV.page1P {left:12mm}");
}

TEST(StyleMargins, FileRoundTripWritesAllFourRules) {
    const auto path = std::filesystem::path(TestTempPath("vek_style14_test.css"));
    // The input uses LF endings and has a comment and a further rule around the four margin rules,
    // so the round trip shows what happens to text it does not own.
    std::ofstream(path, std::ios::binary)
        << "/* print */\nDIV.page1P { left: 11mm; top: 0mm; }\nDIV.page2P { left: 11mm; top: "
           "0mm; }\nDIV.page1L { left: 15mm; top: 0mm; }\nDIV.page2L { left: 15mm; top: 0mm; }\n"
           "P.p { margin: 0; }\n";
    CStyleMargins m;
    ASSERT_TRUE(ReadStyleMargins(path.string(), m));
    EXPECT_EQ(m.portraitLeft, " 11");
    EXPECT_EQ(m.landscapeLeft, " 15");
    EXPECT_EQ(m.landscapeTop, " 0");

    // The four values go to portrait left and top, then landscape left and top. Each pair is
    // written into both the page1 and page2 rules, and every line, untouched ones included, comes
    // back ending in CRLF.
    ASSERT_TRUE(WriteStyleMargins(path.string(), {"20", "5", "25", "7"}));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "/* print */\r\nDIV.page1P { left:20mm; top:5mm; }\r\n"
                          "DIV.page2P { left:20mm; top:5mm; }\r\n"
                          "DIV.page1L { left:25mm; top:7mm; }\r\n"
                          "DIV.page2L { left:25mm; top:7mm; }\r\nP.p { margin: 0; }\r\n");
    std::filesystem::remove(path);

    // Reading a missing file fails and empties the margins read before, and writing to it fails
    // without creating it.
    EXPECT_FALSE(ReadStyleMargins(path.string(), m));
    EXPECT_TRUE(m.portraitLeft.empty());
    EXPECT_FALSE(WriteStyleMargins(path.string(), {"1", "2", "3", "4"}));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a missing file is not made up";
}

TEST(SystemInfo, MemoryAndProcessorLines) {
    // Only the last three digits are split off with a space: 16318004 gives "16318 004", 1000
    // gives "1 000", and 512 stays whole.
    EXPECT_EQ(MemoryLine(16318004), "Доступная физическая память 16318 004 Кбайт");
    EXPECT_EQ(MemoryLine(512), "Доступная физическая память 512 Кбайт");
    EXPECT_EQ(MemoryLine(1000), "Доступная физическая память 1 000 Кбайт");
    EXPECT_GT(PhysicalMemoryKb(), 0u);

    // The x86 text gives "586" followed by its cpu family 6. The ARM text gives the implementer
    // 0x41 in decimal, 65, followed by architecture 8, and an empty text gives 0 for both.
    const CProcessorInfo x86 =
        ProcessorOfCpuInfo("processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n"
                           "model\t\t: 85\n");
    EXPECT_EQ(ProcessorLine(x86), "Процессор 586-6");
    const CProcessorInfo arm =
        ProcessorOfCpuInfo("processor\t: 0\nCPU implementer\t: 0x41\nCPU architecture: 8\n");
    EXPECT_EQ(ProcessorLine(arm), "Процессор 65-8");
    EXPECT_EQ(ProcessorLine(ProcessorOfCpuInfo("")), "Процессор 0-0");
    // Unlike the parsed samples, this reads the processor of the machine running the test.
    EXPECT_GT(ThisProcessor().level, 0) << "this machine tells its processor";
}

TEST(Settings, PrintFontFromTheSettings) {
    CTempFolder temp;
    // With no values stored yet, ReadPrintFont falls back to the default font.
    EXPECT_TRUE(ReadPrintFont().IsDefault()) << "no settings: the default font";

    const std::string face40 = "Шрифт с очень длинным именем для печати!"; // 40 characters
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "lfFaceName", face40);
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "lfHeight", "-16");
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "lfWeight", "700");
    CPrintFont f = ReadPrintFont();
    EXPECT_EQ(f.faceName, "Шрифт с очень длинным именем дл") << "31 characters kept";
    EXPECT_EQ(f.height, -16);
    EXPECT_EQ(f.weight, 700);
    // lfWidth was never written, so the width reads back as 0.
    EXPECT_EQ(f.width, 0);

    f.italic = 1;
    f.underline = 1;
    f.charSet = 204;
    // WritePrintFont stores numbers as text, as the lfCharSet value "204" shows, and writes no
    // lfUnderline value at all.
    WritePrintFont(f);
    EXPECT_EQ(CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "lfCharSet"), "204");
    EXPECT_FALSE(CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "lfUnderline"));
    const CPrintFont back = ReadPrintFont();
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.underline, 0) << "underline is never stored";
    EXPECT_EQ(back.faceName, f.faceName);
}

TEST(Settings, ProgramFoldersForAFreshUserOnly) {
    CTempFolder temp;
    ::setenv("XDG_DATA_HOME", temp.file("data").c_str(), 1);
    const std::string delivered = temp.file("delivered");
    std::filesystem::create_directories(delivered);
    // Each name in kDeliveredFiles gets a file whose content names it, so a copy can be traced
    // back to its source.
    for (const char* name : kDeliveredFiles)
        std::ofstream(delivered + "/" + name) << "delivered " << name;

    // The first edition's folder is the user's own choice and stays.
    const std::string own = temp.file("own");
    std::filesystem::create_directories(own);
    std::ofstream(own + "/standard") << "mine";
    // ReadProgramDir(true) returns this key's folder, and the missing "htmlist" below shows
    // PrepareProgramFolders copies nothing into it.
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", own);
    ASSERT_TRUE(PrepareProgramFolders(delivered));
    EXPECT_EQ(ReadProgramDir(true), own);
    EXPECT_FALSE(std::filesystem::exists(own + "/htmlist")) << "a chosen folder is not filled";
    // The folder for ReadProgramDir(false) is built under XDG_DATA_HOME, here
    // data/zorna-vek/vedomir, and receives the delivered files.
    const std::string second = ReadProgramDir(false);
    EXPECT_EQ(second, temp.file("data") + "/zorna-vek/vedomir");
    std::ifstream in(second + "/style23.css");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "delivered style23.css");

    // Every delivered file is copied, a page among them, and dated 03:00 of
    // the user's own time, the mark of a page as delivered.
    std::ofstream(delivered + "/Счета.1.htm") << "<BODY></BODY>";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", temp.file("data2").c_str(), 1);
    // With QmProgramDir emptied and XDG_DATA_HOME pointing to data2, this run prepares a folder
    // under data2 that also takes in the page just added.
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "QmProgramDir", "");
    ASSERT_TRUE(PrepareProgramFolders(delivered));
    EXPECT_TRUE(ModifiedAtThreeOClock(ReadProgramDir(false) + "/Счета.1.htm"));
    EXPECT_TRUE(ModifiedAtThreeOClock(ReadProgramDir(false) + "/htmlist"));
    ::setenv("XDG_DATA_HOME", temp.file("data").c_str(), 1);
    // The environment and QmProgramDir are both put back to the first folder, so the next run
    // finds a user who already has one.
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "QmProgramDir", second);

    // A second start changes nothing, and a user's edit is never overwritten.
    std::ofstream(second + "/style14.css") << "edited";
    ASSERT_TRUE(PrepareProgramFolders(delivered));
    std::ifstream edited(second + "/style14.css");
    std::getline(edited, text);
    EXPECT_EQ(text, "edited");
    ::unsetenv("XDG_DATA_HOME");
}

TEST(RecentFiles, NewestFirstFourAtMostKeptInTheSettings) {
    CTempFolder temp;
    CRecentFiles recent;
    // c.vek comes twice, and the second Add moves it to the front instead of listing it again.
    // With four at most, the oldest, a.vek, drops out, leaving c, e, d, b.
    for (const char* name : {"a.vek", "b.vek", "c.vek", "d.vek", "e.vek", "c.vek"})
        recent.Add(temp.file(name));
    std::vector<std::string> expected = {temp.file("c.vek"), temp.file("e.vek"), temp.file("d.vek"),
                                         temp.file("b.vek")};
    EXPECT_EQ(recent.Files(), expected);
    recent.Save();
    recent.Remove(temp.file("e.vek"));
    recent.Save();

    CRecentFiles again;
    again.Load();
    // Removing e.vek leaves c, d, b, which a fresh list reads back from the settings in that
    // order.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(again.Files(), expected);
    EXPECT_FALSE(CRegistry::GetString(RegRoot::CurrentUser, kRecentFilesKey, "File4"))
        << "a shorter list leaves no stale entry";
}
