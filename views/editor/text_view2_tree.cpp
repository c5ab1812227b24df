// The element tree of the editor: built from the page's markers, selecting
// an item shows its element in the text, and the focus moves between panes.
#include "views/editor/text_view2.h"

#include "browser/web_browser.h"
#include "editor/text_positions.h"
#include "views/editor/element_icons.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
// Each tree item stores its element index under this role; CurrentItem reads it back.
constexpr int kIndexRole = Qt::UserRole;
} // namespace

void CTextView2::RebuildTree() {
    CWaitCursor wait;
    const std::string text = PageText();
    m_elements = CElementTree::Scan(text);
    // m_fillingTree keeps the selection changes made by clear and the adds below from moving the
    // caret through TreeSelectionMoved.
    m_fillingTree = true;
    m_tree->clear();
    m_treeItems.assign(m_elements.items().size(), nullptr);
    // The lambda passes itself as `self` to recurse into children, filling m_treeItems by element
    // index.
    auto make = [this](int index, auto& self) -> QTreeWidgetItem* {
        const ElementItem& element = m_elements.item(index);
        auto* item = new QTreeWidgetItem;
        item->setText(0, Q(element.title));
        item->setIcon(0, ElementIcon(element.kind));
        item->setData(0, kIndexRole, index);
        m_treeItems[static_cast<size_t>(index)] = item;
        for (int child : element.children)
            item->addChild(self(child, self));
        return item;
    };
    for (int root : m_elements.roots())
        m_tree->addTopLevelItem(make(root, make));
    m_tree->expandAll();
    // Cleared before SelectItemAtCaret, so that later selection moves in the tree are followed
    // again.
    m_changedSinceTree = false;
    SelectItemAtCaret(text);
    m_fillingTree = false;
    UpdateLineIndicator();
}

void CTextView2::SelectItemAtCaret(const std::string& text) {
    if (m_elements.empty())
        return;
    const CTextPositions positions(text);
    const int index =
        m_elements.ItemAt(positions.ToByte(static_cast<size_t>(m_text->textCursor().position())));
    if (index < 0)
        return;
    // The flag is saved and restored, so a call from RebuildTree leaves it set and a standalone
    // call leaves it cleared.
    const bool filling = m_fillingTree;
    m_fillingTree = true;
    QTreeWidgetItem* item = m_treeItems[static_cast<size_t>(index)];
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
    m_fillingTree = filling;
}

int CTextView2::CurrentItem() const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    // Returns -1 when no item is current.
    return item ? item->data(0, kIndexRole).toInt() : -1;
}

void CTextView2::TreeSelectionMoved() {
    // Stale positions would select the wrong text.
    if (m_fillingTree || m_changedSinceTree)
        return;
    const int index = CurrentItem();
    if (index < 0)
        return;
    const ElementItem& element = m_elements.item(index);
    const std::string text = PageText();
    const CTextPositions positions(text);
    // To the start and then to the end, so that the element comes into sight.
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(static_cast<int>(positions.ToEditor(element.start)));
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    cursor.setPosition(static_cast<int>(positions.ToEditor(element.wholeEnd())));
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
}

void CTextView2::NextPane() {
    QWidget* shown = m_previewShown && m_preview ? static_cast<QWidget*>(m_preview) : m_text;
    // If the tree has focus or is hidden, focus goes to the preview when it is shown and made,
    // otherwise to the text. If not, it goes to the tree.
    if (m_tree->hasFocus() || !m_tree->isVisible())
        shown->setFocus();
    else
        m_tree->setFocus();
}
