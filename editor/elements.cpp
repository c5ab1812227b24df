#include "editor/elements.h"

#include "store/codepage.h"
#include "store/format.h"

#include <algorithm>

const char* const kMsgCannotPasteAfterBlock =
    "Элемент, находящийся в буфере обмена, не может быть вставлен после блока";
const char* const kMsgCannotPasteAfterPage =
    "Элемент, находящийся в буфере обмена, не может быть вставлен после страницы";
const char* const kMsgCannotPasteAfterCurrent =
    "Элемент, находящийся в буфере обмена, не может быть вставлен после текущего элемента";
const char* const kMsgNotAnElement = "Текст, находящийся в буфере обмена, не является элементом";
const char* const kMsgNoElementToModify = "Не определён элемент для изменения";

namespace {

const ElementMarkers kMarkers[kElementKindCount] = {
    {"&Страница", "Страница", "<!--Начало страницы: ", "<!--/Конец страницы-->",
     "<!--/Начало страницы-->", "<!--Конец страницы: "},
    {"&Блок", "Блок", "<!--Начало блока: ", "<!--/Конец блока-->", "<!--/Начало блока-->",
     "<!--Конец блока: "},
    {"&Текст", "Текст", "<!--Текст: ", "<!--/Текст-->", nullptr, nullptr},
    {"&Поле", "Поле", "<!--Поле: ", "<!--/Поле-->", nullptr, nullptr},
    {"Строка ячеек - т&екст", "Строка ячеек - текст",
     "<!--Строка ячеек - текст: ", "<!--/Строка ячеек - текст-->", nullptr, nullptr},
    {"Строка ячеек - п&оля", "Строка ячеек - поля",
     "<!--Строка ячеек - поля: ", "<!--/Строка ячеек - поля-->", nullptr, nullptr},
    {"Табл&ица", "Таблица", "<!--Начало таблицы: ", "<!--/Конец таблицы-->",
     "<!--/Начало таблицы-->", "<!--Конец таблицы: "},
    {"Ячейка таблицы - те&кст", "Ячейка таблицы - текст",
     "<!--Ячейка таблицы - текст: ", "<!--/Ячейка таблицы - текст-->", nullptr, nullptr},
    {"Ячейка таблицы - по&ле", "Ячейка таблицы - поле",
     "<!--Ячейка таблицы - поле: ", "<!--/Ячейка таблицы - поле-->", nullptr, nullptr},
};

const char* const kCrLf = "\r\n";
const char* const kLine = "black 0.75pt solid";
constexpr size_t npos = std::string::npos;

std::string_view WithoutTrailingSpace(const char* marker) {
    std::string_view m = marker;
    return m.substr(0, m.size() - 1);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

const char* AlignName(TextAlign a) {
    switch (a) {
    case TextAlign::Center:
        return "center";
    case TextAlign::Right:
        return "right";
    case TextAlign::Left:
        break;
    }
    return "left";
}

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

std::string Border(const char* side, bool drawn) {
    return std::string("border-") + side + ":" + (drawn ? kLine : "none") + ";";
}

// "border-left:...; border-top:...; border-right:...; border-bottom:...;"
std::string BorderStyle(const Borders& b) {
    return Border("left", b.left) + " " + Border("top", b.top) + " " + Border("right", b.right) +
           " " + Border("bottom", b.bottom);
}

std::string PositionedDiv(const std::string& left, const std::string& top,
                          const std::string& width) {
    return "<DIV style=\"position:absolute; left:" + left + "cm; top:" + top +
           "cm; width:" + width + "cm;\">" + kCrLf;
}

// Every line break of a paragraph's text is followed by four spaces, so that
// the text lines up in the source.
std::string IndentLines(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += "    ";
    }
    return out;
}

std::string UnindentLines(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\n' && text.compare(i + 1, 4, "    ") == 0)
            i += 4;
    }
    return out;
}

std::vector<std::string> CodePoints(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t from = pos;
        NextCodePoint(text, pos);
        out.emplace_back(text.substr(from, pos - from));
    }
    return out;
}

