#include "editor/elements.h"

#include <gtest/gtest.h>

namespace {

std::string Whole(const ElementHtml& h) {
    return h.start + h.end;
}

std::vector<ElementValues> SampleValues() {
    std::vector<ElementValues> v;
    v.push_back(PageValues{false, "1"});
    v.push_back(PageValues{true, "12"});
    v.push_back(BlockValues{"Шапка", "1.0", "2.5", "18.0", "3.0", {true, false, true, false}, ""});
    v.push_back(BlockValues{"", "0.0", "0.0", "1.0", "4.0", {true, true, true, true}, "1.0,2.0"});
    v.push_back(TextValues{"1.0", "2.0", "5.5", TextAlign::Center, TextSize::Large,
                           "Первая строка\r\nвторая строка"});
    v.push_back(TextValues{"0.0", "0.0", "1.0", TextAlign::Right, TextSize::IndentAll, "x"});
    v.push_back(
        FieldValues{"1.0", "1.0", "3.0", TextAlign::Right, "Sum", false, true, FieldBorder::Box});
    v.push_back(FieldValues{"1.0", "1.0", "3.0", TextAlign::Left, "Name", true, false,
                            FieldBorder::Underline});
    v.push_back(
        FieldValues{"1.0", "1.0", "3.0", TextAlign::Center, "N", true, true, FieldBorder::None});
    v.push_back(CellRowTextValues{"2.0", "3.0", "ИНН 77"});
    v.push_back(CellRowFieldsValues{"2.0", "3.0", "Inn", "12", true});
    v.push_back(CellRowFieldsValues{"2.0", "3.0", "Kpp", "3", false});
    v.push_back(TableValues{"Итоги", "0.5", "10.0", "17.0"});
    TableCellTextValues cell;
    cell.cell = {true,  "2.0", true,
                 "0.5", true,  "2",
                 false, "",    {true, false, true, true},
                 true,  false, TextAlign::Center};
    cell.valignTop = true;
    cell.size = TextSize::Small;
    cell.text = "Наименование товара\r\nи услуги";
    v.push_back(cell);
    TableCellTextValues empty;
    empty.cell.lastCell = true;
    v.push_back(empty);
    TableCellFieldValues field;
    field.cell = {false, "1.0", true,
                  "1.0", false, "",
                  true,  "3",   {false, true, false, true},
                  false, true,  TextAlign::Right};
    field.valignBottom = true;
    field.id = "Total";
    field.saved = false;
    field.bold = true;
    v.push_back(field);
    return v;
}

} // namespace

TEST(Elements, EveryKindReadsBackTheValuesItWasMadeFrom) {
    for (const ElementValues& values : SampleValues()) {
        ElementKind kind = KindOf(values);
        std::string html = Whole(GenerateElement(values));
        SCOPED_TRACE(html);
        ASSERT_EQ(RecogniseElement(html), kind);
        auto back = ReadElementValues(html);
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == values);

        CElementTree tree = CElementTree::Scan("<BODY>\r\n" + html + "\r\n</BODY>");
        ASSERT_EQ(tree.items().size(), 1u);
        EXPECT_EQ(tree.item(0).kind, kind);
        EXPECT_EQ(tree.item(0).start, 8u);
        if (IsContainer(kind))
            EXPECT_EQ(tree.item(0).wholeEnd(), 8 + html.size() - 2);
        else
            EXPECT_EQ(tree.item(0).end, 8 + html.size() - 2);
    }
}

