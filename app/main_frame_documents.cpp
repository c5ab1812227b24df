// The main window's document flows: new, open, save, recent files, closing,
// and files dropped on the window.
#include "app/main_frame.h"

#include "app/backup_dialog.h"
#include "document/backups.h"
#include "document/recent_files.h"
#include "store/format.h"
#include "store/table_export.h"
#include "widgets/progress_indicator.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

// The title reads name, then "*" while unsaved, then the read-only marker, then " - " and the
// edition name. For example, modified read-only books titled "Касса" give "Касса* (только чтение)
// - " followed by the edition.
void CMainFrame::UpdateTitle() {
    const std::string edition = m_app.firstEdition ? "Зорна 2005" : "Ведомир 2005";
    // "*" after the name while the books hold changes not yet saved.
    const char* readOnly = m_doc.IsReadOnly() ? " (только чтение)" : "";
    const QString title =
        Q(m_doc.Title() + (m_doc.IsModified() ? "*" : "") + readOnly + " - " + edition);
    // UpdateStatusPanes calls this too, so comparing first avoids resetting an unchanged title on
    // every pane refresh.
    if (title != windowTitle())
        setWindowTitle(title);
}

// Run after anything that puts different books into m_doc (new, open, restore). Every view
// re-reads the books, and the menus built from the books, the status panes and the title follow.
void CMainFrame::BooksReplaced() {
    for (auto& [kind, view] : m_views)
        view->OnInitialUpdate();
    RebuildDynamicMenus();
    UpdateStatusPanes();
    UpdateTitle();
}

bool CMainFrame::NewDocument() {
    // The frame is passed in so m_doc can reach it during the operation. On false nothing is
    // refreshed and documentOpened keeps its old value.
    if (!m_doc.NewFile(*this))
        return false;
    m_app.documentOpened = true;
    BooksReplaced();
    return true;
}

bool CMainFrame::OpenDocumentFile(const std::string& path) {
    // Views are refreshed on failure too, so they show whatever books m_doc holds after the
    // attempt.
    if (!m_doc.OpenFile(path, *this)) {
        // A file that is gone or unreadable leaves the recent list.
        if (!std::filesystem::exists(std::filesystem::u8path(path))) {
            m_recent.Remove(path);
            m_recent.Save();
        }
        BooksReplaced();
        return false;
    }
    m_app.documentOpened = true;
    // The list is saved right after each change, so it persists even if the program later ends
    // abnormally.
    m_recent.Add(path);
    m_recent.Save();
    BooksReplaced();
    return true;
}

// Returns an empty string on cancel. When m_chooseFile is set it replaces the dialog, with true
// meaning a save.
std::string CMainFrame::AskSavePath(const std::string& title) {
    if (m_chooseFile)
        return m_chooseFile(true, title);
    // Unsaved books suggest the title plus ".vek", so "Касса" becomes "Касса.vek". Otherwise the
    // current path is suggested.
    QString suggested = Q(m_doc.PathName().empty() ? title + ".vek" : m_doc.PathName());
    QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Сохранить как"), suggested,
                                                QString::fromUtf8("База данных Зорна (*.vek)"));
    // The extension is added only when none was typed: "report" becomes "report.vek", while
    // "report.bak" is kept as is.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += ".vek";
    return path.toStdString();
}

void CMainFrame::OnFileOpen() {
    std::string path;
    if (m_chooseFile) {
        // false asks m_chooseFile for a file to open. No title is suggested.
        path = m_chooseFile(false, {});
    } else {
        path = QFileDialog::getOpenFileName(
                   this, QString::fromUtf8("Открыть"), QString(),
                   QString::fromUtf8("База данных Зорна (*.vek);;Все файлы (*)"))
                   .toStdString();
    }
    if (!path.empty())
        OpenDocumentFile(path);
}

bool CMainFrame::OnFileSave() {
    // The recent list gets the path only when the books are saved, not while the source editor is
    // active.
    const bool books = !SourceEditorActive();
    const bool ok = m_doc.Save(*this);
    if (ok && books) {
        m_recent.Add(m_doc.PathName());
        m_recent.Save();
    }
    // Refreshed whether or not the save succeeded, so the "*" matches m_doc's modified state
    // either way.
    UpdateTitle();
    return ok;
}

bool CMainFrame::OnFileSaveAs() {
    const std::string path = AskSavePath(m_doc.Title());
    if (path.empty())
        return false;
    // On cancel or failure the title is left untouched.
    if (!m_doc.SaveAs(path))
        return false;
    m_recent.Add(path);
    m_recent.Save();
    UpdateTitle();
    return true;
}