const char* const kRowTable = "<TABLE cellspacing=0 cellpadding=2\r\n"
                              "style=\"border-left:none; border-top:none; border-right:black "
                              "0.75pt solid; border-bottom:black 0.75pt solid;\">\r\n"
                              "  <TR>\r\n";
const char* const kRowCell = "    <TD style=\"width:0.4cm; border-left:black 0.75pt solid; "
                             "border-top:black 0.75pt solid; border-right:none; "
                             "border-bottom:none;\">\r\n";

std::string PageStart(const PageValues& v) {
    return std::string("<!--Начало страницы: ") + v.number + "-->" + kCrLf + "<DIV class=page" +
           (v.number == "1" ? "1" : "2") + (v.landscape ? "L" : "P") + "><!--/Начало страницы-->" +
           kCrLf;
}

ElementHtml GeneratePage(const PageValues& v) {
    return {PageStart(v), std::string("<!--Конец страницы: ") + v.number + "-->" + kCrLf +
                              PageFooterStrip(v.landscape) + "</DIV><!--/Конец страницы-->" +
                              kCrLf};
}

ElementHtml GenerateBlock(const BlockValues& v) {
    std::string s = "<!--Начало блока: " + v.comment +
                    "--><!--Вертикальные линии: " + v.verticalLines + "-->" + kCrLf +
                    "<DIV style=\"position:absolute; left:" + v.left + "cm; top:" + v.top +
                    "cm; width:" + v.width + "cm; height: " + v.height + "cm; " +
                    BorderStyle(v.borders) + "\">";
    if (v.verticalLines.empty()) {
        s += std::string("<!--/Начало блока-->") + kCrLf;
    } else {
        s += kCrLf;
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
            s += i + 1 < xs.size() ? kCrLf : "<!--/Начало блока-->\r\n\r\n";
        }
    }
    return {s,
            "<!--Конец блока: " + v.comment + "-->" + kCrLf + "</DIV><!--/Конец блока-->" + kCrLf};
}

std::string GenerateText(const TextValues& v) {
    return "<!--Текст: " + AbbreviatedTitle(v.text) + "-->" + kCrLf +
           PositionedDiv(v.left, v.top, v.width) + "  <P class=p" + SizeDigit(v.size) +
           " align=" + AlignName(v.align) + ">" + IndentLines(v.text) + "</P></DIV><!--/Текст-->" +
           kCrLf;
}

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
    s += "      <INPUT class=" + InputClass(v.saved, v.bold, v.align) + " id=" + v.id +
         " value=\"" + v.id + "\">";
    if (table)
        s += "</TD></TR></TABLE>";
    return s + "</DIV><!--/Поле-->" + kCrLf;
}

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
    int n = IntOfText(v.count);
    if (n < 0)
        n = 0;
    std::string s = "<!--Строка ячеек - поля: " + v.id + "--><!--Количество: " + v.count +
                    "--><!--Сохранить: " + (v.saved ? "1" : "0") + "-->" + kCrLf +
                    PositionedDiv(v.left, v.top, CellRowWidth(static_cast<size_t>(n))) + kRowTable;
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            s += kCrLf;
        s += std::string(kRowCell) + "      <INPUT class=i" + (v.saved ? "" : "d") +
             "c id=" + v.id + std::to_string(k) + "></TD>";
    }
    return s + "</TR></TABLE></DIV><!--/Строка ячеек - поля-->" + kCrLf;
}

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
    if (c.firstCell)
        s += std::string("<TR>") + kCrLf;
    s += "<TD";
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

std::string GenerateCellText(const TableCellTextValues& v) {
    return CellOpening(ElementKind::TableCellText, AbbreviatedTitle(v.text), v.cell,
                       v.valignTop ? "top" : nullptr) +
           "  <P class=p" + SizeDigit(v.size) + " align=" + AlignName(v.cell.align) + ">" +
           (v.text.empty() ? std::string("&nbsp;") : IndentLines(v.text)) + "</P></TD>" +
           CellClosing(ElementKind::TableCellText, v.cell);
}

