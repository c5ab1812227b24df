// The HTML each element dialog writes.
#include "editor/element_markup.h"
#include "store/format.h"

using namespace elements_internal;

namespace {

// The one border line any drawn side gets; a side that is not drawn gets "none" instead, in Border
// below.
const char* const kLine = "black 0.75pt solid";

// The digit appended to the paragraph class "p". Normal gives "", so its class stays plain "p";
// Large, for example, gives "p2".
const char* SizeDigit(TextSize s) {
    switch (s) {
    case TextSize::Small:
        return "1";
    case TextSize::Large:
        return "2";
    case TextSize::IndentFollowing:
        return "3";
    case TextSize::IndentAll:
        return "4";
    case TextSize::Normal:
        break;
    }
    return "";
}

// One CSS declaration for one side. For example, Border("top", false) gives "border-top:none;" and
// Border("left", true) gives "border-left:black 0.75pt solid;".
std::string Border(const char* side, bool drawn) {
    return std::string("border-") + side + ":" + (drawn ? kLine : "none") + ";";
}

// "border-left:...; border-top:...; border-right:...; border-bottom:...;"
std::string BorderStyle(const Borders& b) {
    return Border("left", b.left) + " " + Border("top", b.top) + " " + Border("right", b.right) +
           " " + Border("bottom", b.bottom);
}

// The coordinates arrive as text and "cm" is appended to each unchecked, so the caller's strings
// must already be plain numbers.
std::string PositionedDiv(const std::string& left, const std::string& top,
                          const std::string& width) {
    return "<DIV style=\"position:absolute; left:" + left + "cm; top:" + top +
           "cm; width:" + width + "cm;\">" + kCrLf;
}

// Every line break of a paragraph's text is followed by four spaces, so that
// the text lines up in the source.
std::string IndentLines(std::string_view text) {
    // Only '\n' adds the indent and a '\r' is copied as it stands, so "a\r\nb" becomes "a\r\n
    // b".
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += "    ";
    }
    return out;
}

// The row table draws only its right and bottom outer edges. Each kRowCell draws its own left and
// top, so neighbouring cells share one line. The opening <TR> is left for the cells that follow.
const char* const kRowTable = "<TABLE cellspacing=0 cellpadding=2\r\n"
                              "style=\"border-left:none; border-top:none; border-right:black "
                              "0.75pt solid; border-bottom:black 0.75pt solid;\">\r\n"
                              "  <TR>\r\n";
const char* const kRowCell = "    <TD style=\"width:0.4cm; border-left:black 0.75pt solid; "
                             "border-top:black 0.75pt solid; border-right:none; "
                             "border-bottom:none;\">\r\n";

// Page "1" gets class page1 and any other number gets page2, followed by L or P for the
// orientation. For example, number "3" in portrait gives "<DIV class=page2P>". The test compares
// text, so "01" is not treated as the first page.
std::string PageStart(const PageValues& v) {
    return std::string("<!--Начало страницы: ") + v.number + "-->" + kCrLf + "<DIV class=page" +
           (v.number == "1" ? "1" : "2") + (v.landscape ? "L" : "P") + "><!--/Начало страницы-->" +
           kCrLf;
}

// The page DIV stays open between the two parts, so elements inserted after the start part sit
// inside it. The end part adds the footer strip for the orientation before closing.
ElementHtml GeneratePage(const PageValues& v) {
    return {PageStart(v), std::string("<!--Конец страницы: ") + v.number + "-->" + kCrLf +
                              PageFooterStrip(v.landscape) + "</DIV><!--/Конец страницы-->" +
                              kCrLf};
}

// verticalLines is a comma-separated list of left offsets in centimetres. Each offset becomes a
// child DIV as tall as the block that draws only a left border.
ElementHtml GenerateBlock(const BlockValues& v) {
    std::string s = "<!--Начало блока: " + v.comment +
                    "--><!--Вертикальные линии: " + v.verticalLines + "-->" + kCrLf +
                    "<DIV style=\"position:absolute; left:" + v.left + "cm; top:" + v.top +
                    "cm; width:" + v.width + "cm; height: " + v.height + "cm; " +
                    BorderStyle(v.borders) + "\">";
    // Without lines, the closing start comment follows on the same line. With lines, it follows
    // the last line DIV and then a blank line.
    if (v.verticalLines.empty()) {
        s += std::string("<!--/Начало блока-->") + kCrLf;
    } else {
        s += kCrLf;
        // Empty pieces are kept, so "1.5,,3" gives "1.5", "" and "3", and a trailing comma adds an
        // empty last offset.
        std::vector<std::string> xs;
        size_t pos = 0;
        while (true) {
            size_t comma = v.verticalLines.find(',', pos);
            xs.push_back(v.verticalLines.substr(pos, comma == npos ? npos : comma - pos));
            if (comma == npos)
                break;
            pos = comma + 1;
        }
        for (size_t i = 0; i < xs.size(); ++i) {
            s += "<DIV style=\"position:absolute; left:" + xs[i] +
                 "cm; top:-0.375pt; width:0.1cm; height:" + v.height +
                 "cm; border-left:black 0.75pt solid; border-top:none; border-right:none; "
                 "border-bottom:none;\"></DIV>";
            // Every line DIV but the last is followed by a line break; the last one carries the
            // closing start comment.
            s += i + 1 < xs.size() ? kCrLf : "<!--/Начало блока-->\r\n\r\n";
        }
    }
    return {s,
            "<!--Конец блока: " + v.comment + "-->" + kCrLf + "</DIV><!--/Конец блока-->" + kCrLf};
}