TEST(Elements, GeneratedHtml) {
    ElementHtml page = GenerateElement(PageValues{false, "1"});
    EXPECT_EQ(page.start,
              "<!--Начало страницы: 1-->\r\n<DIV class=page1P><!--/Начало страницы-->\r\n");
    EXPECT_EQ(page.end, "<!--Конец страницы: 1-->\r\n"
                        "<DIV style=\"position:absolute; left:0.0cm; top:26.0cm;\">\r\n"
                        "<TABLE width=100% style=\"border:none;\">\r\n"
                        "  <TR>\r\n"
                        "    <TD width=100% style=\"height:0.2cm; border:none; "
                        "background-color:white;\"></TD></TR></TABLE></DIV>\r\n"
                        "</DIV><!--/Конец страницы-->\r\n");
    EXPECT_NE(GenerateElement(PageValues{false, "10"}).start.find("class=page2P>"),
              std::string::npos);
    EXPECT_NE(GenerateElement(PageValues{true, "2"}).end.find("top:18.3cm;"), std::string::npos);

    BlockValues block{"B", "1.0", "2.0", "3.0", "4.0", {true, false, false, true}, "1.0,2.0"};
    EXPECT_EQ(GenerateElement(block).start,
              "<!--Начало блока: B--><!--Вертикальные линии: 1.0,2.0-->\r\n"
              "<DIV style=\"position:absolute; left:1.0cm; top:2.0cm; width:3.0cm; height: "
              "4.0cm; border-left:black 0.75pt solid; border-top:none; border-right:none; "
              "border-bottom:black 0.75pt solid;\">\r\n"
              "<DIV style=\"position:absolute; left:1.0cm; top:-0.375pt; width:0.1cm; "
              "height:4.0cm; border-left:black 0.75pt solid; border-top:none; "
              "border-right:none; border-bottom:none;\"></DIV>\r\n"
              "<DIV style=\"position:absolute; left:2.0cm; top:-0.375pt; width:0.1cm; "
              "height:4.0cm; border-left:black 0.75pt solid; border-top:none; "
              "border-right:none; border-bottom:none;\"></DIV><!--/Начало блока-->\r\n\r\n");

    EXPECT_EQ(GenerateElement(
                  TextValues{"1.0", "2.0", "3.0", TextAlign::Left, TextSize::Normal, "a\r\nb"})
                  .start,
              "<!--Текст: a b-->\r\n"
              "<DIV style=\"position:absolute; left:1.0cm; top:2.0cm; width:3.0cm;\">\r\n"
              "  <P class=p align=left>a\r\n    b</P></DIV><!--/Текст-->\r\n");

    EXPECT_EQ(GenerateElement(FieldValues{"1.0", "2.0", "3.0", TextAlign::Right, "S", false, true,
                                          FieldBorder::Underline})
                  .start,
              "<!--Поле: S-->\r\n"
              "<DIV style=\"position:absolute; left:1.0cm; top:2.0cm; width:3.0cm;\">\r\n"
              "<TABLE cellspacing=0 cellpadding=2\r\n"
              "style=\"border-left:none; border-top:none; border-right:none; "
              "border-bottom:none;\">\r\n"
              "  <TR>\r\n"
              "    <TD style=\"border-left:none; border-top:none; border-right:none; "
              "border-bottom:black 0.75pt solid;\">\r\n"
              "      <INPUT class=idbr id=S value=\"S\"></TD></TR></TABLE></DIV><!--/Поле-->\r\n");
    EXPECT_EQ(GenerateElement(FieldValues{"0", "0", "1", TextAlign::Center, "F", true, false,
                                          FieldBorder::None})
                  .start,
              "<!--Поле: F-->\r\n"
              "<DIV style=\"position:absolute; left:0cm; top:0cm; width:1cm;\">\r\n"
              "        <INPUT class=ic id=F value=\"F\"></DIV><!--/Поле-->\r\n");

    const char* cellTd = "    <TD style=\"width:0.4cm; border-left:black 0.75pt solid; "
                         "border-top:black 0.75pt solid; border-right:none; "
                         "border-bottom:none;\">\r\n";
    const char* rowHead = "<TABLE cellspacing=0 cellpadding=2\r\n"
                          "style=\"border-left:none; border-top:none; border-right:black 0.75pt "
                          "solid; border-bottom:black 0.75pt solid;\">\r\n"
                          "  <TR>\r\n";
    EXPECT_EQ(GenerateElement(CellRowTextValues{"1.0", "2.0", "Я b"}).start,
              std::string("<!--Строка ячеек - текст: Я b-->\r\n"
                          "<DIV style=\"position:absolute; left:1.0cm; top:2.0cm; "
                          "width:1.2cm;\">\r\n") +
                  rowHead + cellTd + "      <P class=p align=center>Я</P></TD>\r\n" + cellTd +
                  "      <P class=p align=center>&nbsp;</P></TD>\r\n" + cellTd +
                  "      <P class=p align=center>b</P></TD>"
                  "</TR></TABLE></DIV><!--/Строка ячеек - текст-->\r\n");
    EXPECT_EQ(GenerateElement(CellRowFieldsValues{"1.0", "2.0", "K", "2", false}).start,
              std::string("<!--Строка ячеек - поля: K--><!--Количество: 2--><!--Сохранить: "
                          "0-->\r\n<DIV style=\"position:absolute; left:1.0cm; top:2.0cm; "
                          "width:0.8cm;\">\r\n") +
                  rowHead + cellTd + "      <INPUT class=idc id=K0></TD>\r\n" + cellTd +
                  "      <INPUT class=idc id=K1></TD>"
                  "</TR></TABLE></DIV><!--/Строка ячеек - поля-->\r\n");

    TableCellFieldValues cell;
    cell.cell.firstCell = true;
    cell.cell.mergeWidth = true;
    cell.cell.colspan = "2";
    cell.cell.hasHeight = true;
    cell.cell.height = "0.5";
    cell.cell.borders = {true, true, true, true};
    cell.valignBottom = true;
    cell.id = "A";
    cell.saved = true;
    EXPECT_EQ(GenerateElement(cell).start,
              "<!--Ячейка таблицы - поле: A-->\r\n<TR>\r\n<TD colspan=2 valign=bottom\r\n"
              "style=\"height:0.5cm; border-left:black 0.75pt solid; border-top:black 0.75pt "
              "solid; border-right:black 0.75pt solid; border-bottom:black 0.75pt solid;\">\r\n"
              "  <INPUT class=il id=A value=\"A\"></TD><!--/Ячейка таблицы - поле-->\r\n");
    TableCellTextValues textCell;
    textCell.cell.lastCell = true;
    EXPECT_EQ(GenerateElement(textCell).start,
              "<!--Ячейка таблицы - текст: -->\r\n<TD\r\n"
              "style=\"border-left:none; border-top:none; border-right:none; "
              "border-bottom:none;\">\r\n"
              "  <P class=p align=left>&nbsp;</P></TD></TR><!--/Ячейка таблицы - текст-->\r\n");
}