std::string GenerateCellField(const TableCellFieldValues& v) {
    return CellOpening(ElementKind::TableCellField, v.id, v.cell,
                       v.valignBottom ? "bottom" : nullptr) +
           "  <INPUT class=" + InputClass(v.saved, v.bold, v.cell.align) + " id=" + v.id +
           " value=\"" + v.id + "\"></TD>" + CellClosing(ElementKind::TableCellField, v.cell);
}

} // namespace

const ElementMarkers& MarkersOf(ElementKind kind) {
    return kMarkers[static_cast<int>(kind)];
}

bool IsContainer(ElementKind kind) {
    return kind == ElementKind::Page || kind == ElementKind::Block || kind == ElementKind::Table;
}

bool IsTableCell(ElementKind kind) {
    return kind == ElementKind::TableCellText || kind == ElementKind::TableCellField;
}

ElementKind KindOf(const ElementValues& values) {
    return static_cast<ElementKind>(values.index());
}

ElementValues DefaultValues(ElementKind kind) {
    switch (kind) {
    case ElementKind::Page:
        return PageValues{};
    case ElementKind::Block:
        return BlockValues{};
    case ElementKind::Text:
        return TextValues{};
    case ElementKind::Field:
        return FieldValues{};
    case ElementKind::CellRowText:
        return CellRowTextValues{};
    case ElementKind::CellRowFields:
        return CellRowFieldsValues{};
    case ElementKind::Table:
        return TableValues{};
    case ElementKind::TableCellText:
        return TableCellTextValues{};
    case ElementKind::TableCellField:
        return TableCellFieldValues{};
    }
    return PageValues{};
}

CElementMemory::CElementMemory() {
    for (int k = 0; k < kElementKindCount; ++k)
        m_last[static_cast<size_t>(k)] = DefaultValues(static_cast<ElementKind>(k));
}

const ElementValues& CElementMemory::Last(ElementKind kind) const {
    return m_last[static_cast<size_t>(kind)];
}

void CElementMemory::Remember(const ElementValues& values) {
    m_last[values.index()] = values;
}

std::string InputClass(bool saved, bool bold, TextAlign align) {
    std::string c = "i";
    if (!saved)
        c += 'd';
    if (bold)
        c += 'b';
    c += AlignName(align)[0];
    return c;
}

std::string AbbreviatedTitle(std::string_view text) {
    std::string collapsed = CollapseWhiteSpace(text);
    std::vector<std::string> chars = CodePoints(collapsed);
    if (chars.size() <= 15)
        return collapsed;
    std::string out;
    for (size_t i = 0; i < 15; ++i)
        out += chars[i];
    return out + "...";
}

