// The element commands of the editor: insert a new element through the
// picker and its dialog, change an element through its dialog, and cut,
// copy, paste and delete whole elements from the tree.
#include "views/editor/text_view2.h"

#include "editor/text_positions.h"
#include "views/editor/element_dialog.h"
#include "views/editor/element_picker_dialog.h"
#include "views/editor/source_text.h"
#include "widgets/clipboard.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
// Shown when CClipboard::Put fails in CopyElement, and when the clipboard gives no data at all in
// PasteElement.
const char* const kMsgCannotOpenClipboard = "Could not open Clipboard";
// Shown by PasteElement when the clipboard holds data but none of it is text.
const char* const kMsgNoClipboardText = "Error obtaining text from Clipboard";
} // namespace

// The dialog runs through m_runDialog, so tests can answer it. When it is accepted, the edited
// values overwrite the caller's and are remembered in m_lastValues. InsertElement later takes them
// back through Last(kind) to fill the next dialog of that kind. A cancel leaves `values` as it
// was.
bool CTextView2::RunElementDialog(ElementValues& values) {
    std::unique_ptr<CElementDialog> dialog = MakeElementDialog(values, this);
    if (m_runDialog(*dialog) != QDialog::Accepted)
        return false;
    values = dialog->Values();
    m_lastValues.Remember(values);
    return true;
}

void CTextView2::FreshTree() {
    if (!m_changedSinceTree)
        return;
    // The positions of the tree are stale: build it again, keeping the item
    // the user chose where the new tree still has it.
    const int chosen = CurrentItem();
    // A copy is kept because RebuildTree replaces m_elements, and its kind and title are compared
    // afterwards.
    const ElementItem before = chosen >= 0 ? m_elements.item(chosen) : ElementItem{};
    RebuildTree();
    // The old index is chosen again only when it still exists and names an element of the same
    // kind and title. Otherwise the current item stays where RebuildTree's SelectItemAtCaret put
    // it, at the caret.
    if (chosen >= 0 && chosen < static_cast<int>(m_treeItems.size()) &&
        m_elements.item(chosen).kind == before.kind &&
        m_elements.item(chosen).title == before.title)
        m_tree->setCurrentItem(m_treeItems[static_cast<size_t>(chosen)]);
}

// caretByte is a byte offset into newText, so the positions are built from newText, not oldText.
// The tree is rebuilt last, so its positions match the text now shown.
void CTextView2::ApplyPageChange(const std::string& oldText, const std::string& newText,
                                 size_t caretByte) {
    ReplaceChangedPart(*m_text, oldText, newText);
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(static_cast<int>(CTextPositions(newText).ToEditor(caretByte)));
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    RebuildTree();
}

void CTextView2::InsertElement() {
    const bool tree = TreeHasFocus();
    // The tree is made fresh before CurrentItem, so the index and OfferedKinds refer to the
    // current text.
    if (tree)
        FreshTree();
    const int current = tree ? CurrentItem() : -1;
    // With the tree focused, the picker offers only what OfferedKinds allows at the current item.
    // In the text, it offers every kind from 0 to kElementKindCount - 1.
    std::vector<ElementKind> kinds;
    if (tree) {
        kinds = OfferedKinds(m_elements, current);
    } else {
        for (int k = 0; k < kElementKindCount; ++k)
            kinds.push_back(static_cast<ElementKind>(k));
    }
    CElementPickerDialog picker(kinds, this);
    if (m_runDialog(picker) != QDialog::Accepted)
        return;
    ElementValues values = m_lastValues.Last(picker.Chosen());
    if (!RunElementDialog(values))
        return;
    CWaitCursor wait;
    if (tree) {
        const std::string oldText = PageText();
        std::string newText = oldText;
        // The caret, as a byte offset of the old text, is handed to InsertNewElement. Whatever
        // value it holds afterwards becomes the caret in the new text.
        size_t caret =
            CTextPositions(oldText).ToByte(static_cast<size_t>(m_text->textCursor().position()));
        InsertNewElement(newText, m_elements, current, values, caret);
        ApplyPageChange(oldText, newText, caret);
    } else {
        // In the text the element takes the place of the selection.
        m_text->textCursor().insertText(EditorText(InsertionText(GenerateElement(values))));
        // Typing straight into the editor leaves the tree stale, so it is built again here.
        m_text->ensureCursorVisible();
        RebuildTree();
    }
}