TEST(Elements, TitlesClassesAndWidths) {
    EXPECT_EQ(AbbreviatedTitle("  Двадцать  символов\r\nтекста "), "Двадцать символ...");
    EXPECT_EQ(AbbreviatedTitle("ровно 15 знаков"), "ровно 15 знаков");
    EXPECT_EQ(CellRowWidth(1), "0.4");
    EXPECT_EQ(CellRowWidth(2), "0.8");
    EXPECT_EQ(CellRowWidth(3), "1.2");
    EXPECT_EQ(CellRowWidth(10), "4.0");
    EXPECT_EQ(InputClass(false, true, TextAlign::Right), "idbr");
    EXPECT_EQ(InputClass(true, false, TextAlign::Left), "il");
    EXPECT_EQ(InputClass(true, true, TextAlign::Center), "ibc");
}

TEST(Elements, RecognitionNeedsBothEnds) {
    std::string text = GenerateElement(TextValues{}).start;
    EXPECT_EQ(RecogniseElement("  \r\n" + text + "\r\n  "), ElementKind::Text);
    EXPECT_EQ(RecogniseElement("<!--Текст:x--><!--/Текст-->"), ElementKind::Text);
    EXPECT_FALSE(RecogniseElement(text.substr(0, text.size() - 6)));
    EXPECT_FALSE(RecogniseElement("x" + text));
    EXPECT_FALSE(RecogniseElement(""));
    // A page's start part alone is no element: the element ends with its end part.
    EXPECT_FALSE(RecogniseElement(GenerateElement(PageValues{false, "1"}).start));
}

TEST(Elements, CellsOfARowEndWithTheCellThatClosesIt) {
    TableCellTextValues opens, closes, loose;
    opens.cell.firstCell = true;
    closes.cell.lastCell = true;
    ElementHtml table = GenerateElement(TableValues{});
    std::string page = table.start + GenerateElement(opens).start + GenerateElement(closes).start +
                       GenerateElement(loose).start + table.end;
    CElementTree tree = CElementTree::Scan(page);
    ASSERT_EQ(tree.items().size(), 4u);
    EXPECT_EQ(tree.item(0).children, (std::vector<int>{1, 3}));
    EXPECT_EQ(tree.item(1).children, (std::vector<int>{2}));
}

