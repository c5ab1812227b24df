/*
 * Tests for importing a spreadsheet that was saved as HTML into an editor page. Coverage includes
 * parsing the page ranges, building each page's layout and its field scripts, the stop messages
 * and how far the page has been rewritten when one occurs, reading the sheet in its declared
 * encoding, reading the saved parameters back, and row comment lines. Every import goes through
 * ImportSpreadsheet with a CScriptedPrompt, whose recorded messages the tests inspect. FormParams
 * and Sheet supply a two-page import of the test sheet, and Between and Count inspect the
 * resulting text.
 */
#include "editor/elements.h"
#include "editor/excel_import.h"
#include "html/templates.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>

// tests/data/excel/form.htm is a sheet saved as HTML by a spreadsheet program
// (made from form.csv beside it with
// soffice --headless --infilter="CSV:44,34,76,1" --convert-to 'html:HTML (StarCalc)').
// Rows: 1 heads, 2 rev (ir), 3 exp (idbr), 4 display field (idr), 5 note (il),
// 6 logo (rtgif), 7 due (ic).

namespace {

// VEK_TEST_DATA must be defined by the build, and the path is fixed once for every test here.
const std::string kSheetPath = std::string(VEK_TEST_DATA) + "/excel/form.htm";

// Each range piece ends with a semicolon, so the sheet is split into two layout pages: rows 2 to
// 4, and rows 5 to 7. Orientation 0 yields the "P" page classes and top:26.0cm. The left and top
// strings appear in the page as left:5mm and top:3mm.
ExcelImportParams FormParams() {
    ExcelImportParams p;
    p.file = kSheetPath;
    p.ranges = "2-4; 5-7;";
    p.orientation = 0;
    p.reportId = "R1";
    p.left = "5";
    p.top = "3";
    return p;
}

// A failed read is recorded as a test failure, but the caller still receives whatever string is
// left.
std::string Sheet() {
    std::string sheet;
    EXPECT_TRUE(ReadSpreadsheetHtml(kSheetPath, sheet));
    return sheet;
}

// Returns the text between the first a and the next b after it. For example,
// Between("<T>form</T>", "<T>", "</T>") gives "form". When a marker is absent, the result is a
// "<missing ...>" string, so the expectation shows which marker was lost.
std::string Between(const std::string& text, const std::string& a, const std::string& b) {
    size_t i = text.find(a);
    if (i == std::string::npos)
        return "<missing " + a + ">";
    i += a.size();
    size_t j = text.find(b, i);
    return j == std::string::npos ? "<missing " + b + ">" : text.substr(i, j - i);
}

// The search restarts one character past each hit, so overlapping hits are counted: Count("aaa",
// "aa") is 2.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// Only pieces that end with ";" are taken, which is why the unterminated "6-7" is dropped. Spaces
// around numbers and dashes are allowed. An empty piece (";;") adds nothing, and a lone number
// becomes a one-row range, as in 9 giving {9, 9}.
TEST(ExcelImport, RangesCountOnlyPiecesEndedBySemicolon) {
    using R = std::vector<PageRows>;
    EXPECT_EQ(ParsePageRanges("2-4; 6-7"), (R{{2, 4}}));
    EXPECT_EQ(ParsePageRanges("2-42; 44-84; 86-136;"), (R{{2, 42}, {44, 84}, {86, 136}}));
    EXPECT_EQ(ParsePageRanges(" 3 - 5 ;;9;"), (R{{3, 5}, {9, 9}}));
    EXPECT_TRUE(ParsePageRanges("2-4").empty());
}

// The report page template has the style, title, script sections and OBJECT, so this import runs
// through every stage. The caret is left on the OBJECT tag.
TEST(ExcelImport, RealSheetIntoReportPage) {
    std::string page = PageTemplateText(PageTemplateKind::ReportPage, "Отчёт");
    CScriptedPrompt prompt;
    ImportOutcome out = ImportSpreadsheet(page, FormParams(), Sheet(), true, prompt);
    ASSERT_TRUE(out.completed);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(page.substr(out.caret, 7), "<OBJECT");

    // Two pages of the layout, each with the heads row and its own rows.
    CElementTree tree = CElementTree::Scan(page);
    // There is one root element per range, titled by its page number.
    ASSERT_EQ(tree.roots().size(), 2u);
    const ElementItem& p1 = tree.item(tree.roots()[0]);
    const ElementItem& p2 = tree.item(tree.roots()[1]);
    EXPECT_EQ(p1.title, "1");
    EXPECT_EQ(p2.title, "2");
    // The first page needs a found end part, because wholeEnd is used to cut out its text.
    ASSERT_NE(p1.endPartEnd, ElementItem::npos);
    std::string first = page.substr(p1.start, p1.wholeEnd() - p1.start);
    std::string second = page.substr(p2.start, p2.wholeEnd() - p2.start);
    EXPECT_NE(first.find("<DIV class=page1P>\r\n<DIV style=\"position:absolute; left:5mm; "
                         "top:3mm;\"><!--/Начало страницы-->"),
              std::string::npos);
    EXPECT_NE(second.find("<DIV class=page2P>"), std::string::npos);
    // 26.0cm is the portrait top; the landscape import below gives 18.3cm.
    EXPECT_NE(first.find("top:26.0cm;"), std::string::npos);
    EXPECT_TRUE(first.ends_with("</DIV></DIV><!--/Конец страницы-->"));
    // Row 1, the heads row, is repeated on each page ahead of that page's own rows. Row 5 must not
    // spill into page one.
    for (const char* row : {" <!--1-->\r\n <tr>", " <!--2-->", " <!--3-->", " <!--4-->"})
        EXPECT_NE(first.find(row), std::string::npos) << row;
    EXPECT_EQ(first.find("<!--5-->"), std::string::npos);
    for (const char* row : {" <!--1-->", " <!--5-->", " <!--6-->", " <!--7-->"})
        EXPECT_NE(second.find(row), std::string::npos) << row;
    // The heads text and the column widths appear once per page, that is, twice.
    EXPECT_EQ(Count(page, "Показатель"), 2u);
    EXPECT_EQ(Count(page, "<colgroup width=\"84\"></colgroup>"), 2u);
    EXPECT_NE(first.find("<table cellspacing=\"0\" border=\"0\">\r\n"), std::string::npos);

    // Fields and images in place of the markers.
    EXPECT_EQ(page.find("&amp;&amp;"), std::string::npos);
    EXPECT_NE(first.find("<INPUT class=ir id=rev value=\"rev\">"), std::string::npos);
    EXPECT_NE(first.find("<INPUT class=idbr id=exp value=\"exp\">"), std::string::npos);
    // The idr display field gets no id and a fixed "-  " value.
    EXPECT_NE(first.find("<INPUT class=idr value=\"-  \">"), std::string::npos);
    // The rtgif marker for the logo becomes an image rather than an input.
    EXPECT_NE(second.find("<IMG align=right|top src=logo.gif>"), std::string::npos);
    EXPECT_NE(second.find("<INPUT class=il id=note value=\"note\">"), std::string::npos);

    // Scripts for the saved fields only, in the order of the markers.
    EXPECT_EQ(Between(page, "'Начало заполнения сохраняемых полей",
                      "'Конец заполнения сохраняемых полей"),
              "\r\n\r\n"
              "  rev.value = p.GetParam(\"R1.rev\")\r\n"
              "  note.value = p.GetParam(\"R1.note\")\r\n"
              "  due.value = p.GetParam(\"R1.due\")\r\n"
              "\r\n");
    EXPECT_EQ(Between(page, "'Начало сохранения сохраняемых полей",
                      "'Конец сохранения сохраняемых полей"),
              "\r\n\r\n"
              "  p.SetParam rev.value, \"R1.rev\"\r\n"
              "  p.SetParam note.value, \"R1.note\"\r\n"
              "  p.SetParam due.value, \"R1.due\"\r\n"
              "\r\n");
    std::string change = Between(page, "'Начало onchange-функций сохраняемых полей",
                                 "'Конец onchange-функций сохраняемых полей");
    EXPECT_TRUE(change.starts_with("\r\n\r\nSub rev_onchange\r\n  p.SetModifyFlag\r\nEnd "
                                   "Sub\r\n\r\nSub note_onchange\r\n"));
    // Each saved field gets exactly one onchange sub.
    EXPECT_EQ(Count(change, "_onchange"), 3u);

    // The sheet's styles, the title and the parameters.
    EXPECT_NE(Between(page, "<STYLE>", "</STYLE>").find("font-family:\"Liberation Sans\""),
              std::string::npos);
    // The title becomes the sheet file's stem.
    EXPECT_EQ(Between(page, "<TITLE>", "</TITLE>"), "form");
    // The parameter comment does not hold the file. Read back, the file is the default folder plus
    // the title plus ".htm", so only that field differs from FormParams.
    ExcelImportParams back = ReadImportParams(page);
    ExcelImportParams expected = FormParams();
    expected.file = "C:\\DuroRar\\Excel\\form.htm";
    EXPECT_TRUE(back == expected);
    // The parameters are written as one comment, with labels and values run together and no
    // separators.
    EXPECT_NE(page.find("<!--Страницы:2-4; 5-7;Ориентация:0Идентификатор:R1Слева:5Сверху:3-->"),
              std::string::npos);

    // A second import rewrites the comment in place, landscape this time.
    ExcelImportParams again = FormParams();
    again.orientation = 1;
    // Row 6 is the logo row, which has no saved field. The load section is therefore left with
    // only line breaks.
    again.ranges = "6-6;";
    out = ImportSpreadsheet(page, again, Sheet(), true, prompt);
    ASSERT_TRUE(out.completed);
    EXPECT_EQ(Count(page, "<!--Страницы"), 1u);
    EXPECT_EQ(ReadImportParams(page).orientation, 1);
    EXPECT_EQ(CElementTree::Scan(page).roots().size(), 1u);
    EXPECT_NE(page.find("<DIV class=page1L>"), std::string::npos);
    EXPECT_NE(page.find("top:18.3cm;"), std::string::npos);
    EXPECT_EQ(Between(page, "'Начало заполнения сохраняемых полей",
                      "'Конец заполнения сохраняемых полей"),
              "\r\n\r\n\r\n");
}

// When the page is not a report page (false), its body is still replaced, but no script section is
// filled.
TEST(ExcelImport, OtherPagesGetNoScripts) {
    // A page with a style block and no script sections, not a report page.
    std::string page = "<HTML><HEAD><TITLE>x</TITLE><STYLE></STYLE></HEAD>\r\n"
                       "<BODY>old<OBJECT id=p></OBJECT></BODY></HTML>";
    CScriptedPrompt prompt;
    ImportOutcome out = ImportSpreadsheet(page, FormParams(), Sheet(), false, prompt);
    EXPECT_TRUE(out.completed);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(page.find("old"), std::string::npos);
    EXPECT_EQ(page.find("GetParam"), std::string::npos);
    // With no parameter comment yet, the new comment is placed right after the title.
    EXPECT_NE(page.find("<TITLE>form</TITLE>\r\n<!--Страницы:2-4; 5-7;"), std::string::npos);
}

// Each case stops at a different stage. Checking which parts changed shows the stage order:
// styles, then sheet checks, then title, then script sections, then body.
TEST(ExcelImport, StopsLeaveEarlierReplacementsInPlace) {
    const std::string report = PageTemplateText(PageTemplateKind::ReportPage, "R");
    const std::string sheet = Sheet();
    auto withCell = [&](const std::string& cell) {
        std::string s = sheet;
        size_t at = s.find("&amp;&amp;rev.ir;");
        // 17 is the length of "&amp;&amp;rev.ir;", so the whole marker is swapped for the case's
        // cell text.
        s.replace(at, 17, cell);
        return s;
    };
    // Removes only the first occurrence of what.
    auto without = [](std::string s, const std::string& what) {
        s.erase(s.find(what), what.size());
        return s;
    };
    struct Case {
        const char* name;
        std::string page;
        std::string sheet;
        std::string message;
        bool stylesReplaced;
        bool titleReplaced;
    } cases[] = {
        {"data set page has no style block", PageTemplateText(PageTemplateKind::DataSetPage, "D"),
         sheet, kMsgNoStyleTags, false, false},
        {"no table in the sheet", report, without(sheet, "<table"), kMsgNoTable, true, false},
        // The marker ends inside its cell, not at a ";" of the markup after it.
        {"marker without semicolon", report, withCell("&amp;&amp;rev.il"), kMsgNoSemicolon, true,
         false},
        {"marker without point", report, withCell("&amp;&amp;rev;"), kMsgNoPoint, true, false},
        {"unknown class", report, withCell("&amp;&amp;rev.xl;"),
         "Не найден символ точка c запятой или неизвестный класс поля xl", true, false},
        {"no load section", without(report, "'Конец заполнения сохраняемых полей"), sheet,
         kMsgNoLoadSection, true, true},
        {"no save section", without(report, "'Начало сохранения сохраняемых полей"), sheet,
         kMsgNoSaveSection, true, true},
        {"no change section", without(report, "'Конец onchange-функций сохраняемых полей"), sheet,
         kMsgNoChangeSection, true, true},
        {"no object", without(report, "<OBJECT"), sheet, kMsgNoBodyOrObject, true, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string page = c.page;
        ExcelImportParams params = FormParams();
        // A single range over rows 1 to 7 makes the import reach every marker in the sheet.
        params.ranges = "1-7;";
        CScriptedPrompt prompt;
        ImportOutcome out = ImportSpreadsheet(page, params, c.sheet, true, prompt);
        // Each stop gives exactly one Stop message, and out.changed is true exactly when the
        // styles had already been replaced.
        EXPECT_FALSE(out.completed);
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, c.message);
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        EXPECT_EQ(out.changed, c.stylesReplaced);
        if (!c.stylesReplaced) {
            // If the stop came before the styles, the page must be byte-for-byte unchanged.
            EXPECT_EQ(page, c.page);
        }
        EXPECT_EQ(page.find("<TITLE>form</TITLE>") != std::string::npos, c.titleReplaced);
        // The body is replaced last, so no stop reaches it.
        EXPECT_EQ(page.find("<!--Начало страницы"), std::string::npos);
    }
}

// A declared windows-1251 sheet is converted to UTF-8, LF becomes CR LF, and a final CR LF is
// added. A declared UTF-8 sheet is kept as UTF-8.
TEST(ExcelImport, ReadsTheSheetInItsDeclaredEncoding) {
    auto path = TestTempPath("vek_sheet_test.htm");
    auto write = [&](const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    std::string text;
    write("<html><head><meta charset=windows-1251></head>\n<body>\xC8\xF2\xEE\xE3\xEE</body>");
    ASSERT_TRUE(ReadSpreadsheetHtml(path, text));
    EXPECT_EQ(text, "<html><head><meta charset=windows-1251></head>\r\n<body>Итого</body>\r\n");
    write("<html><head><meta content=\"text/html; charset=UTF-8\"></head>\n<body>Итого</body>");
    ASSERT_TRUE(ReadSpreadsheetHtml(path, text));
    EXPECT_NE(text.find("<body>Итого</body>\r\n"), std::string::npos);
    // Once the file is removed, the import has nothing to open. It stops with one message naming
    // the path, and the page stays unchanged.
    std::filesystem::remove(path);

    ExcelImportParams params = FormParams();
    params.file = path;
    CScriptedPrompt prompt;
    std::string page = "unchanged";
    EXPECT_FALSE(ImportSpreadsheetFile(page, params, true, prompt).completed);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Нет возможности открыть файл \"" + path + "\"");
    EXPECT_EQ(page, "unchanged");
}

// Without a parameter comment, the file defaults to the C:\DuroRar\Excel folder plus the title,
// ranges are empty and left is "0". The second call uses the given folder instead. It also reads
// the "Страницы в файле:" label and a negative left.
TEST(ExcelImport, ParametersOfAPage) {
    ExcelImportParams p = ReadImportParams("<TITLE>Баланс</TITLE>");
    EXPECT_EQ(p.file, "C:\\DuroRar\\Excel\\Баланс.htm");
    EXPECT_EQ(p.ranges, "");
    EXPECT_EQ(p.left, "0");
    p = ReadImportParams("<TITLE>B</TITLE><!--Страницы в файле:2-3;Ориентация:1Идентификатор:"
                         "ОтчётСлева:-2Сверху:10-->",
                         "/home/u/");
    EXPECT_EQ(p.file, "/home/u/B.htm");
    EXPECT_EQ(p.ranges, "2-3;");
    EXPECT_EQ(p.orientation, 1);
    EXPECT_EQ(p.reportId, "Отчёт");
    EXPECT_EQ(p.left, "-2");
    EXPECT_EQ(p.top, "10");
}

// A ranges value of only spaces counts as empty, and the file is checked before the ranges.
TEST(ExcelImport, DialogNeedsFileAndRanges) {
    ExcelImportParams p = FormParams();
    EXPECT_EQ(FirstEmptyImportField(p), ImportField::None);
    p.ranges = " ";
    EXPECT_EQ(FirstEmptyImportField(p), ImportField::Ranges);
    p.file.clear();
    EXPECT_EQ(FirstEmptyImportField(p), ImportField::File);
}

// The class names must match exactly. A known prefix ("i", "ib", "idb"), an unlisted letter, the
// png extension or a trailing space are all rejected.
TEST(ExcelImport, ClassesOfMarkers) {
    for (const char* c : {"il", "idbr", "ibc", "idc"})
        EXPECT_TRUE(IsInputClass(c)) << c;
    for (const char* c : {"ltgif", "mmbmp", "rbgif"})
        EXPECT_TRUE(IsImageClass(c)) << c;
    for (const char* c : {"", "i", "ib", "idb", "xtgif", "ltpng", "il "})
        EXPECT_FALSE(IsInputClass(c) || IsImageClass(c)) << c;
}

// RowComments is given the first row, the last row and the first column. Its rows are separated by
// blank lines, and exp rows add a line setting exp to "-  ".
TEST(ExcelImport, CommentLinesOfRows) {
    std::string page = PageTemplateText(PageTemplateKind::ReportPage, "R");
    CScriptedPrompt prompt;
    ASSERT_TRUE(ImportSpreadsheet(page, FormParams(), Sheet(), true, prompt).completed);
    EXPECT_EQ(RowComments(page, 2, 4, 1), "'Выручка\r\n"
                                          "\r\n"
                                          "'Расходы\r\n"
                                          "  exp.value = \"-  \"\r\n"
                                          "\r\n"
                                          "'Итого");
    // From the third column on.
    EXPECT_EQ(RowComments(page, 3, 3, 3), "'<INPUT class=idbr id=exp value=\"exp\">\r\n"
                                          "  exp.value = \"-  \"");
    // A field left of the comment column is not blanked.
    EXPECT_EQ(RowComments(page, 3, 3, 2), "'20\r\n  exp.value = \"-  \"");
    // A range entirely outside the page's rows gives an empty string.
    EXPECT_EQ(RowComments(page, 20, 30, 1), "");
    // A range typed far past the page ends with its last row (7), at once.
    EXPECT_EQ(RowComments(page, 4, std::numeric_limits<int>::max(), 1),
              "'Итого\r\n\r\n'Примечание\r\n\r\n'Подпись\r\n\r\n'Дата");
}

// The sheet is cut every 13 bytes, from empty up to its full length. Each cut either completes
// with no message or stops with a message. The caret never goes past the page, and RowComments
// must cope with whatever page is left.
TEST(ExcelImport, CutSheetsStopOrImportWithinTheirText) {
    const std::string sheet = Sheet();
    const std::string report = PageTemplateText(PageTemplateKind::ReportPage, "R");
    for (size_t cut = 0; cut <= sheet.size(); cut += 13) {
        std::string page = report;
        CScriptedPrompt prompt;
        ImportOutcome out =
            ImportSpreadsheet(page, FormParams(), sheet.substr(0, cut), true, prompt);
        EXPECT_EQ(out.completed, prompt.messages.empty());
        EXPECT_LE(out.caret, page.size());
        RowComments(page, 1, 8, 2);
    }
}