std::string CellRowWidth(size_t cells) {
    size_t tenths = cells * 4;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string PageFooterStrip(bool landscape) {
    return std::string("<DIV style=\"position:absolute; left:0.0cm; top:") +
           (landscape ? "18.3" : "26.0") + "cm;\">" + kCrLf +
           "<TABLE width=100% style=\"border:none;\">" + kCrLf + "  <TR>" + kCrLf +
           "    <TD width=100% style=\"height:0.2cm; border:none; "
           "background-color:white;\"></TD></TR></TABLE></DIV>" +
           kCrLf;
}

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

// ---------------------------------------------------------------- scanning

namespace {

// A marker found in the page: an element's opening, or a container's end part.
struct Marker {
    ElementKind kind;
    bool endPart;
    std::string_view text; // without the trailing space
    std::string_view closing;
};

const std::vector<Marker>& AllMarkers() {
    static const std::vector<Marker> markers = [] {
        std::vector<Marker> m;
        for (int k = 0; k < kElementKindCount; ++k) {
            auto kind = static_cast<ElementKind>(k);
            const ElementMarkers& em = MarkersOf(kind);
            std::string_view closing = IsContainer(kind) ? em.startClosing : em.closing;
            m.push_back({kind, false, WithoutTrailingSpace(em.opening), closing.substr(4)});
            if (IsContainer(kind)) {
                std::string_view endClosing = em.closing;
                m.push_back(
                    {kind, true, WithoutTrailingSpace(em.endOpening), endClosing.substr(4)});
            }
        }
        return m;
    }();
    return markers;
}

// The title after a marker: up to the next "-->", less one leading space.
std::string TitleAfter(std::string_view text, size_t from, size_t& titleEnd) {
    titleEnd = text.find("-->", from);
    if (titleEnd == npos)
        return {};
    std::string_view t = text.substr(from, titleEnd - from);
    if (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    return std::string(t);
}

} // namespace

CElementTree CElementTree::Scan(std::string_view text) {
    CElementTree tree;
    std::vector<int> open; // open containers, innermost last
    int rowCell = -1;      // the cell that opened the current row
    int rowTable = -1;     // and its table

    auto addChild = [&](int parent, int index) {
        tree.m_items[static_cast<size_t>(index)].parent = parent;
        if (parent < 0)
            tree.m_roots.push_back(index);
        else
            tree.m_items[static_cast<size_t>(parent)].children.push_back(index);
    };
    auto closeFrom = [&](size_t depth) {
        for (size_t i = depth; i < open.size(); ++i)
            if (open[i] == rowTable)
                rowCell = rowTable = -1;
        open.resize(depth);
    };

    size_t pos = 0;
    while ((pos = text.find("<!--", pos)) != npos) {
        const Marker* found = nullptr;
        for (const Marker& m : AllMarkers())
            if (text.compare(pos, m.text.size(), m.text) == 0) {
                found = &m;
                break;
            }
        if (!found) {
            pos += 4;
            continue;
        }
        size_t titleEnd = 0;
        std::string title = TitleAfter(text, pos + found->text.size(), titleEnd);
        size_t closing = titleEnd == npos ? npos : text.find(found->closing, titleEnd);
        if (closing == npos) {
            // An element that is never closed is no element; look further on.
            pos += found->text.size();
            continue;
        }
        size_t end = closing + found->closing.size();

        if (found->endPart) {
            for (size_t d = open.size(); d-- > 0;) {
                ElementItem& c = tree.m_items[static_cast<size_t>(open[d])];
                if (c.kind == found->kind) {
                    c.endPartStart = pos;
                    c.endPartEnd = end;
                    closeFrom(d);
                    break;
                }
            }
            pos = end;
            continue;
        }

        ElementItem item;
        item.kind = found->kind;
        item.title = std::move(title);
        item.start = pos;
        item.end = end;
        if (IsTableCell(item.kind))
            item.startsRow = text.substr(pos, end - pos).find("<TR>") != npos;
        int index = static_cast<int>(tree.m_items.size());
        tree.m_items.push_back(std::move(item));

        if (found->kind == ElementKind::Page)
            closeFrom(0);
        int parent = open.empty() ? -1 : open.back();
        if (IsTableCell(found->kind)) {
            if (tree.m_items[static_cast<size_t>(index)].startsRow) {
                rowCell = index;
                rowTable = parent;
            } else if (rowCell >= 0 && rowTable == parent) {
                parent = rowCell;
            }
        }
        addChild(parent, index);
        if (IsTableCell(found->kind) && text.substr(pos, end - pos).find("</TR>") != npos)
            rowCell = rowTable = -1;
        if (IsContainer(found->kind))
            open.push_back(index);
        pos = end;
    }
    return tree;
}

int CElementTree::ItemAt(size_t position) const {
    int found = -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].start <= position && position < m_items[i].wholeEnd())
            found = static_cast<int>(i);
    return found;
}

// ---------------------------------------------------------------- reading back

std::optional<ElementKind> RecogniseElement(std::string_view text) {
    text = TrimBlanks(text);
    for (int k = 0; k < kElementKindCount; ++k) {
        auto kind = static_cast<ElementKind>(k);
        const ElementMarkers& m = MarkersOf(kind);
        std::string_view opening = WithoutTrailingSpace(m.opening);
        std::string_view closing = m.closing;
        if (text.size() >= opening.size() + closing.size() && text.starts_with(opening) &&
            text.ends_with(closing))
            return kind;
    }
    return std::nullopt;
}