TEST(Elements, ModifyingAContainerKeepsItsContent) {
    ElementHtml block = GenerateElement(BlockValues{"B", "1.0", "1.0", "5.0", "5.0", {}, "1.0"});
    std::string inner = GenerateElement(TextValues{}).start;
    std::string whole = block.start + inner + block.end;
    ASSERT_EQ(RecogniseElement(whole), ElementKind::Block);
    BlockValues changed{"C", "2.0", "1.0", "5.0", "6.0", {true, true, true, true}, ""};
    std::string out = ReplaceElementValues(whole, changed);
    ElementHtml expected = GenerateElement(changed);
    EXPECT_EQ(out, expected.start + inner + expected.end);
    EXPECT_TRUE(std::get<BlockValues>(*ReadElementValues(out)) == changed);

    CScriptedPrompt prompt;
    EXPECT_FALSE(ElementToModify("<P>plain</P>", prompt));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, kMsgNoElementToModify);
    EXPECT_TRUE(ElementToModify(whole, prompt));
    EXPECT_EQ(prompt.messages.size(), 1u);

    // A leaf keeps the blanks around it.
    std::string text = "\r\n" + GenerateElement(TextValues{}).start;
    TextValues t;
    t.text = "new";
    EXPECT_EQ(ReplaceElementValues(text, t), "\r\n" + GenerateElement(t).start);
}

namespace {

// Builds a page through the insertion commands, as a user would.
struct CPageBuilder {
    std::string page = "<BODY>\r\n</BODY>";
    size_t caret = 8;
    int current = -1;

    int Insert(const ElementValues& v, int after) {
        CElementTree tree = CElementTree::Scan(page);
        InsertNewElement(page, tree, after, v, caret);
        CElementTree again = CElementTree::Scan(page);
        return again.ItemAt(caret - 1);
    }
};

} // namespace

TEST(Elements, PageBuiltFromElementsScansIntoItsTree) {
    CPageBuilder b;
    int page1 = b.Insert(PageValues{false, "1"}, -1);
    int block = b.Insert(BlockValues{"Шапка", "1", "1", "10", "3", {}, ""}, page1);
    int text =
        b.Insert(TextValues{"0", "0", "5", TextAlign::Left, TextSize::Normal, "Заголовок"}, block);
    b.Insert(FieldValues{"0", "1", "5", TextAlign::Left, "Name", true, false, FieldBorder::Box},
             text);
    int table = b.Insert(TableValues{"Итоги", "1", "5", "10"}, block);
    TableCellTextValues first;
    first.cell.firstCell = true;
    first.text = "Сумма";
    TableCellFieldValues second;
    second.cell.lastCell = true;
    second.id = "Sum";
    int c1 = b.Insert(first, table);
    b.Insert(second, c1);
    b.Insert(PageValues{true, "2"}, page1);

    CElementTree tree = CElementTree::Scan(b.page);
    ASSERT_EQ(tree.roots().size(), 2u);
    const ElementItem& p1 = tree.item(tree.roots()[0]);
    const ElementItem& p2 = tree.item(tree.roots()[1]);
    EXPECT_EQ(p1.title, "1");
    EXPECT_EQ(p2.title, "2");
    EXPECT_TRUE(p2.children.empty());
    ASSERT_EQ(p1.children.size(), 2u);
    const ElementItem& blk = tree.item(p1.children[0]);
    const ElementItem& tbl = tree.item(p1.children[1]);
    EXPECT_EQ(blk.kind, ElementKind::Block);
    EXPECT_EQ(blk.title, "Шапка");
    ASSERT_EQ(blk.children.size(), 2u);
    EXPECT_EQ(tree.item(blk.children[0]).title, "Заголовок");
    EXPECT_EQ(tree.item(blk.children[1]).title, "Name");
    EXPECT_EQ(tbl.kind, ElementKind::Table);
    ASSERT_EQ(tbl.children.size(), 1u);
    const ElementItem& row = tree.item(tbl.children[0]);
    EXPECT_TRUE(row.startsRow);
    EXPECT_EQ(row.title, "Сумма");
    ASSERT_EQ(row.children.size(), 1u);
    EXPECT_EQ(tree.item(row.children[0]).kind, ElementKind::TableCellField);
    EXPECT_FALSE(tree.item(row.children[0]).startsRow);

    // Positions: each item's text is its element, containers end with their end part.
    std::string_view page = b.page;
    EXPECT_TRUE(page.substr(blk.start).starts_with("<!--Начало блока: Шапка-->"));
    EXPECT_EQ(page.substr(blk.endPartStart, blk.endPartEnd - blk.endPartStart),
              "<!--Конец блока: Шапка-->\r\n</DIV><!--/Конец блока-->");
    EXPECT_EQ(RecogniseElement(page.substr(p1.start, p1.wholeEnd() - p1.start)), ElementKind::Page);
    EXPECT_LT(blk.wholeEnd(), tbl.start);
    EXPECT_LT(tbl.wholeEnd(), p1.endPartStart);
    EXPECT_EQ(tree.ItemAt(tree.item(blk.children[1]).start + 3), blk.children[1]);
    EXPECT_EQ(tree.ItemAt(blk.endPartStart), p1.children[0]);
    EXPECT_EQ(tree.ItemAt(0), -1);
}

