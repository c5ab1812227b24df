// The rules of the table of a document journal over a real program folder:
// dates in words, proposed numbers, date order, moving among one date,
// delete, the clipboard between journals of one type code, find.
#include "document/vek_doc.h"
#include "html/doc_block.h"
#include "html/doc_journal.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "store/bytes.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Wraps MakeDate so the tables below read as calendar dates; the result is the number kept in
// CDocForm::date and compared by LastDate.
double Day(int y, int m, int d) {
    return MakeDate(y, m, d);
}

// Each test gets a fresh temporary program folder with an empty page list and a new CVekDoc over
// it, so journals and books never leak between tests.
class DocJournalTest : public ::testing::Test {
protected:
    // programDir is set before the CVekDoc is built, and the empty "htmlist" exists before then,
    // so the document starts with no journals; a failed write stops the test at once.
    void SetUp() override {
        app.programDir = temp.path();
        CByteWriter empty;
        CVariantTree().Store(empty);
        ASSERT_TRUE(WriteFileAtomically(temp.file("htmlist"), empty.buffer()));
        doc = std::make_unique<CVekDoc>(app, prompt);
        app.developerMode = true;
    }

    // A journal named `name`; `description` replaces the template's.
    void AddJournal(const std::string& name, const std::string& description = {}) {
        // Row 1000 is past any existing entry, so the journal is appended; the add itself writes
        // name.1.txt from the template, which is why a description given here is written only
        // afterwards and overwrites it.
        CPageList list(PageListKind::DocJournals, *doc, app, prompt);
        CPageEntryForm form{-1, name, 0};
        ASSERT_GE(list.Add(form, 1000), 0);
        if (!description.empty()) {
            ASSERT_TRUE(WriteTextFile(temp.file(name + ".1.txt"), description));
        }
    }
    // currentDocJournal must be set before construction because that is the index the journal
    // table loads; a failed Load is only an EXPECT, so the table is still returned for the test to
    // inspect.
    CDocJournal Open(int journal = 0) {
        app.currentDocJournal = journal;
        CDocJournal j(*doc, app, prompt);
        EXPECT_TRUE(j.Load());
        return j;
    }
    // The form is taken from NewForm so the number it proposes is kept, then date and comment are
    // overwritten; the default row 100000 lies beyond every row, so Add places the document by
    // date alone, and its return is the sorted position.
    static int AddDoc(CDocJournal& j, double date, const std::string& comment, int row = 100000) {
        CDocForm form = j.NewForm(Day(2020, 1, 1));
        form.date = date;
        form.comment = comment;
        return j.Add(form, row);
    }
    // Reads the shown text of one column for every row in table order, 0 to Count() - 1.
    static std::vector<std::string> Column(const CDocJournal& j, int column) {
        std::vector<std::string> cells;
        for (int pos = 0; pos < j.Count(); ++pos)
            cells.push_back(j.CellText(pos, column));
        return cells;
    }
    std::string Param(const CDocJournal& j, int pos, const std::string& name) const {
        return VarToString(doc->Books().GetProperty(j.Description().id + "." +
                                                    std::to_string(j.KeyAt(pos)) + "." + name));
    }
    // Writes to the same path Param reads, which is also where the sum column takes its text.
    void SetParam(const CDocJournal& j, int pos, const std::string& name, const std::string& v) {
        doc->Books().SetProperty(CVariant(v), j.Description().id + "." +
                                                  std::to_string(j.KeyAt(pos)) + "." + name);
    }

    // doc is declared last, so it is destroyed first, while the temporary folder still exists.
    CTempFolder temp;
    CAppState app;
    CScriptedPrompt prompt;
    std::unique_ptr<CVekDoc> doc;
};

using Texts = std::vector<std::string>;

