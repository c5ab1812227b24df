#include "html/page_text.h"
#include "html/templates.h"
#include "store/codepage.h"
#include "store/store_file.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& crlfText) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < crlfText.size()) {
        size_t end = crlfText.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(crlfText.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

} // namespace

TEST(Templates, LineCountsAndTitles) {
    struct Case {
        PageTemplateKind kind;
        size_t lines;
        const char* title; // line 4, or "" for the description
    } cases[] = {
        {PageTemplateKind::DocumentPage, 87, "<TITLE>Счёт</TITLE>"},
        {PageTemplateKind::DataSetPage, 57, "<TITLE>Счёт</TITLE>"},
        {PageTemplateKind::ReportDialogPage, 44, "<TITLE>Счёт(диалог)</TITLE>"},
        {PageTemplateKind::ReportPage, 74, "<TITLE>Счёт</TITLE>"},
        {PageTemplateKind::JournalDescription, 10, ""},
    };
    for (const Case& c : cases) {
        auto lines = Lines(PageTemplateText(c.kind, "Счёт"));
        ASSERT_EQ(lines.size(), c.lines) << static_cast<int>(c.kind);
        if (*c.title) {
            EXPECT_EQ(lines[3], c.title);
        }
        for (const auto& l : lines)
            EXPECT_EQ(l.find('\t'), std::string::npos);
    }
}

TEST(Templates, DistinctiveLines) {
    auto doc = Lines(PageTemplateText(PageTemplateKind::DocumentPage, "D"));
    auto dataSet = Lines(PageTemplateText(PageTemplateKind::DataSetPage, "S"));
    auto dialog = Lines(PageTemplateText(PageTemplateKind::ReportDialogPage, "R"));
    auto report = Lines(PageTemplateText(PageTemplateKind::ReportPage, "R"));
    auto journal = Lines(PageTemplateText(PageTemplateKind::JournalDescription, "J"));

    EXPECT_EQ(doc[9], "  Status = \"Пожалуйста, подождите! Идет обработка информации.\"");
    EXPECT_EQ(report[9], "  Status = \"Пожалуйста, подождите! Идёт обработка информации.\"");
    EXPECT_EQ(doc[52], "  p.NewDocDoc");
    EXPECT_EQ(dataSet[4], "<link rel=stylesheet href=\"style23.css\" type=\"text/css\">");
    EXPECT_EQ(dataSet[19], "  If Not p.Registry then");
    EXPECT_EQ(dialog[40], "<OBJECT CLASSID=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 "
                          "height=0 tabindex=-1 VIEWASTEXT></OBJECT>");
    EXPECT_EQ(report[34], "  document.bgColor =\"#FFFFFF\"");
    EXPECT_EQ(report[72], "</BODY><!--0-->");
    EXPECT_EQ(report[54], "'Начало onchange-функций сохраняемых полей");
    EXPECT_EQ(journal[0], "DOC");
    EXPECT_EQ(journal[1], "ДОК");
    EXPECT_EQ(journal[9], "_AbcSum2");

    // Only the report page has a style block for the elements.
    EXPECT_TRUE(
        FindTagContent(PageTemplateText(PageTemplateKind::ReportPage, "R"), "<STYLE", "</STYLE>")
            .found);
    EXPECT_FALSE(
        FindTagContent(PageTemplateText(PageTemplateKind::DataSetPage, "S"), "<STYLE", "</STYLE>")
            .found);
}

TEST(Templates, FileIsWindows1251WithCrLf) {
    auto path = TestTempPath("vek_template_test.htm");
    ASSERT_TRUE(WritePageTemplate(path, PageTemplateKind::ReportDialogPage, "Касса"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    std::filesystem::remove(path);
    EXPECT_EQ(bytes, Utf8ToAnsi(PageTemplateText(PageTemplateKind::ReportDialogPage, "Касса")));
    EXPECT_NE(bytes.find("<TITLE>\xCA\xE0\xF1\xF1\xE0(\xE4\xE8\xE0\xEB\xEE\xE3)</TITLE>\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "</HTML>\r\n");
}

TEST(Templates, KindOfText) {
    EXPECT_EQ(PageTemplateKindOfText("4"), PageTemplateKind::ReportPage);
    EXPECT_EQ(PageTemplateKindOfText("txt"), PageTemplateKind::JournalDescription);
    EXPECT_FALSE(PageTemplateKindOfText("5"));
    EXPECT_FALSE(PageTemplateKindOfText(""));
}