TEST(Elements, ScanSkipsUnclosedElementsAndStrayEndParts) {
    std::string text = GenerateElement(TextValues{}).start;
    std::string page = "<!--Конец блока: x-->\r\n</DIV><!--/Конец блока-->\r\n"
                       "<!--Поле: broken-->\r\n" +
                       text + "<!--just a comment-->";
    CElementTree tree = CElementTree::Scan(page);
    // The unclosed field reaches no "/Поле-->" and is skipped; the stray end
    // part closes nothing.
    ASSERT_EQ(tree.items().size(), 1u);
    EXPECT_EQ(tree.item(0).kind, ElementKind::Text);
    EXPECT_EQ(tree.item(0).title, "");
}

namespace {

// `text` without the first occurrence of `part`.
std::string Without(std::string text, std::string_view part) {
    const size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos)
        text.erase(at, part.size());
    return text;
}

// Two pages, the first with a block holding a text, the second with a text.
struct CTwoPages {
    ElementHtml page1 = GenerateElement(PageValues{false, "1"});
    ElementHtml page2 = GenerateElement(PageValues{false, "2"});
    ElementHtml block = GenerateElement(BlockValues{"Шапка", "1.0", "1.0", "5.0", "5.0", {}, ""});
    std::string text1 = GenerateElement(TextValues{"0", "0", "5", {}, {}, "Первая"}).start;
    std::string text2 = GenerateElement(TextValues{"0", "0", "5", {}, {}, "Вторая"}).start;
    std::string first = page1.start + block.start + text1 + block.end + page1.end;
    std::string second = page2.start + text2 + page2.end;
};

} // namespace

// A modify rewrites an element's start and end parts and keeps what lies
// between; with a part missing or out of place it cannot know what that is,
// so it refuses instead of dropping the content.
TEST(Elements, ModifyRefusesAnElementWhosePartsAreNotInPlace) {
    CTwoPages p;
    const std::string startClosing = "<!--/Начало страницы-->";
    const struct {
        const char* what;
        std::string text;
    } broken[] = {
        {"page without its start's end, up to the second page's",
         Without(p.first, startClosing) + p.second},
        {"page without its start's end", Without(p.first, startClosing)},
        {"block without its start's end",
         Without(p.block.start, "<!--/Начало блока-->") + p.text1 + p.block.end},
        {"block whose end part holds an element",
         p.block.start + p.block.end + p.text1 + "<!--/Конец блока-->"},
        {"text without its end, up to the next text's",
         Without(p.text1, "<!--/Текст-->") + p.text2},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        CScriptedPrompt prompt;
        EXPECT_FALSE(ElementToModify(b.text, prompt));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, kMsgNoElementToModify);
    }
    // Well-formed, the same elements are modified with their content kept.
    CScriptedPrompt prompt;
    ASSERT_TRUE(ElementToModify(p.first, prompt));
    const std::string out = ReplaceElementValues(p.first, PageValues{true, "1"});
    EXPECT_NE(out.find(p.block.start + p.text1 + p.block.end), std::string::npos);
    EXPECT_TRUE(prompt.messages.empty());
    // Should a broken container reach the rewrite anyway, nothing is lost.
    const std::string text = Without(p.first, startClosing) + p.second;
    EXPECT_EQ(ReplaceElementValues(text, PageValues{false, "1"}), text);
}