void CTextView2::ModifyElement() {
    const bool tree = TreeHasFocus();
    if (tree)
        FreshTree();
    const std::string oldText = PageText();
    const CTextPositions positions(oldText);
    size_t from = 0;
    size_t to = 0;
    // The range is the chosen item's bytes from start to wholeEnd in the tree, or the selection
    // converted to bytes in the text. An empty selection gives an empty element.
    if (tree) {
        const int current = CurrentItem();
        if (current < 0)
            return;
        from = m_elements.item(current).start;
        to = m_elements.item(current).wholeEnd();
    } else {
        const QTextCursor cursor = m_text->textCursor();
        from = positions.ToByte(static_cast<size_t>(cursor.selectionStart()));
        to = positions.ToByte(static_cast<size_t>(cursor.selectionEnd()));
    }
    const std::string element = oldText.substr(from, to - from);
    // When ElementToModify returns no values, the command ends without a change.
    std::optional<ElementValues> values = ElementToModify(element, m_prompt);
    if (!values || !RunElementDialog(*values))
        return;
    CWaitCursor wait;
    const std::string made = ReplaceElementValues(element, *values);
    // The regenerated element is spliced over the old range, and the caret goes to its start.
    // Example: with oldText "abcXYZdef", from 3, to 6 and made "QQ", the new text is "abcQQdef"
    // with the caret at byte 3.
    const std::string newText = oldText.substr(0, from) + made + oldText.substr(to);
    ApplyPageChange(oldText, newText, from);
}

// Returns false when no item is chosen or the clipboard can't be written. DeleteElement relies on
// this to keep the element on a failed cut.
bool CTextView2::CopyElement() {
    FreshTree();
    const int current = CurrentItem();
    if (current < 0)
        return false;
    const ElementItem& item = m_elements.item(current);
    const std::string text = PageText();
    if (!CClipboard::Put({}, text.substr(item.start, item.wholeEnd() - item.start))) {
        m_prompt.Error(kMsgCannotOpenClipboard);
        return false;
    }
    return true;
}

void CTextView2::DeleteElement(bool cut) {
    FreshTree();
    const int current = CurrentItem();
    if (current < 0)
        return;
    // A cut takes the element away only once it is on the clipboard.
    if (cut && !CopyElement())
        return;
    CWaitCursor wait;
    const ElementItem item = m_elements.item(current);
    const std::string oldText = PageText();
    // The element's bytes from start to wholeEnd are removed.
    const std::string newText = oldText.substr(0, item.start) + oldText.substr(item.wholeEnd());
    const CTextPositions positions(newText);
    // The caret goes two characters after where the element began.
    const size_t caret = positions.ToByte(positions.ToEditor(item.start) + 2);
    // Example: an element that began at editor position 10 leaves the caret at editor position 12
    // of the new text.
    ApplyPageChange(oldText, newText, caret);
}

void CTextView2::PasteElement() {
    FreshTree();
    // A missing clipboard and a clipboard without text are reported as different errors.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) {
        m_prompt.Error(kMsgCannotOpenClipboard);
        return;
    }
    if (!data->hasText()) {
        m_prompt.Error(kMsgNoClipboardText);
        return;
    }
    const std::string clip = S(data->text());
    const std::string oldText = PageText();
    std::string newText = oldText;
    size_t caret =
        CTextPositions(oldText).ToByte(static_cast<size_t>(m_text->textCursor().position()));
    CWaitCursor wait;
    // ::PasteElement gets the current item, which may be -1, and the caret as a byte offset. The
    // editor changes only when it returns true.
    if (::PasteElement(newText, m_elements, CurrentItem(), clip, m_prompt, caret))
        ApplyPageChange(oldText, newText, caret);
}
