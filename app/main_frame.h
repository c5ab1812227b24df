// CMainFrame: the one top-level window. It holds the menus, the toolbar and
// the status bar of the edition, shows one view at a time (views are made on
// first use and kept hidden), carries out the frame's own commands and the
// document commands, and keeps the print settings.
#pragma once

#include "app/event_loop_wait.h"
#include "document/page_exchange.h"
#include "document/vek_doc.h"
#include "views/view.h"
#include "widgets/command_router.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;
class CRecentFiles;

class CMainFrame : public QMainWindow, public ICommandTarget, public IDocHost, public IViewFrame {
    Q_OBJECT
public:
    CMainFrame(CAppState& app, CVekDoc& doc, IPrompt& prompt, CViewFactories views,
               CRecentFiles& recent);
    ~CMainFrame() override;

    // Views.
    bool CanShow(int kind) const;
    // Shows the view of `kind`, making it on first use; false when that kind
    // of view does not exist in this program.
    bool SwitchView(int kind);
    // Leaving the source editor: its changed text is saved or given up, as
    // the user answers; false when it could not be saved (the editor stays).
    // Nothing happens when another view is shown.
    bool LeaveSourceEditor();
    int ActiveKind() const { return m_kind; }
    CVekView* ActiveView() const;
    CVekView* FindView(int kind) const;
    // The first view of the edition: the operations journal or the document
    // journal table.
    int FirstViewKind() const;

    // Runs a command as a menu pick would (if it is enabled now).
    bool RunCommand(int id) { return m_router.Execute(id); }
    CCommandRouter& Router() { return m_router; }
    QMenu* TopMenu(const std::string& title) const;

    // IViewFrame: what the views ask of the frame.
    CVekView* ShowView(int kind) override;
    void ShowOperation(int journal, int rec) override;
    // The menu entries made from the journals, the document journals, the
    // data sets and the reports. The views that change those lists call it.
    void RebuildDynamicMenus() override;
    bool ShowPage(int kind) override;
    bool ShowDocument(int journal, int document) override;
    CPageExchange* Exchange() override { return &m_exchange; }
    bool CanEditSource() const override;
    bool EditSource(SourceMode mode) override;

    // The texts of the status bar panes (1 .. 3); refreshed every second.
    std::string PaneText(int pane) const;
    void UpdateStatusPanes();

    // Document commands.
    bool NewDocument();
    bool OpenDocumentFile(const std::string& path);
    void UpdateTitle();
    // Asks for file names; tests answer instead of the dialogs. `save` tells
    // a save dialog from an open dialog; "" is a cancelled dialog.
    using FileChooser = std::function<std::string(bool save, const std::string& suggested)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The page exchange: the frame's own window handle, to which pages send
    // "WM_VEKPAGE_REGISTER" and "WM_VEKPAGE_MODIFY", and the window the
    // page control registered last (0 before the first).
    WindowHandle Handle() const { return m_exchange.MainWindow(); }
    WindowHandle PageWindow() const { return m_exchange.PageWindow(); }

    // ICommandTarget: the frame's own commands.
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // IDocHost: what the document's flows ask of the views.
    bool SourceEditorActive() override { return m_kind == kTextView2; }
    std::vector<std::string> SourceEditorLines() override;
    void TakePageData() override;
    std::string AskSavePath(const std::string& title) override;
    void ShowFirstView() override;
    std::unique_ptr<IProgress> Progress(const std::string& caption) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void RebuildRecentMenu();
    QMenu* AddMenu(const char* title);
    void AddItem(QMenu* menu, int id);

    // Commands.
    bool ViewCommand(int id, int& kind) const;
    // An operations journal picked from the menus.
    void DynamicCommand(int id);
    // A report, data set or document journal picked from the menus, or the
    // current report again: the choice of its source files first when they
    // are open to the user, "Отмена" keeping the current entry.
    void OpenPageEntry(int id, int kind);
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Lists the backups of the open books (of books the user picks while
    // none are open) and opens the chosen one as new books.
    void OnFileRestore();
    // Writes the table the active view shows to an XLSX or CSV file the user
    // names.
    void OnExportTable();
    void OnRecentFile(int index);
    void OnPrintFont();
    void OnPrintMargins();
    void OnBeginDate();
    void OnDefaultPeriod();
    // The begin date or the default period changed: the view and the status
    // bar show the new dates.
    void DatesChanged();
    void OnPauseMode();
    void OnDeveloperMode();
    void OnHelp();
    void OnAbout();
    void BooksReplaced();

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    CViewFactories m_factories;
    CRecentFiles& m_recent;
    CCommandRouter m_router;
    FileChooser m_chooseFile;

    std::map<int, std::unique_ptr<CVekView>> m_views;
    int m_kind = 0;
    // The page view shows a page whose books come back when it is left.
    bool m_pageShown = false;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_empty = nullptr;

    std::vector<QMenu*> m_menus;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_sourceMenu = nullptr;      // Исходные данные
    QMenu* m_reportsMenu = nullptr;     // Отчёты
    QMenu* m_docJournalsMenu = nullptr; // Журналы документов (second edition)
    QMenu* m_settingsMenu = nullptr;    // Настройка
    std::vector<QAction*> m_recentItems;
    QAction* m_recentSeparator = nullptr; // before the recent files
    QAction* m_recentEnd = nullptr;       // after them
    std::vector<int> m_dynamicIds;        // ids of the items made from the lists
    std::vector<QMenu*> m_dynamicMenus;   // report folders
    QToolBar* m_toolBar = nullptr;
    std::vector<QLabel*> m_panes;
    QTimer m_statusTimer;
    CEventLoopWait m_wait;
    CPageExchange m_exchange;
};