// An element missing its closing comment is no element: the scan does not
// let it take a later element's closing and swallow what lies between.
TEST(Elements, ScanStopsAnUnclosedElementAtTheNextElement) {
    CTwoPages p;
    const struct {
        const char* what;
        std::string page;
        std::vector<std::string> titles; // of the items found, in order
    } cases[] = {
        {"first page's start unclosed",
         Without(p.first, "<!--/Начало страницы-->") + p.second,
         {"Шапка", "Первая", "2", "Вторая"}},
        {"text unclosed before the second page",
         Without(p.first, "<!--/Текст-->") + p.second,
         {"1", "Шапка", "2", "Вторая"}},
        {"well-formed", p.first + p.second, {"1", "Шапка", "Первая", "2", "Вторая"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CElementTree tree = CElementTree::Scan(c.page);
        std::vector<std::string> titles;
        for (const ElementItem& item : tree.items())
            titles.push_back(item.title);
        EXPECT_EQ(titles, c.titles);
        // The second page holds only its own text.
        const ElementItem& last = tree.items().back();
        ASSERT_GE(last.parent, 0);
        EXPECT_EQ(tree.item(last.parent).title, "2");
        EXPECT_EQ(tree.item(last.parent).children.size(), 1u);
    }
}

TEST(Elements, PasteRulesAndRefusals) {
    std::string page = Whole(GenerateElement(PageValues{false, "1"}));
    ElementHtml block = GenerateElement(BlockValues{});
    ElementHtml table = GenerateElement(TableValues{});
    std::string cell = GenerateElement(TableCellTextValues{}).start;
    std::string text = GenerateElement(TextValues{}).start;
    std::string all = block.start + text + block.end + table.start + cell + table.end + page;
    CElementTree tree = CElementTree::Scan(all);
    ASSERT_EQ(tree.items().size(), 5u);
    int iBlock = 0, iText = 1, iTable = 2, iCell = 3, iPage = 4;

    struct Case {
        int current;
        ElementKind kind;
        const char* refusal; // nullptr: allowed
        size_t position;
    } cases[] = {
        {iPage, ElementKind::Page, nullptr, tree.item(iPage).wholeEnd()},
        {iPage, ElementKind::Text, kMsgCannotPasteAfterPage, 0},
        {iPage, ElementKind::Block, kMsgCannotPasteAfterPage, 0},
        {iBlock, ElementKind::Table, nullptr, tree.item(iBlock).wholeEnd()},
        {iBlock, ElementKind::Field, nullptr, tree.item(iBlock).end},
        {iBlock, ElementKind::TableCellField, kMsgCannotPasteAfterBlock, 0},
        {iBlock, ElementKind::Page, kMsgCannotPasteAfterBlock, 0},
        {iTable, ElementKind::Block, nullptr, tree.item(iTable).wholeEnd()},
        {iTable, ElementKind::TableCellText, nullptr, tree.item(iTable).end},
        {iTable, ElementKind::Text, kMsgCannotPasteAfterBlock, 0},
        {iCell, ElementKind::TableCellField, nullptr, tree.item(iCell).end},
        {iCell, ElementKind::Text, kMsgCannotPasteAfterCurrent, 0},
        {iText, ElementKind::CellRowFields, nullptr, tree.item(iText).end},
        {iText, ElementKind::Table, kMsgCannotPasteAfterCurrent, 0},
    };
    for (const Case& c : cases) {
        InsertionPlace place = PastePlace(tree, c.current, c.kind);
        EXPECT_EQ(place.allowed, c.refusal == nullptr) << c.current << " " << int(c.kind);
        if (c.refusal)
            EXPECT_EQ(place.refusal, c.refusal);
        else
            EXPECT_EQ(place.position, c.position);
    }

    CScriptedPrompt prompt;
    size_t caret = 0;
    std::string edited = all;
    EXPECT_FALSE(PasteElement(edited, tree, iPage, text, prompt, caret));
    EXPECT_FALSE(PasteElement(edited, tree, iPage, "<B>not an element</B>", prompt, caret));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, kMsgCannotPasteAfterPage);
    EXPECT_EQ(prompt.messages[1].text, kMsgNotAnElement);
    EXPECT_EQ(prompt.messages[1].icon, MsgIcon::Stop);
    EXPECT_EQ(edited, all);

    ASSERT_TRUE(PasteElement(edited, tree, iText, "\r\n" + text + "  ", prompt, caret));
    size_t at = tree.item(iText).end;
    EXPECT_EQ(edited.substr(at, text.size()), "\r\n" + text.substr(0, text.size() - 2));
    EXPECT_EQ(caret, at + text.size());
    CElementTree after = CElementTree::Scan(edited);
    EXPECT_EQ(after.item(iBlock).children.size(), 2u);
}

TEST(Elements, OfferedKindsAndNewElementPlaces) {
    ElementHtml page = GenerateElement(PageValues{false, "1"});
    ElementHtml block = GenerateElement(BlockValues{});
    std::string text = GenerateElement(TextValues{}).start;
    std::string cell = GenerateElement(TableCellFieldValues{}).start;
    ElementHtml table = GenerateElement(TableValues{});
    std::string all =
        page.start + block.start + text + block.end + table.start + cell + table.end + page.end;
    CElementTree tree = CElementTree::Scan(all);
    ASSERT_EQ(tree.items().size(), 5u);
    int iPage = 0, iBlock = 1, iText = 2, iTable = 3, iCell = 4;

    using K = ElementKind;
    std::vector<K> five = {K::Page, K::Block, K::Table, K::TableCellText, K::TableCellField};
    EXPECT_EQ(OfferedKinds(tree, iPage), five);
    EXPECT_EQ(OfferedKinds(tree, iTable), five);
    EXPECT_EQ(OfferedKinds(tree, iCell), (std::vector<K>{K::TableCellText, K::TableCellField}));
    EXPECT_EQ(OfferedKinds(tree, iBlock).size(), 9u);
    EXPECT_EQ(OfferedKinds(tree, iText).size(), 9u);
    EXPECT_EQ(OfferedKinds(tree, -1).size(), 9u);

    EXPECT_EQ(NewElementPlace(tree, iPage, K::Page), tree.item(iPage).wholeEnd());
    EXPECT_EQ(NewElementPlace(tree, iPage, K::Table), tree.item(iPage).end);
    EXPECT_EQ(NewElementPlace(tree, iBlock, K::Table), tree.item(iBlock).wholeEnd());
    EXPECT_EQ(NewElementPlace(tree, iBlock, K::Text), tree.item(iBlock).end);
    EXPECT_EQ(NewElementPlace(tree, iTable, K::TableCellText), tree.item(iTable).end);
    EXPECT_EQ(NewElementPlace(tree, iText, K::Page), tree.item(iText).end);

    // A container goes in as its start part and end part with a line between.
    EXPECT_EQ(InsertionText(table),
              "\r\n" + table.start + table.end.substr(0, table.end.size() - 2));
}

TEST(Elements, MemoryKeepsTheLastValuesPerKind) {
    CElementMemory memory;
    const auto& first = std::get<BlockValues>(memory.Last(ElementKind::Block));
    EXPECT_EQ(first.left, "0.0");
    EXPECT_EQ(first.top, "0.0");
    EXPECT_EQ(first.width, "1.0");
    EXPECT_EQ(first.comment, "");
    EXPECT_EQ(std::get<FieldValues>(memory.Last(ElementKind::Field)).border, FieldBorder::None);
    memory.Remember(TextValues{"3.0", "4.0", "5.0", TextAlign::Right, TextSize::Small, "t"});
    EXPECT_EQ(std::get<TextValues>(memory.Last(ElementKind::Text)).left, "3.0");
    EXPECT_EQ(std::get<TextValues>(memory.Last(ElementKind::Text)).text, "t");
    EXPECT_EQ(std::get<FieldValues>(memory.Last(ElementKind::Field)).left, "0.0");
}

TEST(Elements, DamagedMarkupIsReadWithinItsText) {
    // Every cut of a page of all kinds scans and reads back without reading
    // past the text (the sanitizer build checks the bounds).
    std::string page;
    for (const ElementValues& v : SampleValues())
        page += Whole(GenerateElement(v));
    for (size_t cut = 0; cut <= page.size(); cut += 7) {
        std::string_view part = std::string_view(page).substr(0, cut);
        CElementTree tree = CElementTree::Scan(part);
        for (const ElementItem& item : tree.items()) {
            ASSERT_LE(item.wholeEnd(), cut);
            ReadElementValues(part.substr(item.start, item.wholeEnd() - item.start));
        }
        ReadElementValues(part);
        ReadElementValues(std::string_view(page).substr(cut));
    }
}