void CMainFrame::OnFileRestore() {
    // Backups are listed for the open books. With none open, the user picks the books file first,
    // and a cancel ends here.
    std::string books = m_doc.PathName();
    if (books.empty()) {
        if (m_chooseFile)
            books = m_chooseFile(false, {});
        else
            books = QFileDialog::getOpenFileName(this, Q("Книги, копию которых восстановить"),
                                                 QString(),
                                                 Q("База данных Зорна (*.vek);;Все файлы (*)"))
                        .toStdString();
        if (books.empty())
            return;
    }
    std::vector<CBackup> backups = ListBackups(books, ReadBackupSettings());
    if (backups.empty()) {
        m_prompt.Info(FormatMessage("Резервных копий книг \"%s\" нет.", {books}));
        return;
    }
    CBackupDialog dialog(books, std::move(backups), this);
    // Nothing is restored when the dialog is cancelled or no backup is chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().empty())
        return;
    m_doc.RestoreBackup(dialog.Chosen(), *this);
    // The result of RestoreBackup is not checked: the views are refreshed either way.
    BooksReplaced();
}

// index counts from 0 into the recent list. An index outside the list, negative or too large, does
// nothing.
void CMainFrame::OnRecentFile(int index) {
    const auto& files = m_recent.Files();
    if (index < 0 || static_cast<size_t>(index) >= files.size())
        return;
    // Copied, because OpenDocumentFile adds to or removes from m_recent, which may invalidate a
    // reference into files.
    const std::string path = files[index];
    OpenDocumentFile(path);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // False keeps the window open, for example when the user cancels the save prompt.
    if (!m_doc.SaveModified(*this)) {
        event->ignore();
        return;
    }
    // The timer stops before the close is accepted, so no pane update runs on a closing window.
    m_statusTimer.stop();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here. Whether one is a local file is checked only on
    // drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Only the first local file is opened and the rest are ignored. A drop with no local file is
    // not accepted.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            activateWindow();
            OpenDocumentFile(url.toLocalFile().toStdString());
            return;
        }
    }
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The check keeps repeated shows from restarting the 1000 ms timer and shifting its ticks.
    if (!m_statusTimer.isActive())
        m_statusTimer.start(1000);
}

void CMainFrame::OnExportTable() {
    // The active view fills printed with the table it would print. Without a view or content,
    // there is nothing to export.
    CVekView* view = ActiveView();
    CPrintTable printed;
    if (!view || !view->PrintContent(printed)) {
        m_prompt.Error("Нет данных для экспорта");
        return;
    }
    // Named after the table's title, beside the books.
    std::string name = printed.title.empty() ? std::string() : FileNameOfText(printed.title[0]);
    if (name.empty())
        name = "Таблица";
    const std::filesystem::path books(m_doc.PathName());
    // With books at "/data/a.vek" and the name "Sales", the suggestion is "/data/Sales.xlsx".
    // Unsaved books have no parent path, so it is just "Sales.xlsx".
    const std::string suggested = books.has_parent_path()
                                      ? (books.parent_path() / (name + ".xlsx")).string()
                                      : name + ".xlsx";
    std::string path;
    if (m_chooseFile) {
        path = m_chooseFile(true, suggested);
    } else {
        const QString xlsx = QString::fromUtf8("Книга Excel (*.xlsx)");
        const QString csv = QString::fromUtf8("Текст CSV с разделителем \";\" (*.csv)");
        // The dialog writes the chosen filter back into filter. An extension-less name "t" then
        // becomes "t.csv" with the CSV filter and "t.xlsx" otherwise.
        QString filter = xlsx;
        QString chosen = QFileDialog::getSaveFileName(this, QString::fromUtf8("Экспорт таблицы"),
                                                      Q(suggested), xlsx + ";;" + csv, &filter);
        if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += filter == csv ? ".csv" : ".xlsx";
        path = chosen.toStdString();
    }
    if (path.empty())
        return;
    // A false result from the write is reported with the path.
    if (!WriteExportTable(path, ExportTableOf(printed)))
        m_prompt.Error(FormatMessage("Нет возможности записать файл \"%s\"", {path}));
}

std::unique_ptr<IProgress> CMainFrame::Progress(const std::string& caption) {
    // The caller owns the returned indicator.
    return std::make_unique<CProgressIndicator>(this, caption, true);
}
