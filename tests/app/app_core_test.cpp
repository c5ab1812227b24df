// Start-up and frame rules that need no window.
#include "app/edition.h"
#include "app/style_margins.h"
#include "app/system_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST(StyleMargins, ValuesAreTheTextBeforeMm) {
    const std::string css = "DIV.page2P { left: 1mm; }\n"
                            "DIV.page1P { position:absolute; left: 20mm; top: 15mm; }\n"
                            "DIV.page1L {left:7mm;top:0mm}\n";
    EXPECT_EQ(StyleValue(css, "DIV.page1P", "left:"), " 20") << "the space is kept";
    EXPECT_EQ(StyleValue(css, "DIV.page1P", "top:"), " 15");
    EXPECT_EQ(StyleValue(css, "DIV.page1L", "left:"), "7");
    EXPECT_EQ(StyleValue(css, "DIV.page2L", "left:"), "") << "no such rule";
    EXPECT_EQ(ReplaceStyleValue(css, "DIV.page2L", "left:", "9"), css);
    EXPECT_EQ(ReplaceStyleValue("DIV.page1P {left: 20mm}", "DIV.page1P", "left:", "12"),
              "DIV.page1P {left:12mm}");
}

TEST(StyleMargins, FileRoundTripWritesAllFourRules) {
    const auto path = std::filesystem::temp_directory_path() / "vek_style14_test.css";
    std::ofstream(path, std::ios::binary)
        << "/* print */\nDIV.page1P { left: 11mm; top: 0mm; }\nDIV.page2P { left: 11mm; top: "
           "0mm; }\nDIV.page1L { left: 15mm; top: 0mm; }\nDIV.page2L { left: 15mm; top: 0mm; }\n"
           "P.p { margin: 0; }\n";
    CStyleMargins m;
    ASSERT_TRUE(ReadStyleMargins(path.string(), m));
    EXPECT_EQ(m.portraitLeft, " 11");
    EXPECT_EQ(m.landscapeLeft, " 15");
    EXPECT_EQ(m.landscapeTop, " 0");

    ASSERT_TRUE(WriteStyleMargins(path.string(), {"20", "5", "25", "7"}));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "/* print */\r\nDIV.page1P { left:20mm; top:5mm; }\r\n"
                          "DIV.page2P { left:20mm; top:5mm; }\r\n"
                          "DIV.page1L { left:25mm; top:7mm; }\r\n"
                          "DIV.page2L { left:25mm; top:7mm; }\r\nP.p { margin: 0; }\r\n");
    std::filesystem::remove(path);

    EXPECT_FALSE(ReadStyleMargins(path.string(), m));
    EXPECT_TRUE(m.portraitLeft.empty());
    EXPECT_FALSE(WriteStyleMargins(path.string(), {"1", "2", "3", "4"}));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a missing file is not made up";
}

TEST(SystemInfo, MemoryAndProcessorLines) {
    EXPECT_EQ(MemoryLine(16318004), "Доступная физическая память 16318 004 Кбайт");
    EXPECT_EQ(MemoryLine(512), "Доступная физическая память 512 Кбайт");
    EXPECT_EQ(MemoryLine(1000), "Доступная физическая память 1 000 Кбайт");
    EXPECT_GT(PhysicalMemoryKb(), 0u);

    const CProcessorInfo x86 =
        ProcessorOfCpuInfo("processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n"
                           "model\t\t: 85\n");
    EXPECT_EQ(ProcessorLine(x86), "Процессор 586-6");
    const CProcessorInfo arm =
        ProcessorOfCpuInfo("processor\t: 0\nCPU implementer\t: 0x41\nCPU architecture: 8\n");
    EXPECT_EQ(ProcessorLine(arm), "Процессор 65-8");
    EXPECT_EQ(ProcessorLine(ProcessorOfCpuInfo("")), "Процессор 0-0");
    EXPECT_GT(ThisProcessor().level, 0) << "this machine tells its processor";
}
