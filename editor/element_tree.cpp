// The element tree scanned from the markers of a page.
#include "editor/element_markup.h"

using namespace elements_internal;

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

const Marker* MarkerAt(std::string_view text, size_t pos) {
    for (const Marker& m : AllMarkers())
        if (text.compare(pos, m.text.size(), m.text) == 0)
            return &m;
    return nullptr;
}

} // namespace

size_t elements_internal::NextMarker(std::string_view text, size_t from) {
    for (size_t pos = from; (pos = text.find("<!--", pos)) != npos; pos += 4)
        if (MarkerAt(text, pos))
            return pos;
    return npos;
}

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
        const Marker* found = MarkerAt(text, pos);
        if (!found) {
            pos += 4;
            continue;
        }
        size_t titleEnd = 0;
        std::string title = TitleAfter(text, pos + found->text.size(), titleEnd);
        // An element that is never closed is no element; look further on. Its
        // closing comment must come before the next element begins: one that
        // lost its own would otherwise take another's and swallow everything
        // between (a text missing its end taking the next page with it).
        const size_t next = titleEnd == npos ? npos : NextMarker(text, titleEnd);
        const size_t closing =
            titleEnd == npos ? npos : text.substr(0, next).find(found->closing, titleEnd);
        if (closing == npos) {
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
