// Reading an element's dialog values back from its markup, and rewriting an
// element from changed values.
#include "editor/element_markup.h"

using namespace elements_internal;

const char* const kMsgNoElementToModify = "Не определён элемент для изменения";

namespace {

std::string UnindentLines(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\n' && text.compare(i + 1, 4, "    ") == 0)
            i += 4;
    }
    return out;
}

} // namespace

std::optional<ElementKind> RecogniseElement(std::string_view text) {
    text = Trim(text, blank::kMarkup);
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
        return std::string(Trim(m_text.substr(at, cm - at), blank::kSpace));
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
    return cm == npos ? std::string() : std::string(Trim(tag.substr(at, cm - at), blank::kSpace));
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
    text = Trim(text, blank::kMarkup);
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

namespace {

// Whether the recognised element text has its parts where they must be: the
// opening's closing comment (a container: the end of its start part) before
// any other element begins, and a container's end part after its start part
// and holding no other element. A modify rewrites the parts and keeps what
// lies between them; with a part missing it cannot tell what that is.
bool PartsInPlace(std::string_view text, ElementKind kind) {
    const ElementMarkers& m = MarkersOf(kind);
    size_t titleEnd = 0;
    TitleAfter(text, WithoutTrailingSpace(m.opening).size(), titleEnd);
    if (titleEnd == npos)
        return false;
    if (!IsContainer(kind))
        return NextMarker(text, titleEnd) == npos;
    const size_t startEnd = text.find(m.startClosing, titleEnd);
    const size_t endPart = text.rfind(WithoutTrailingSpace(m.endOpening));
    if (startEnd == npos || endPart == npos ||
        endPart < startEnd + std::string_view(m.startClosing).size())
        return false;
    const size_t next = NextMarker(text, titleEnd);
    return next > startEnd && next != npos && NextMarker(text, endPart + 4) == npos;
}

} // namespace

std::optional<ElementValues> ElementToModify(std::string_view text, IPrompt& prompt) {
    auto values = ReadElementValues(text);
    if (!values || !PartsInPlace(Trim(text, blank::kMarkup), KindOf(*values))) {
        prompt.Error(kMsgNoElementToModify);
        return std::nullopt;
    }
    return values;
}

namespace {

std::string MadeAnew(std::string_view elementText, const ElementValues& values) {
    ElementHtml html = GenerateElement(values);
    ElementKind kind = KindOf(values);
    // Parts out of place are refused before a modify gets here; should some
    // come anyway, the old text stays rather than losing what it holds.
    if (!PartsInPlace(Trim(elementText, blank::kMarkup), kind))
        return std::string(elementText);
    if (!IsContainer(kind))
        return html.start;
    // Keep the content between the old start part (with the line end after it)
    // and the old end part.
    std::string_view text = Trim(elementText, blank::kMarkup);
    const ElementMarkers& m = MarkersOf(kind);
    size_t contentBegin = text.find(m.startClosing);
    size_t contentEnd = text.rfind(m.endOpening);
    if (contentBegin == npos || contentEnd == npos || contentEnd < contentBegin)
        return std::string(elementText);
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
    std::string_view inner = Trim(elementText, blank::kMarkup);
    size_t lead = inner.empty() ? 0 : static_cast<size_t>(inner.data() - elementText.data());
    std::string out(elementText.substr(0, lead));
    out += Trim(MadeAnew(elementText, values), blank::kMarkup);
    out += elementText.substr(lead + inner.size());
    return out;
}
