// vektool deliver: readable page sources become the delivered files of the
// program folder, and the delivered folder of this build is what it must be.
#include "html/page_catalogue.h"
#include "html/page_text.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* kPage = "<HTML>\n<BODY bgcolor=lemonchiffon>\nСчёт №\n</BODY>\n</HTML>\n";

class Deliver : public ::testing::Test {
protected:
    void SetUp() override {
        Write("catalogue.txt", "# comment\n[Реквизиты]\nФирма\n\n[Журналы документов]\nСчета\n"
                               "[Отчёты]\nПапка | Налоги | 1\nНДС\n-\n");
        Write("Фирма/2.htm", kPage);
        Write("Счета/1.htm", kPage);
        Write("Счета/1.txt", "INV\nСЧЁТ\n4\nПокупатель\n1\n_Sum\n");
        Write("НДС/3.htm", kPage);
        Write("НДС/4.htm", kPage);
        Write("Справка.htm", "<HTML><BODY>Справка</BODY></HTML>\n");
        // A part two pages share, which takes in one of its own.
        Write("shared/doc.vbs", "Sub Общая\n<!--#include file=\"shared/inner.vbs\"-->\nEnd Sub\n");
        Write("shared/inner.vbs", "  p.Load\n");
    }
    void Write(const std::string& name, const std::string& text) {
        const fs::path path = fs::u8path(source + "/" + name);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    RunResult Run() { return RunTool("deliver " + source + " " + out + " 2026-12-01"); }

    CTempFolder temp;
    const std::string source = temp.file("pages");
    const std::string out = temp.file("out");
};

TEST_F(Deliver, PagesAreConvertedSealedDatedAndListed) {
    const std::string shared = "<HTML>\n<BODY bgcolor=lemonchiffon>\nСчёт №\n"
                               "  <!--#include file=\"shared/doc.vbs\"-->  \n\n</BODY>\n</HTML>\n";
    Write("Счета/1.htm", shared);
    Write("НДС/4.htm", shared);
    const RunResult r = Run();
    ASSERT_EQ(r.status, 0) << r.out;

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(out + "/Счета.1.txt", bytes));
    EXPECT_EQ(bytes, "INV\r\n\xD1\xD7\xA8\xD2\r\n4\r\n\xCF\xEE\xEA\xF3\xEF\xE0\xF2\xE5\xEB\xFC\r\n"
                     "1\r\n_Sum\r\n");
    for (const char* page : {"Фирма.2.htm", "Счета.1.htm", "НДС.3.htm", "НДС.4.htm"}) {
        SCOPED_TRACE(page);
        std::string text;
        ASSERT_TRUE(ReadTextFile(out + "/" + page, text));
        EXPECT_TRUE(PassesIntegrityCheck(text));
        EXPECT_NE(text.find("Счёт №\r\n"), std::string::npos);
        EXPECT_TRUE(ModifiedAtThreeOClock(out + "/" + page));
    }
    // A shared part joins each page that names it; the seal covers it.
    for (const char* page : {"Счета.1.htm", "НДС.4.htm"}) {
        SCOPED_TRACE(page);
        std::string text;
        ASSERT_TRUE(ReadTextFile(out + "/" + page, text));
        EXPECT_NE(text.find("<BODY bgcolor=lemonchiffon>\r\nСчёт №\r\nSub Общая\r\n  p.Load\r\n"
                            "End Sub\r\n\r\n</BODY>"),
                  std::string::npos)
            << text;
        EXPECT_TRUE(PassesIntegrityCheck(text));
    }
    std::string help;
    ASSERT_TRUE(ReadTextFile(out + "/Справка.htm", help));
    EXPECT_EQ(help, "<HTML><BODY>Справка</BODY></HTML>\r\n") << "help files are not sealed";