namespace {

// Reads the markup of one recognised element (trimmed, starting with its
// opening comment).
class CMarkupReader {
public:
    CMarkupReader(std::string_view text, ElementKind kind) : m_text(text) {
        size_t titleEnd = 0;
        m_title = TitleAfter(text, WithoutTrailingSpace(MarkersOf(kind).opening).size(), titleEnd);
        m_body = titleEnd == npos ? text.size() : titleEnd + 3;
        if (IsContainer(kind)) {
            size_t startEnd = text.find(MarkersOf(kind).startClosing);
            m_limit = startEnd == npos ? text.size() : startEnd;
        } else {
            m_limit = text.size();
        }
    }

    const std::string& title() const { return m_title; }

    // The text between `key` and the next "cm" after the opening comment.
    std::string Measure(std::string_view key, bool* present = nullptr) const {
        size_t at = Find(key, m_body);
        if (present)
            *present = at != npos;
        if (at == npos)
            return {};
        at += key.size();
        size_t cm = m_text.find("cm", at);
        if (cm == npos || cm > m_limit)
            return {};
        return std::string(TrimSpaces(m_text.substr(at, cm - at)));
    }

    // The value of a comment such as "<!--Количество: 3-->".
    std::string Comment(std::string_view opening) const {
        size_t at = m_text.find(opening);
        if (at == npos)
            return {};
        size_t titleEnd = 0;
        return TitleAfter(m_text, at + opening.size(), titleEnd);
    }

    TextAlign Align() const {
        if (Has("align=center>"))
            return TextAlign::Center;
        if (Has("align=right>"))
            return TextAlign::Right;
        return TextAlign::Left;
    }

    TextSize Size() const {
        size_t at = Find("<P class=p", m_body);
        if (at == npos)
            return TextSize::Normal;
        switch (m_text[at + 10 < m_text.size() ? at + 10 : 0]) {
        case '1':
            return TextSize::Small;
        case '2':
            return TextSize::Large;
        case '3':
            return TextSize::IndentFollowing;
        case '4':
            return TextSize::IndentAll;
        default:
            return TextSize::Normal;
        }
    }

    // The paragraph's text, with the indentation of its lines taken away.
    std::string Paragraph() const {
        size_t p = Find("<P class=", m_body);
        if (p == npos)
            return {};
        size_t gt = m_text.find('>', p);
        size_t close = gt == npos ? npos : m_text.rfind("</P>");
        if (close == npos || close < gt)
            return {};
        return UnindentLines(m_text.substr(gt + 1, close - gt - 1));
    }

    // The borders of the first tag `tag` after the opening comment.
    Borders TagBorders(std::string_view tag) const {
        std::string_view style = Tag(tag);
        auto drawn = [&](const char* side) {
            return style.find(std::string("border-") + side + ":none") == npos;
        };
        return {drawn("left"), drawn("top"), drawn("right"), drawn("bottom")};
    }

    // The first tag that begins with `tag`, up to its ">".
    std::string_view Tag(std::string_view tag) const {
        size_t at = Find(tag, m_body);
        if (at == npos)
            return {};
        size_t gt = m_text.find('>', at);
        return m_text.substr(at, (gt == npos ? m_text.size() : gt + 1) - at);
    }

    // A value such as " id=abc" or " colspan=2": up to a blank, ">" or quote.
    std::string Attribute(std::string_view key) const {
        size_t at = Find(key, m_body);
        if (at == npos)
            return {};
        at += key.size();
        size_t end = at;
        while (end < m_text.size() && !IsBlank(m_text[end]) && m_text[end] != '>' &&
               m_text[end] != '"')
            ++end;
        return std::string(m_text.substr(at, end - at));
    }

    bool Has(std::string_view what) const { return Find(what, m_body) != npos; }

