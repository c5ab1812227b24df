// The spreadsheet import of the editor (F11) and the comment lines for the
// computed fields of an imported page's rows (F12).
#include "views/editor/text_view2.h"

#include "document/settings.h"
#include "editor/text_positions.h"
#include "views/editor/excel_import_dialog.h"
#include "views/editor/row_comment_dialog.h"
#include "views/editor/source_text.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

std::string CTextView2::SpreadsheetFolder() const {
    std::string folder = ReadSpreadsheetFolder();
    if (folder.empty())
        folder = S(QDir::homePath());
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

void CTextView2::ImportSpreadsheet() {
    CExcelImportDialog dialog(m_import, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    m_import = dialog.Params();
    // The folder of the file the author took is where the next page's
    // spreadsheet is looked for first.
    const QString folder = QFileInfo(Q(m_import.file)).absolutePath();
    if (QFileInfo(folder).isDir())
        WriteSpreadsheetFolder(S(folder));
    CWaitCursor wait;
    const std::string oldText = PageText();
    std::string newText = oldText;
    const ImportOutcome outcome =
        ImportSpreadsheetFile(newText, m_import, m_mode == SourceMode::ReportPage, m_prompt);
    if (outcome.changed)
        ApplyPageChange(oldText, newText, outcome.caret);
}

void CTextView2::InsertRowComments() {
    CRowCommentDialog dialog(m_rowComments, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    m_rowComments = dialog.Params();
    CWaitCursor wait;
    const std::string lines =
        RowComments(PageText(), m_rowComments.first, m_rowComments.last, m_rowComments.column);
    // Rows the page does not have give nothing, and take nothing away from
    // the selection either.
    if (lines.empty())
        return;
    m_text->textCursor().insertText(EditorText(lines));
    m_text->ensureCursorVisible();
}
