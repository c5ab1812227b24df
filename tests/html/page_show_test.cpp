// What is checked and written before a report, data set or document page is
// shown: the files an entry must have, their integrity, the keys that tell a
// document page which document it shows, and the files of the source
// editor's modes.
#include "html/page_show.h"
#include "html/page_text.h"
#include "store/schema.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class PageShowTest : public ::testing::Test {
protected:
    void SetUp() override { app.programDir = temp.path(); }

    void Entry(std::string_view list, std::string_view field, const std::string& name) {
        const int pos = catalogue.GetCount(list);
        catalogue.AppendItem(list);
        catalogue.SetField(CVariant(name), list, pos, field);
    }
    void Write(const std::string& name, std::string text, bool seal = true) {
        if (seal) {
            ASSERT_TRUE(SealPage(text));
        }
        ASSERT_TRUE(WriteTextFile(temp.file(name), text));
    }
    std::string Cannot(const std::string& name) {
        return "Нет возможности открыть файл \"" + temp.file(name) + "\"";
    }

    CTempFolder temp;
    CAppState app;
    CVariantTree catalogue, books;
    CScriptedPrompt prompt;
    const std::string page = "<HTML><BODY>Отчёт</BODY></HTML>";
};

TEST_F(PageShowTest, AReportNeedsBothPagesAndAnIntactReportPage) {
    Entry(schema::kAccList, schema::kAcc, "Касса");
    CReportPages pages;
    struct {
        const char* dialog;  // written when not null
        const char* report;  // written when not null
        bool sealed;         // the report page
        const char* message; // the file named, "" when it shows
    } cases[] = {
        {nullptr, "r", true, "Касса.3.htm"},
        {"d", nullptr, true, "Касса.4.htm"},
        {"d", "r", false, "changed"},
        {"d", "r", true, ""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(temp.file("Касса.3.htm"));
        std::filesystem::remove(temp.file("Касса.4.htm"));
        if (c.dialog)
            Write("Касса.3.htm", page, false); // the dialog page is never checked
        if (c.report)
            Write("Касса.4.htm", page, c.sealed);
        prompt.messages.clear();
        const bool shown = PrepareReport(app, catalogue, 0, prompt, pages);
        const std::string expected =
            std::string(c.message) == "changed"
                ? FormatMessage(kMsgPageChanged, {temp.file("Касса.4.htm")})
            : *c.message ? Cannot(c.message)
                         : "";
        EXPECT_EQ(shown, expected.empty()) << c.message;
        if (expected.empty()) {
            EXPECT_TRUE(prompt.messages.empty());
            EXPECT_EQ(pages.name, "Касса");
            EXPECT_EQ(pages.reportPage, temp.file("Касса.4.htm"));
        } else {
            ASSERT_EQ(prompt.messages.size(), 1u) << c.message;
            EXPECT_EQ(prompt.messages[0].text, expected);
            EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        }
    }
    // A program folder the page authors named is not checked.
    Write("Касса.4.htm", page, false);
    app.uncheckedPageDir = temp.path();
    EXPECT_TRUE(PrepareReport(app, catalogue, 0, prompt, pages));
}

TEST_F(PageShowTest, EntriesWithoutFilesNeverReachOtherFiles) {
    // A folder, and a name from a catalogue written elsewhere that points
    // out of the program folder.
    Entry(schema::kAccList, schema::kAcc, "Папка");
    catalogue.SetField(CVariant(2), schema::kAccList, 0, schema::kMenu);
    Entry(schema::kDataList, schema::kData, "../secret");
    std::ofstream(temp.file("Папка.3.htm")) << page;
    std::ofstream(temp.file("Папка.4.htm")) << page;
    std::ofstream(temp.file("secret.2.htm")) << page;
    CReportPages pages;
    std::string data;
    EXPECT_FALSE(PrepareReport(app, catalogue, 0, prompt, pages));
    EXPECT_FALSE(PrepareDataSet(app, catalogue, 0, prompt, data));
    EXPECT_FALSE(PrepareDataSet(app, catalogue, 7, prompt, data)) << "past the end";
    EXPECT_EQ(prompt.messages.size(), 3u);
    EXPECT_EQ(SourceFilePath(app, catalogue, SourceMode::ReportPage), "");
    app.currentDataSet = 0;
    EXPECT_EQ(SourceFilePath(app, catalogue, SourceMode::DataSetPage), "");
}

TEST_F(PageShowTest, ADocumentPageLearnsItsJournalAndDocument) {
    Entry(schema::kDocList, schema::kDoc, "Счета");
    Write("Счета.1.htm", page);
    std::ofstream(temp.file("Счета.1.txt"), std::ios::binary) << "DOC\r\nSCH\r\n4\r\n";
    const std::string list = schema::Documents("SCH");
    for (int i = 0; i < 3; ++i)
        books.AppendItem(list);
    books.RemoveItem(list, 0); // keys no longer follow positions
    CDocumentPage doc;
    ASSERT_TRUE(PrepareDocument(app, catalogue, books, 0, 1, prompt, doc));
    EXPECT_EQ(doc.page, temp.file("Счета.1.htm"));
    EXPECT_EQ(doc.journalId, "SCH");
    EXPECT_EQ(VarToString(books.GetProperty(schema::kCurrentDoc)), "SCH");
    EXPECT_EQ(VarToString(books.GetProperty(schema::kCurrentDocDocIndex)),
              std::to_string(books.GetItemId(list, 1)));
    EXPECT_EQ(DocumentCount(books, "SCH"), 2);
    EXPECT_EQ(DocumentKey(books, "SCH", 2), "");
    EXPECT_EQ(DocumentKey(books, "SCH", -1), "");

    // Without its description the page still shows, of no journal.
    std::filesystem::remove(temp.file("Счета.1.txt"));
    ASSERT_TRUE(PrepareDocument(app, catalogue, books, 0, 0, prompt, doc));
    EXPECT_EQ(VarToString(books.GetProperty(schema::kCurrentDoc)), "");
    EXPECT_EQ(VarToString(books.GetProperty(schema::kCurrentDocDocIndex)), "");
    EXPECT_TRUE(prompt.messages.empty());

    EXPECT_EQ(SourceFilePath(app, catalogue, SourceMode::DocumentPage), temp.file("Счета.1.htm"));
    EXPECT_EQ(SourceFilePath(app, catalogue, SourceMode::Description), temp.file("Счета.1.txt"));
}

} // namespace