    std::string_view text() const { return m_text; }
    size_t body() const { return m_body; }

private:
    size_t Find(std::string_view what, size_t from) const {
        size_t at = m_text.find(what, from);
        return at < m_limit ? at : npos;
    }

    std::string_view m_text;
    std::string m_title;
    size_t m_body = 0;  // just after the opening comment
    size_t m_limit = 0; // the end of the part that holds the values
};

struct InputFlags {
    bool saved = false;
    bool bold = false;
    TextAlign align = TextAlign::Left;
};

InputFlags FlagsOfInputClass(std::string_view cls) {
    InputFlags f;
    if (cls.starts_with("i"))
        cls.remove_prefix(1);
    f.saved = !cls.starts_with("d");
    if (!f.saved)
        cls.remove_prefix(1);
    f.bold = cls.starts_with("b");
    if (!cls.empty()) {
        char a = cls.back();
        f.align = a == 'c' ? TextAlign::Center : a == 'r' ? TextAlign::Right : TextAlign::Left;
    }
    return f;
}

// "width:1.0cm" inside a tag: the text between the key and "cm".
std::string MeasureIn(std::string_view tag, std::string_view key, bool& present) {
    size_t at = tag.find(key);
    present = at != npos;
    if (!present)
        return {};
    at += key.size();
    size_t cm = tag.find("cm", at);
    return cm == npos ? std::string() : std::string(TrimSpaces(tag.substr(at, cm - at)));
}

CellLayout ReadCellLayout(const CMarkupReader& r, ElementKind kind) {
    CellLayout c;
    std::string_view td = r.Tag("<TD");
    std::string_view after = r.text().substr(r.body());
    c.firstCell = after.starts_with("\r\n<TR>") || after.starts_with("<TR>");
    c.lastCell = r.text().ends_with(std::string("</TR>") + MarkersOf(kind).closing);
    c.mergeWidth = td.find(" colspan=") != npos;
    c.mergeHeight = td.find(" rowspan=") != npos;
    if (c.mergeWidth)
        c.colspan = r.Attribute(" colspan=");
    if (c.mergeHeight)
        c.rowspan = r.Attribute(" rowspan=");
    // A cell's tag has no other widths or heights than its own.
    std::string w = MeasureIn(td, "width:", c.hasWidth);
    if (c.hasWidth)
        c.width = w;
    std::string h = MeasureIn(td, "height:", c.hasHeight);
    if (c.hasHeight)
        c.height = h;
    c.borders = r.TagBorders("<TD");
    c.align = r.Align();
    return c;
}

} // namespace