TEST(DocumentTexts, DatesInFiguresAndWords) {
    struct Case {
        double date;
        const char* figures;
        const char* words;
    };
    const Case cases[] = {
        {Day(2005, 1, 5), "05.01.2005", "05 января 2005 г."},
        {Day(1999, 12, 31), "31.12.1999", "31 декабря 1999 г."},
        {Day(2024, 2, 29), "29.02.2024", "29 февраля 2024 г."},
        {Day(2010, 5, 10), "10.05.2010", "10 мая 2010 г."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentDateText(c.date), c.figures);
        EXPECT_EQ(DocumentDateWords(c.date), c.words);
    }
    // A date number this large yields no words at all, rather than a malformed text.
    EXPECT_EQ(DocumentDateWords(1e9), "");
}

// Only entries made wholly of digits after trimming spaces count; " 12 " gives 12, and "009" gives
// 9, so the largest is 12 and the proposal "13". Strings longer than any integer still go up by
// one.
TEST(DocumentTexts, NextNumberCountsOnlyNumbersInDigits) {
    struct Case {
        Texts numbers;
        const char* next;
    };
    const Case cases[] = {
        {{}, "1"},
        {{"7", "A-3"}, "8"},
        {{"A-3", "-5", "1.5", "12a", ""}, "1"},
        {{" 12 ", "009"}, "13"},
        {{"99"}, "100"},
        {{"123456789012345678901234567890", "5"}, "123456789012345678901234567891"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextDocumentNumber(c.numbers), c.next);
    // Digits are added with carry: "0999" + 1 takes the carry into the leading zero and stays four
    // digits as "1000"; an empty string with 0 gives "0".
    EXPECT_EQ(AddToNumber("10", 2), "12");
    EXPECT_EQ(AddToNumber("0999", 1), "1000");
    EXPECT_EQ(AddToNumber("", 0), "0");
}

TEST_F(DocJournalTest, AddProposesNumbersKeepsDateOrderAndWritesTheDateParameters) {
    AddJournal("Счета");
    CDocJournal j = Open();
    EXPECT_EQ(j.Format(), "CF_VEK_DOC_DOC");
    EXPECT_EQ(j.ColumnHeads(), (Texts{"Дата", "№ документа", "Комментарий", "Сумма"}));
    EXPECT_EQ(j.NewForm(Day(2021, 3, 4)).date, Day(2021, 3, 4)); // nothing entered yet

    EXPECT_EQ(j.NewForm(0).number, "1");
    // The spaces around the comment are trimmed, as the column check below shows.
    EXPECT_EQ(AddDoc(j, Day(2005, 1, 10), "  первый  "), 0);
    EXPECT_EQ(j.NewForm(0).number, "2");
    EXPECT_EQ(j.NewForm(0).date, Day(2005, 1, 10)); // the last date entered
    EXPECT_EQ(AddDoc(j, Day(2005, 1, 10), "второй"), 1);
    // Earlier than all, added with the last row selected: first after the sort.
    EXPECT_EQ(j.NewForm(0).number, "3");
    EXPECT_EQ(AddDoc(j, Day(2005, 1, 5), "третий", 1), 0);
    EXPECT_EQ(Column(j, 2), (Texts{"третий", "первый", "второй"}));
    // Numbers stay as entered while rows sort by date, so the earlier third document shows "3" at
    // the top.
    EXPECT_EQ(Column(j, 1), (Texts{"3", "1", "2"}));
    EXPECT_EQ(Column(j, 0), (Texts{"05.01.2005", "10.01.2005", "10.01.2005"}));
    // Add writes the date both in figures and in words as document parameters.
    EXPECT_EQ(Param(j, 0, "_Date"), "05.01.2005");
    EXPECT_EQ(Param(j, 0, "_AbcDate"), "05 января 2005 г.");
    EXPECT_TRUE(doc->IsModified());

    // Changing the date moves the document; documents of one date keep their order.
    CDocForm form = j.ChangeForm(0);
    form.date = Day(2005, 2, 1);
    form.number = " 7 ";
    // Change returns the new position: 01.02.2005 is now the latest date, so the document goes to
    // row 2, and " 7 " is stored as "7".
    EXPECT_EQ(j.Change(form), 2);
    EXPECT_EQ(Column(j, 2), (Texts{"первый", "второй", "третий"}));
    EXPECT_EQ(j.CellText(2, 1), "7");
    EXPECT_EQ(Param(j, 2, "_AbcDate"), "01 февраля 2005 г.");
    SetParam(j, 2, "_Sum", "1 500,00");
    EXPECT_EQ(j.CellText(2, 3), "1 500,00");
    // 7 is now the largest of 1, 2 and 7, so 8 is proposed.
    EXPECT_EQ(j.NewForm(0).number, "8");

    // What the books keep on disk.
    const std::string path = temp.file("books.vek");
    ASSERT_TRUE(doc->SaveAs(path));
    // Row 0 is now "первый", dated 10.01.2005, which is what the reread must show.
    const int key = j.KeyAt(0);
    // The books are read back once this program has let the file go: while
    // it holds them, another opening is offered them read-only.
    IDocHost host;
    ASSERT_TRUE(doc->NewFile(host));
    prompt.messages.clear(); // this test's program folder has no "standard"
    CVekDoc reread(app, prompt);
    ASSERT_TRUE(reread.OpenFile(path, host));
    EXPECT_EQ(VarToString(reread.Books().GetProperty("ДОК." + std::to_string(key) + "._AbcDate")),
              "10 января 2005 г.");
    // The streamed text is only built when the check fails, and then messages is not empty.
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

TEST_F(DocJournalTest, MovingOnlyAmongDocumentsOfOneDate) {
    AddJournal("Счета");
    CDocJournal j = Open();
    AddDoc(j, Day(2005, 1, 1), "a");
    AddDoc(j, Day(2005, 1, 2), "b1");
    AddDoc(j, Day(2005, 1, 2), "b2");
    AddDoc(j, Day(2005, 1, 2), "b3");
    AddDoc(j, Day(2005, 1, 3), "c");
    struct Case {
        std::vector<int> rows;
        bool up, down;
    };
    // Rows 1 to 3 share 02.01.2005; a selection moves only if all its rows share one date and the
    // neighbour past its edge has that date too, and the rows must be next to each other.
    const Case cases[] = {
        {{0}, false, false},
        {{1}, false, true},
        {{2}, true, true},
        {{3}, true, false},
        {{4}, false, false},
        {{1, 2}, false, true},
        {{1, 3}, false, false},
        // A block of two dates would leave the order of dates behind.
        {{0, 1}, false, false},
        {{3, 4}, false, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        // The row count labels which case failed.
        EXPECT_EQ(j.CanMoveUp(c.rows), c.up) << c.rows.size();
        EXPECT_EQ(j.CanMoveDown(c.rows), c.down) << c.rows.size();
    }
    // Moving rows 1 and 2 down swaps them past b3, so they end at 2 and 3.
    EXPECT_EQ(j.Move({1, 2}, false), (std::vector<int>{2, 3}));
    EXPECT_EQ(Column(j, 2), (Texts{"a", "b3", "b1", "b2", "c"}));
    EXPECT_EQ(j.Move({3}, true), (std::vector<int>{2}));
    EXPECT_EQ(Column(j, 2), (Texts{"a", "b3", "b2", "b1", "c"}));
    // Row 0 is alone on its date, so nothing moves and the result is empty.
    EXPECT_TRUE(j.Move({0}, false).empty());

    // One column: no dates, only the place counts.
    AddJournal("Строки", "DOC\nСТР\n1\nСтрока\n0\n");
    CDocJournal lines = Open(1);
    EXPECT_EQ(lines.ColumnHeads(), Texts{"Строка"});
    for (const char* text : {"x", "y", "z"})
        AddDoc(lines, 0, text);
    EXPECT_TRUE(lines.CanMoveUp({1, 2}));
    EXPECT_FALSE(lines.CanMoveDown({1, 2}));
    // Moving y and z up puts x after them.
    EXPECT_EQ(lines.Move({1, 2}, true), (std::vector<int>{0, 1}));
    EXPECT_EQ(Column(lines, 0), (Texts{"y", "z", "x"}));
}

TEST_F(DocJournalTest, DeleteAsksAndTakesEveryParameterOfTheDocuments) {
    AddJournal("Счета");
    CDocJournal j = Open();
    for (int d = 1; d <= 3; ++d)
        AddDoc(j, Day(2005, 1, d), "д" + std::to_string(d));
    SetParam(j, 1, "_Sum", "10");
    SetParam(j, 1, "Своё", "x"); // a name the page made up
    const int key = j.KeyAt(1);

    prompt.answers = {MsgAnswer::No};
    // The scripted No refuses the delete: -1 and no rows taken.
    EXPECT_EQ(j.Delete({1, 2}), -1);
    EXPECT_EQ(j.Count(), 3);
    // Once the No is used up, the second call deletes rows 1 and 2 and returns the lowest of them.
    EXPECT_EQ(j.Delete({1, 2}), 1);
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные документы?");
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Question);
    EXPECT_EQ(Column(j, 2), Texts{"д1"});
    // Every property under the deleted key is gone, including the made-up name, not only the known
    // ones.
    EXPECT_TRUE(doc->Books().PropertyNames("ДОК." + std::to_string(key) + ".").empty());
    // A new document that gets the same key starts empty.
    AddDoc(j, Day(2005, 2, 1), "новый");
    EXPECT_EQ(j.KeyAt(1), key);
    EXPECT_EQ(j.CellText(1, 3), "");

    AddJournal("Строки", "DOC\nСТР\n1\nСтрока\n0\n");
    CDocJournal lines = Open(1);
    AddDoc(lines, 0, "x");
    EXPECT_EQ(lines.Delete({0}), 0);
    // A one-column journal asks about lines instead of documents.
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные строки?");
}

TEST_F(DocJournalTest, CopiedDocumentsPasteIntoAJournalOfTheSameTypeCode) {
    AddJournal("Счета");
    // Same type code, its own identifier and comment caption.
    AddJournal("Архив", "DOC\nАРХ\n4\nПримечание\n5\n_Date\n_AbcDate\n_Sum\n_AbcSum1\n_AbcSum2\n");
    CDocJournal from = Open(0);
    AddDoc(from, Day(2005, 1, 5), "первый");
    AddDoc(from, Day(2005, 1, 6), "второй");
    SetParam(from, 0, "_Sum", "100,00");
    SetParam(from, 1, "_Sum", "200,00");
    const std::string block = from.Copy({0, 1});

    CDocJournal to = Open(1);
    EXPECT_EQ(to.Format(), from.Format());
    AddDoc(to, Day(2006, 1, 1), "старый");
    // New date and numbers from 10, sums emptied.
    CDocPasteChoice choice{true, Day(2005, 3, 1), "10", true};
    // Both pasted documents, dated 01.03.2005, sort before the 2006 one, so they land at rows 0
    // and 1 whatever the paste row; numbers run 10, 11 from the given start.
    EXPECT_EQ(to.Paste(block, 1, choice), (std::vector<int>{0, 1}));
    EXPECT_EQ(Column(to, 1), (Texts{"10", "11", "1"}));
    EXPECT_EQ(Column(to, 2), (Texts{"первый", "второй", "старый"}));
    EXPECT_EQ(Column(to, 3), (Texts{"", "", ""}));
    EXPECT_EQ(Param(to, 1, "_Date"), "01.03.2005");
    EXPECT_EQ(Param(to, 1, "_AbcDate"), "01 марта 2005 г.");
    EXPECT_EQ(Param(to, 1, "_AbcSum1"), "");
    // The pasted date becomes the one proposed for the next document.
    EXPECT_EQ(to.LastDate(0), Day(2005, 3, 1));

    // As they were: their own dates, numbers and sums.
    EXPECT_EQ(to.Paste(block, 0, CDocPasteChoice{false, Day(2009, 1, 1), "1", false}),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(Column(to, 0).front(), "05.01.2005");
    // Kept as copied, their 2005 dates sort them above everything, with numbers 1 and 2 and their
    // sums.
    EXPECT_EQ(Column(to, 1), (Texts{"1", "2", "10", "11", "1"}));
    EXPECT_EQ(Column(to, 3), (Texts{"100,00", "200,00", "", "", ""}));
    EXPECT_EQ(Param(to, 1, "_AbcDate"), "06 января 2005 г.");
    EXPECT_TRUE(prompt.messages.empty());

    // A block of a one-column journal of that type: comments and values only.
    CDocBlock lines{true, {{0, "", "строка", {"", "", "5,00"}}}};
    const std::vector<int> pasted =
        to.Paste(WriteDocBlock(lines), 5, CDocPasteChoice{false, Day(2007, 7, 7), "20", false});
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(to.CellText(pasted[0], 0), "07.07.2007");
    EXPECT_EQ(to.CellText(pasted[0], 1), "20");
    EXPECT_EQ(to.CellText(pasted[0], 3), "5,00");

    // Damaged blocks change nothing.
    const int count = to.Count();
    // Cut short by one byte, foreign bytes, an extra trailing byte and empty: each is refused
    // whole with the clipboard message.
    for (const std::string& bad : {block.substr(0, block.size() - 1),
                                   std::string("\xff\xff\xff\x7f"), block + "x", std::string()}) {
        EXPECT_TRUE(to.Paste(bad, 0, choice).empty());
        EXPECT_EQ(prompt.messages.back().text, "Нет возможности получить данные из буфера обмена");
    }
    EXPECT_EQ(to.Count(), count);
}

TEST_F(DocJournalTest, FindSearchesEveryColumnBothWays) {
    AddJournal("Счета");
    CDocJournal j = Open();
    AddDoc(j, Day(2005, 1, 5), "Поставка");
    AddDoc(j, Day(2005, 1, 6), "оплата");
    AddDoc(j, Day(2005, 1, 7), "ПОСТАВКА");
    // FindNext(start, text, down, matchCase): from -1 the search starts at the top;
    // case-insensitive matching holds for Cyrillic, so "Поставка" at row 0 matches.
    EXPECT_EQ(j.FindNext(-1, "поставка", true, false), 0);
    EXPECT_EQ(j.FindNext(0, "поставка", true, false), 2);
    EXPECT_EQ(j.FindNext(3, "поставка", false, false), 2); // up from the placeholder
    // Case-sensitive, only the upper-case row 2 matches.
    EXPECT_EQ(j.FindNext(-1, "ПОСТАВКА", true, true), 2);
    // The date column is searched too, by its shown text.
    EXPECT_EQ(j.FindNext(-1, "06.01", true, true), 1);
    EXPECT_TRUE(prompt.messages.empty());
    // Downward from row 2 nothing follows, and the search does not wrap back to row 1, so it fails
    // with a warning.
    EXPECT_EQ(j.FindNext(2, "оплата", true, false), -1);
    EXPECT_EQ(prompt.messages.back().text, "Строка \"оплата\" не найдена");
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Exclamation);
}

TEST_F(DocJournalTest, WithoutAJournalOrItsDescriptionTheTableTakesNothing) {
    CDocJournal none(*doc, app, prompt);
    // With no journal at all, Load fails silently.
    EXPECT_FALSE(none.Load());
    EXPECT_FALSE(none.HasJournal());
    EXPECT_FALSE(none.CanAdd());
    EXPECT_TRUE(prompt.messages.empty());

    AddJournal("Счета");
    ASSERT_EQ(std::remove(temp.file("Счета.1.txt").c_str()), 0);
    CDocJournal lost(*doc, app, prompt);
    // A journal whose description file is gone keeps its name but has no format, cannot add, and
    // reports the one file it could not open.
    EXPECT_FALSE(lost.Load());
    EXPECT_TRUE(lost.HasJournal());
    EXPECT_EQ(lost.Name(), "Счета");
    EXPECT_FALSE(lost.CanAdd());
    EXPECT_EQ(lost.Format(), "");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Нет возможности открыть файл \"" + temp.file("Счета.1.txt") + "\"");
}

} // namespace