// The comment holds only an abbreviated title, while the paragraph holds the whole text with its
// continuation lines indented.
std::string GenerateText(const TextValues& v) {
    return "<!--Текст: " + AbbreviatedTitle(v.text) + "-->" + kCrLf +
           PositionedDiv(v.left, v.top, v.width) + "  <P class=p" + SizeDigit(v.size) +
           " align=" + AlignName(v.align) + ">" + IndentLines(v.text) + "</P></DIV><!--/Текст-->" +
           kCrLf;
}

// Without a border, the INPUT sits indented directly in the DIV. Any other border wraps it in a
// one-cell table whose cell draws all four sides, or only the bottom for Underline.
std::string GenerateField(const FieldValues& v) {
    std::string s = "<!--Поле: " + v.id + "-->" + kCrLf + PositionedDiv(v.left, v.top, v.width);
    bool table = v.border != FieldBorder::None;
    if (!table) {
        s += "  ";
    } else {
        Borders cell{true, true, true, true};
        if (v.border == FieldBorder::Underline)
            cell = Borders{false, false, false, true};
        s += std::string("<TABLE cellspacing=0 cellpadding=2") + kCrLf + "style=\"" +
             BorderStyle({}) + "\">" + kCrLf + "  <TR>" + kCrLf + "    <TD style=\"" +
             BorderStyle(cell) + "\">" + kCrLf;
    }
    // The INPUT's initial value is its own id, the same text as its id attribute.
    s += "      <INPUT class=" + InputClass(v.saved, v.bold, v.align) + " id=" + v.id +
         " value=\"" + v.id + "\">";
    if (table)
        s += "</TD></TR></TABLE>";
    return s + "</DIV><!--/Поле-->" + kCrLf;
}

// There is one cell per code point rather than per byte, so a two-byte UTF-8 letter still fills
// one cell, and the width comes from that count. A space becomes &nbsp; so its cell is not empty.
std::string GenerateCellRowText(const CellRowTextValues& v) {
    std::vector<std::string> chars = CodePoints(v.text);
    std::string s = "<!--Строка ячеек - текст: " + v.text + "-->" + kCrLf +
                    PositionedDiv(v.left, v.top, CellRowWidth(chars.size())) + kRowTable;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0)
            s += kCrLf;
        s += std::string(kRowCell) + "      <P class=p align=center>" +
             (chars[i] == " " ? "&nbsp;" : chars[i]) + "</P></TD>";
    }
    return s + "</TR></TABLE></DIV><!--/Строка ячеек - текст-->" + kCrLf;
}

std::string GenerateCellRowFields(const CellRowFieldsValues& v) {
    // The count is text. A negative result becomes 0, which gives a row table with no cells, while
    // the comment still records the text as written.
    int n = IntOfText(v.count);
    if (n < 0)
        n = 0;
    std::string s = "<!--Строка ячеек - поля: " + v.id + "--><!--Количество: " + v.count +
                    "--><!--Сохранить: " + (v.saved ? "1" : "0") + "-->" + kCrLf +
                    PositionedDiv(v.left, v.top, CellRowWidth(static_cast<size_t>(n))) + kRowTable;
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            s += kCrLf;
        // The ids are the base id followed by the index, so id "n" with count 3 gives n0, n1 and
        // n2. The class is "ic" when the fields are saved and "idc" otherwise.
        s += std::string(kRowCell) + "      <INPUT class=i" + (v.saved ? "" : "d") +
             "c id=" + v.id + std::to_string(k) + "></TD>";
    }
    return s + "</TR></TABLE></DIV><!--/Строка ячеек - поля-->" + kCrLf;
}