std::optional<ElementValues> ReadElementValues(std::string_view text) {
    auto kind = RecogniseElement(text);
    if (!kind)
        return std::nullopt;
    text = TrimBlanks(text);
    CMarkupReader r(text, *kind);
    switch (*kind) {
    case ElementKind::Page: {
        PageValues v;
        v.number = r.title();
        std::string_view div = r.Tag("<DIV class=page");
        v.landscape = div.size() > 16 && div[16] == 'L';
        return v;
    }
    case ElementKind::Block: {
        BlockValues v;
        v.comment = r.title();
        v.verticalLines = r.Comment("<!--Вертикальные линии:");
        v.left = r.Measure("left:");
        v.top = r.Measure("top:");
        v.width = r.Measure("width:");
        v.height = r.Measure("height:");
        v.borders = r.TagBorders("<DIV style=");
        return v;
    }
    case ElementKind::Text: {
        TextValues v;
        v.left = r.Measure("left:");
        v.top = r.Measure("top:");
        v.width = r.Measure("width:");
        v.align = r.Align();
        v.size = r.Size();
        v.text = r.Paragraph();
        return v;
    }
    case ElementKind::Field: {
        FieldValues v;
        v.left = r.Measure("left:");
        v.top = r.Measure("top:");
        v.width = r.Measure("width:");
        v.id = r.Attribute(" id=");
        InputFlags f = FlagsOfInputClass(r.Attribute("<INPUT class="));
        v.saved = f.saved;
        v.bold = f.bold;
        v.align = f.align;
        if (r.Has("<TABLE"))
            v.border = r.TagBorders("<TD").left ? FieldBorder::Box : FieldBorder::Underline;
        return v;
    }
    case ElementKind::CellRowText: {
        CellRowTextValues v;
        v.left = r.Measure("left:");
        v.top = r.Measure("top:");
        std::string_view t = r.text();
        std::string_view cellStart = "<P class=p align=center>";
        for (size_t at = t.find(cellStart); at != npos; at = t.find(cellStart, at)) {
            at += cellStart.size();
            size_t close = t.find("</P>", at);
            if (close == npos)
                break;
            std::string_view c = t.substr(at, close - at);
            v.text += c == "&nbsp;" ? std::string_view(" ") : c;
            at = close;
        }
        return v;
    }
    case ElementKind::CellRowFields: {
        CellRowFieldsValues v;
        v.id = r.title();
        v.count = r.Comment("<!--Количество:");
        v.saved = r.Comment("<!--Сохранить:") == "1";
        v.left = r.Measure("left:");
        v.top = r.Measure("top:");
        return v;
    }
    case ElementKind::Table: {
        TableValues v;
        v.comment = r.title();
        v.left = r.Measure("left:");
        v.top = r.Measure("top:");
        v.width = r.Measure("width:");
        return v;
    }
    case ElementKind::TableCellText: {
        TableCellTextValues v;
        v.cell = ReadCellLayout(r, ElementKind::TableCellText);
        v.valignTop = r.Has("valign=top");
        v.size = r.Size();
        v.text = r.Paragraph();
        if (v.text == "&nbsp;")
            v.text.clear();
        return v;
    }
    case ElementKind::TableCellField: {
        TableCellFieldValues v;
        v.cell = ReadCellLayout(r, ElementKind::TableCellField);
        v.valignBottom = r.Has("valign=bottom");
        v.id = r.Attribute(" id=");
        InputFlags f = FlagsOfInputClass(r.Attribute("<INPUT class="));
        v.saved = f.saved;
        v.bold = f.bold;
        v.cell.align = f.align;
        return v;
    }
    }
    return std::nullopt;
}

std::optional<ElementValues> ElementToModify(std::string_view text, IPrompt& prompt) {
    auto values = ReadElementValues(text);
    if (!values)
        prompt.Error(kMsgNoElementToModify);
    return values;
}

namespace {

std::string MadeAnew(std::string_view elementText, const ElementValues& values) {
    ElementHtml html = GenerateElement(values);
    ElementKind kind = KindOf(values);
    if (!IsContainer(kind))
        return html.start;
    // Keep the content between the old start part (with the line end after it)
    // and the old end part.
    std::string_view text = TrimBlanks(elementText);
    const ElementMarkers& m = MarkersOf(kind);
    size_t contentBegin = text.find(m.startClosing);
    size_t contentEnd = text.rfind(m.endOpening);
    if (contentBegin == npos || contentEnd == npos || contentEnd < contentBegin)
        return html.start + html.end;
    contentBegin += std::string_view(m.startClosing).size();
    // The start part of a block with vertical lines ends with a blank line.
    for (int i = 0; i < 2 && text.compare(contentBegin, 2, kCrLf) == 0; ++i)
        contentBegin += 2;
    std::string content(text.substr(contentBegin, contentEnd - contentBegin));
    return html.start + content + html.end;
}

} // namespace

std::string ReplaceElementValues(std::string_view elementText, const ElementValues& values) {
    // The blanks around the old text stay as they were, so that replacing an
    // element's extent again and again does not add empty lines.
    std::string_view inner = TrimBlanks(elementText);
    size_t lead = inner.empty() ? 0 : static_cast<size_t>(inner.data() - elementText.data());
    std::string out(elementText.substr(0, lead));
    out += TrimBlanks(MadeAnew(elementText, values));
    out += elementText.substr(lead + inner.size());
    return out;
}

// ---------------------------------------------------------------- insertion

