// Find and replace in the editor: the modeless dialogs on the whole text, F3
// and F4, and replace all inside the element chosen in the tree.
#include "views/editor/text_view2.h"

#include "editor/text_positions.h"
#include "editor/text_search.h"
#include "store/format.h"
#include "views/editor/find_dialog.h"
#include "views/editor/replace_all_dialog.h"
#include "views/editor/source_text.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

void CTextView2::ShowFindDialog(bool replace, bool tree) {
    // Replace with the tree focused runs the modal replace-all on the chosen element instead of
    // the modeless dialog.
    if (replace && tree) {
        ReplaceAllInElement();
        return;
    }
    // One modeless dialog at a time; its match case starts from the last search.
    if (m_findDialog)
        m_findDialog->close();
    m_findDialog = new CFindDialog(replace, m_find, this);
    // With WA_DeleteOnClose, the QPointer becomes null once the dialog closes, so the check above
    // only closes a live dialog.
    m_findDialog->setAttribute(Qt::WA_DeleteOnClose);
    // Each button copies the dialog's state into m_find before acting. F3 and F4 then reuse the
    // last pattern and match case after the dialog is gone.
    auto take = [this] { m_find = m_findDialog->State(); };
    connect(m_findDialog, &CFindDialog::findNext, this, [this, take] {
        take();
        FindNext();
    });
    connect(m_findDialog, &CFindDialog::replaceOne, this, [this, take] {
        take();
        ReplaceAndFindNext();
    });
    connect(m_findDialog, &CFindDialog::replaceAll, this, [this, take] {
        take();
        ReplaceAllInText();
    });
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void CTextView2::FindNext() {
    if (m_find.what.empty()) {
        ShowFindDialog(false, false);
        return;
    }
    const std::string text = PageText();
    const CTextPositions positions(text);
    QTextCursor cursor = m_text->textCursor();
    // The search starts at the selection's end, so repeated F3 steps past the match it has just
    // selected.
    const size_t from = positions.ToByte(static_cast<size_t>(cursor.selectionEnd()));
    const size_t at = FindText(text, m_find.what, from, m_find.matchCase);
    if (at == std::string::npos) {
        // On no match, the selection collapses to its end and the missing fragment is reported.
        cursor.setPosition(cursor.selectionEnd());
        m_text->setTextCursor(cursor);
        m_prompt.Info(FormatMessage(kMsgFragmentNotFound, {m_find.what}));
        return;
    }
    // The match is selected in bytes from at to at + size, converted to editor positions. Example:
    // "ab" found at byte 5 selects bytes 5 to 7.
    cursor.setPosition(static_cast<int>(positions.ToEditor(at)));
    cursor.setPosition(static_cast<int>(positions.ToEditor(at + m_find.what.size())),
                       QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
}

void CTextView2::ReplaceAndFindNext() {
    if (m_find.what.empty()) {
        ShowFindDialog(true, false);
        return;
    }
    QTextCursor cursor = m_text->textCursor();
    // Only a selection equal to the pattern is replaced, so the first F4 just finds. selectedText
    // marks line breaks with U+2029, which is turned into CR LF to compare with page text.
    if (cursor.hasSelection() &&
        SameText(S(cursor.selectedText().replace(QChar::ParagraphSeparator, "\r\n")), m_find.what,
                 m_find.matchCase)) {
        cursor.insertText(EditorText(m_find.with));
        m_text->setTextCursor(cursor);
    }
    FindNext();
}

void CTextView2::ReplaceAllInText() {
    if (m_find.what.empty())
        return;
    CWaitCursor wait;
    const std::string oldText = PageText();
    std::string newText = oldText;
    const int count = ReplaceAll(newText, m_find.what, m_find.with, m_find.matchCase);
    if (count > 0) {
        // The caret is put at the position ReplaceChangedPart returns. The count is reported even
        // when it is 0.
        const int end = ReplaceChangedPart(*m_text, oldText, newText);
        QTextCursor cursor = m_text->textCursor();
        cursor.setPosition(end);
        m_text->setTextCursor(cursor);
        m_text->ensureCursorVisible();
    }
    ReportReplaced(count, m_find.what, m_prompt);
}

void CTextView2::ReplaceAllInElement() {
    FreshTree();
    const int current = CurrentItem();
    if (current < 0)
        return;
    CReplaceAllDialog dialog(m_find.what, m_find.with, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // The pattern and replacement are kept in m_find even when the pattern is empty and nothing is
    // done.
    m_find.what = dialog.What();
    m_find.with = dialog.With();
    if (m_find.what.empty())
        return;
    CWaitCursor wait;
    const ElementItem item = m_elements.item(current);
    const std::string oldText = PageText();
    std::string element = oldText.substr(item.start, item.wholeEnd() - item.start);
    // Zero replacements leave the editor untouched.
    if (::ReplaceAllInElement(element, m_find.what, m_find.with, m_prompt) == 0)
        return;
    const std::string newText =
        oldText.substr(0, item.start) + element + oldText.substr(item.wholeEnd());
    ApplyPageChange(oldText, newText, item.start);
}