// The TABLE is left open between start and end, so the cells inserted there supply its rows.
ElementHtml GenerateTable(const TableValues& v) {
    return {"<!--Начало таблицы: " + v.comment + "-->" + kCrLf +
                PositionedDiv(v.left, v.top, v.width) + "<TABLE cellspacing=0 cellpadding=2" +
                kCrLf + "style=\"" + BorderStyle({}) + "\"><!--/Начало таблицы-->" + kCrLf,
            "<!--Конец таблицы: " + v.comment + "-->" + kCrLf +
                "</TABLE></DIV><!--/Конец таблицы-->" + kCrLf};
}

// The cell up to its content: opening comment, row start, TD tag.
std::string CellOpening(ElementKind kind, const std::string& title, const CellLayout& c,
                        const char* valign) {
    std::string s = MarkersOf(kind).opening + title + "-->" + kCrLf;
    // A TR opens only at a row's first cell and CellClosing closes it only after the last, so the
    // cells of a row must come in order between those two flags.
    if (c.firstCell)
        s += std::string("<TR>") + kCrLf;
    s += "<TD";
    // colspan and rowspan are written only when their merge flags are set; otherwise the texts are
    // ignored.
    if (c.mergeWidth)
        s += " colspan=" + c.colspan;
    if (c.mergeHeight)
        s += " rowspan=" + c.rowspan;
    if (valign)
        s += std::string(" valign=") + valign;
    s += std::string(kCrLf) + "style=\"";
    if (c.hasWidth)
        s += "width:" + c.width + "cm; ";
    if (c.hasHeight)
        s += "height:" + c.height + "cm; ";
    return s + BorderStyle(c.borders) + "\">" + kCrLf;
}

std::string CellClosing(ElementKind kind, const CellLayout& c) {
    return std::string(c.lastCell ? "</TR>" : "") + MarkersOf(kind).closing + kCrLf;
}

// Empty text becomes &nbsp; so the cell keeps content. valign=top is written only when it is asked
// for.
std::string GenerateCellText(const TableCellTextValues& v) {
    return CellOpening(ElementKind::TableCellText, AbbreviatedTitle(v.text), v.cell,
                       v.valignTop ? "top" : nullptr) +
           "  <P class=p" + SizeDigit(v.size) + " align=" + AlignName(v.cell.align) + ">" +
           (v.text.empty() ? std::string("&nbsp;") : IndentLines(v.text)) + "</P></TD>" +
           CellClosing(ElementKind::TableCellText, v.cell);
}

// valign=bottom is written only when it is asked for; otherwise the attribute is left out.
std::string GenerateCellField(const TableCellFieldValues& v) {
    return CellOpening(ElementKind::TableCellField, v.id, v.cell,
                       v.valignBottom ? "bottom" : nullptr) +
           "  <INPUT class=" + InputClass(v.saved, v.bold, v.cell.align) + " id=" + v.id +
           " value=\"" + v.id + "\"></TD>" + CellClosing(ElementKind::TableCellField, v.cell);
}

} // namespace

// A white strip 0.2cm high across the full width, at 26.0cm down in portrait or 18.3cm in
// landscape.
std::string PageFooterStrip(bool landscape) {
    return std::string("<DIV style=\"position:absolute; left:0.0cm; top:") +
           (landscape ? "18.3" : "26.0") + "cm;\">" + kCrLf +
           "<TABLE width=100% style=\"border:none;\">" + kCrLf + "  <TR>" + kCrLf +
           "    <TD width=100% style=\"height:0.2cm; border:none; "
           "background-color:white;\"></TD></TR></TABLE></DIV>" +
           kCrLf;
}

// Only Page, Block and Table return an end part; every other kind has an empty end. The last
// return covers a value outside the listed kinds.
ElementHtml GenerateElement(const ElementValues& values) {
    switch (KindOf(values)) {
    case ElementKind::Page:
        return GeneratePage(std::get<PageValues>(values));
    case ElementKind::Block:
        return GenerateBlock(std::get<BlockValues>(values));
    case ElementKind::Text:
        return {GenerateText(std::get<TextValues>(values)), {}};
    case ElementKind::Field:
        return {GenerateField(std::get<FieldValues>(values)), {}};
    case ElementKind::CellRowText:
        return {GenerateCellRowText(std::get<CellRowTextValues>(values)), {}};
    case ElementKind::CellRowFields:
        return {GenerateCellRowFields(std::get<CellRowFieldsValues>(values)), {}};
    case ElementKind::Table:
        return GenerateTable(std::get<TableValues>(values));
    case ElementKind::TableCellText:
        return {GenerateCellText(std::get<TableCellTextValues>(values)), {}};
    case ElementKind::TableCellField:
        return {GenerateCellField(std::get<TableCellFieldValues>(values)), {}};
    }
    return {};
}