    ASSERT_TRUE(ReadWholeFile(out + "/htmlist", bytes));
    CVariantTree catalogue;
    CByteReader in(bytes);
    ASSERT_TRUE(catalogue.Load(in));
    const CPageCatalogue reports(PageListKind::Reports, catalogue, out);
    ASSERT_EQ(reports.Count(), 3);
    EXPECT_EQ(reports.KindAt(0), PageEntryKind::Folder);
    EXPECT_EQ(reports.MenuAt(0), 1);
    EXPECT_EQ(reports.NameAt(1), "НДС");
    EXPECT_TRUE(reports.AsDelivered(1));
    EXPECT_EQ(reports.KindAt(2), PageEntryKind::Separator);
    EXPECT_EQ(CPageCatalogue(PageListKind::DataSets, catalogue, out).Names(),
              std::vector<std::string>{"Фирма"});
    EXPECT_EQ(CPageCatalogue(PageListKind::DocJournals, catalogue, out).Names(),
              std::vector<std::string>{"Счета"});
}

TEST_F(Deliver, ASourceTheProgramCouldNotReadAsDeliveredIsRefused) {
    struct {
        const char* what;
        std::string file, text;
        const char* message;
    } cases[] = {
        {"a missing page", "НДС/4.htm", "", "cannot read"},
        {"a character outside the code page", "Счета/1.htm", "<BODY>\n✓\n</BODY>\n",
         "1.htm:2: a character Windows-1251 cannot hold"},
        {"a misnamed file", "НДС/4.html", kPage, "the folder holds 4.html"},
        {"a page without its body's end", "Фирма/2.htm", "<HTML><BODY>\n", "has no </BODY>"},
        {"a body in lower case", "Фирма/2.htm", "<html><body>x</body></html>\n", "has no </BODY>"},
        {"a name listed twice", "catalogue.txt", "[Реквизиты]\nФирма\nФирма\n",
         "catalogue.txt:3: \"Фирма\" is listed twice"},
        {"a folder of nothing", "catalogue.txt", "[Отчёты]\nПапка | Налоги | 0\n",
         "catalogue.txt:2: a folder is"},
        {"an unknown section", "catalogue.txt", "[Отчеты]\n", "unknown section [Отчеты]"},
        {"a missing shared part", "Фирма/2.htm", "<BODY>\n<!--#include file=\"shared/no.vbs\"-->\n",
         "2.htm:2: no file shared/no.vbs to include"},
        {"a page that takes in itself", "Фирма/2.htm",
         "<BODY>\n<!--#include file=\"Фирма/2.htm\"-->\n", "2.htm:2: Фирма/2.htm includes itself"},
        {"a part outside the sources", "Фирма/2.htm",
         "<BODY>\n<!--#include file=\"../secret.txt\"-->\n", "named from the top of the sources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.text.empty())
            fs::remove(fs::u8path(source + "/" + c.file));
        else
            Write(c.file, c.text);
        const RunResult r = Run();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        fs::remove_all(fs::u8path(source));
    }
}

// What the build delivers: every page of its catalogue present, passing its
// check and dated as delivered.
TEST(DeliveredFolder, EveryListedPageIsPresentSealedAndDelivered) {
    const std::string dir = VEK_PROGRAMDIR_BUILD;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(dir + "/htmlist", bytes));
    CVariantTree catalogue;
    CByteReader in(bytes);
    ASSERT_TRUE(catalogue.Load(in));
    int pages = 0;
    for (PageListKind kind :
         {PageListKind::Reports, PageListKind::DataSets, PageListKind::DocJournals}) {
        const CPageCatalogue list(kind, catalogue, dir);
        for (int pos = 0; pos < list.Count(); ++pos) {
            for (const std::string& file : list.FilesAt(pos)) {
                SCOPED_TRACE(file);
                EXPECT_TRUE(ModifiedAtThreeOClock(file));
                if (!file.ends_with(".htm"))
                    continue;
                const RunResult r = RunTool("check \"" + file + "\"");
                EXPECT_EQ(r.status, 0) << r.out;
                ++pages;
            }
        }
    }
    EXPECT_GT(pages, 0);
}

} // namespace
