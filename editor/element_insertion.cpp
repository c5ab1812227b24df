// Where an element may be inserted or pasted, and the inserting.
#include "editor/element_markup.h"

#include <algorithm>

using namespace elements_internal;

const char* const kMsgCannotPasteAfterBlock =
    "Элемент, находящийся в буфере обмена, не может быть вставлен после блока";
const char* const kMsgCannotPasteAfterPage =
    "Элемент, находящийся в буфере обмена, не может быть вставлен после страницы";
const char* const kMsgCannotPasteAfterCurrent =
    "Элемент, находящийся в буфере обмена, не может быть вставлен после текущего элемента";
const char* const kMsgNotAnElement = "Текст, находящийся в буфере обмена, не является элементом";

// A negative index means no element is selected, and every kind is offered. After a page or table,
// only pages, blocks, tables and table cells are offered; inside a cell, only cells.
std::vector<ElementKind> OfferedKinds(const CElementTree& tree, int current) {
    std::vector<ElementKind> all;
    all.reserve(kElementKindCount);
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

// The kinds that go inside a block or after another loose element.
bool IsLoose(ElementKind kind) {
    return kind == ElementKind::Text || kind == ElementKind::Field ||
           kind == ElementKind::CellRowText || kind == ElementKind::CellRowFields;
}

} // namespace

// A page goes after a whole page, and a block or table after a whole block or table; wholeEnd lies
// past the end part. Loose elements enter a block, and cells enter a table, just after its start
// part. Cells go after cells, and loose elements after loose ones; anything else gets a refusal
// message.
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

// This never refuses. A page after a page, or a block or table after a block or table, goes past
// the whole element; every other pairing lands at cur.end.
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
    // Each part is trimmed of blank markup and preceded by a line break. The end part follows
    // straight after the start, so a new container is inserted empty.
    std::string s = kCrLf + std::string(Trim(html.start, blank::kMarkup));
    if (!html.end.empty())
        s += kCrLf + std::string(Trim(html.end, blank::kMarkup));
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
    // Clamping keeps the insert inside the page when the position or caret lies past its end. The
    // caret then moves past the inserted text.
    position = std::min(position, page.size());
    std::string inserted = kCrLf + std::string(Trim(clipboard, blank::kMarkup));
    page.insert(position, inserted);
    caret = position + inserted.size();
    return true;
}

void InsertNewElement(std::string& page, const CElementTree& tree, int current,
                      const ElementValues& values, size_t& caret) {
    // With no current element, the new element goes at the caret. Otherwise its place follows
    // NewElementPlace, which never refuses.
    size_t position = current >= 0 ? NewElementPlace(tree, current, KindOf(values)) : caret;
    position = std::min(position, page.size());
    std::string inserted = InsertionText(GenerateElement(values));
    page.insert(position, inserted);
    caret = position + inserted.size();
}