std::vector<ElementKind> OfferedKinds(const CElementTree& tree, int current) {
    std::vector<ElementKind> all;
    for (int k = 0; k < kElementKindCount; ++k)
        all.push_back(static_cast<ElementKind>(k));
    if (current < 0)
        return all;
    ElementKind kind = tree.item(current).kind;
    if (kind == ElementKind::Table || kind == ElementKind::Page)
        return {ElementKind::Page, ElementKind::Block, ElementKind::Table,
                ElementKind::TableCellText, ElementKind::TableCellField};
    if (IsTableCell(kind))
        return {ElementKind::TableCellText, ElementKind::TableCellField};
    return all;
}

namespace {

bool IsLoose(ElementKind kind) {
    return kind == ElementKind::Text || kind == ElementKind::Field ||
           kind == ElementKind::CellRowText || kind == ElementKind::CellRowFields;
}

} // namespace

InsertionPlace PastePlace(const CElementTree& tree, int current, ElementKind kind) {
    InsertionPlace place;
    const ElementItem& cur = tree.item(current);
    bool blockOrTable = kind == ElementKind::Block || kind == ElementKind::Table;
    switch (cur.kind) {
    case ElementKind::Page:
        if (kind == ElementKind::Page)
            place = {true, cur.wholeEnd(), {}};
        else
            place.refusal = kMsgCannotPasteAfterPage;
        break;
    case ElementKind::Block:
    case ElementKind::Table:
        if (blockOrTable)
            place = {true, cur.wholeEnd(), {}};
        else if (cur.kind == ElementKind::Block ? IsLoose(kind) : IsTableCell(kind))
            place = {true, cur.end, {}};
        else
            place.refusal = kMsgCannotPasteAfterBlock;
        break;
    case ElementKind::TableCellText:
    case ElementKind::TableCellField:
        if (IsTableCell(kind))
            place = {true, cur.end, {}};
        else
            place.refusal = kMsgCannotPasteAfterCurrent;
        break;
    default:
        if (IsLoose(kind))
            place = {true, cur.end, {}};
        else
            place.refusal = kMsgCannotPasteAfterCurrent;
        break;
    }
    return place;
}

size_t NewElementPlace(const CElementTree& tree, int current, ElementKind kind) {
    const ElementItem& cur = tree.item(current);
    if (kind == ElementKind::Page && cur.kind == ElementKind::Page)
        return cur.wholeEnd();
    if ((kind == ElementKind::Block || kind == ElementKind::Table) &&
        (cur.kind == ElementKind::Block || cur.kind == ElementKind::Table))
        return cur.wholeEnd();
    return cur.end; // after the element, or inside a container after its start part
}

std::string InsertionText(const ElementHtml& html) {
    std::string s = kCrLf + std::string(TrimBlanks(html.start));
    if (!html.end.empty())
        s += kCrLf + std::string(TrimBlanks(html.end));
    return s;
}

bool PasteElement(std::string& page, const CElementTree& tree, int current,
                  std::string_view clipboard, IPrompt& prompt, size_t& caret) {
    auto kind = RecogniseElement(clipboard);
    if (!kind) {
        prompt.Error(kMsgNotAnElement);
        return false;
    }
    size_t position = caret;
    if (current >= 0) {
        InsertionPlace place = PastePlace(tree, current, *kind);
        if (!place.allowed) {
            prompt.Error(place.refusal);
            return false;
        }
        position = place.position;
    }
    position = std::min(position, page.size());
    std::string inserted = kCrLf + std::string(TrimBlanks(clipboard));
    page.insert(position, inserted);
    caret = position + inserted.size();
    return true;
}

void InsertNewElement(std::string& page, const CElementTree& tree, int current,
                      const ElementValues& values, size_t& caret) {
    size_t position = current >= 0 ? NewElementPlace(tree, current, KindOf(values)) : caret;
    position = std::min(position, page.size());
    std::string inserted = InsertionText(GenerateElement(values));
    page.insert(position, inserted);
    caret = position + inserted.size();
}
