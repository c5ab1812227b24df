/*
 * Keeps one view per kind in a map and a stacked widget, making each through its factory on first
 * use and later only switching to it. Every switch first leaves the source editor and takes data
 * back from a page that was shown. The command router calls OnUpdateCommand and OnCommand, and
 * ViewCommand maps fixed ids and the id ranges of the menu-made entries to view kinds. Reports,
 * data sets and document journals go through OpenPageEntry, which may first offer their source
 * files. Other commands run dialogs that change the shared CAppState, the books or files in the
 * program folder.
 */
#include "app/main_frame.h"

#include "app/app_dialogs.h"
#include "app/print_font.h"
#include "document/settings.h"
#include "document/style_margins.h"
#include "html/page_catalogue.h"
#include "html/page_show.h"
#include "store/format.h"
#include "store/schema.h"
#include "system/system_info.h"
#include "views/html/entry_choice_dialog.h"
#include "views/html/help_window.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/default_period_dialog.h"
#include "views/turnover/calculator_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>

// The exchange gets two callbacks: the first marks the books changed and refreshes the status
// panes, the second only sets the modified flag. m_wait is declared before m_exchange, so it is
// already built when the exchange is given it.
CMainFrame::CMainFrame(CAppState& app, CVekDoc& doc, IPrompt& prompt, CViewFactories views,
                       CRecentFiles& recent)
    : m_app(app), m_doc(doc), m_prompt(prompt), m_factories(views), m_recent(recent),
      m_exchange(prompt, m_wait,
                 {[this] {
                      m_doc.MarkChanged();
                      UpdateStatusPanes();
                  },
                  [this] { m_doc.SetModifiedFlag(true); }}) {
    m_router.SetFrame(this);
    // The wait's progress window opens over this frame.
    m_wait.SetWindow(this);
    m_stack = new QStackedWidget(this);
    // Until the first view of the edition exists the frame shows an empty
    // area under its menus.
    m_empty = new QWidget(m_stack);
    m_empty->setAutoFillBackground(true);
    m_empty->setBackgroundRole(QPalette::Dark);
    m_stack->addWidget(m_empty);
    setCentralWidget(m_stack);

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    setAcceptDrops(true);
    setWindowIcon(AppIcon(m_app.firstEdition));

    // The smallest size the user can drag the window to.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize full = screen->size();
        // On a 1920×1080 screen the minimum is 960×508 (8640/17 rounded down) and the first size
        // 1440×810; std::max keeps the first size from falling below the minimum.
        setMinimumSize(full.width() / 2, full.height() * 8 / 17);
        resize(std::max(full.width() * 3 / 4, minimumWidth()),
               std::max(full.height() * 3 / 4, minimumHeight()));
    }
    // The status timer is connected here but started only by the first successful SwitchView,
    // while the router's periodic update starts at once with 500 ms.
    connect(&m_statusTimer, &QTimer::timeout, this, &CMainFrame::UpdateStatusPanes);
    m_router.StartPeriodicUpdate(500);

    UpdateTitle();
}

CMainFrame::~CMainFrame() {
    // After this body the members, m_views among them, are destroyed; by then the timer is stopped
    // and the router holds no view.
    m_statusTimer.stop();
    m_router.SetView(nullptr);
}

// ---------------------------------------------------------------- views

bool CMainFrame::CanShow(int kind) const {
    // Kinds run from 1 to kViewKinds, and a kind whose factory is null cannot be shown, so kind 0
    // (nothing shown yet) never can.
    return kind >= 1 && kind <= kViewKinds && m_factories[kind] != nullptr;
}

CVekView* CMainFrame::ActiveView() const {
    // Null until a view has been shown, since m_kind stays 0 until then.
    return FindView(m_kind);
}

CVekView* CMainFrame::FindView(int kind) const {
    auto it = m_views.find(kind);
    return it == m_views.end() ? nullptr : it->second.get();
}

CVekView* CMainFrame::ShowView(int kind) {
    // Null both when the kind cannot be made and when the switch is refused because the source
    // editor could not be left.
    return SwitchView(kind) ? FindView(kind) : nullptr;
}

void CMainFrame::ShowOperation(int journal, int rec) {
    // The journal changes before the switch, and it stays changed even when no journal view can be
    // shown; only a shown view is asked to select rec.
    m_app.currentJournal = journal;
    if (CVekView* view = ShowView(kJournalView))
        view->SelectOperations({rec});
}

int CMainFrame::FirstViewKind() const {
    return m_app.firstEdition ? kJournalView : kDocView;
}

bool CMainFrame::LeaveSourceEditor() {
    // Nothing is asked when another view is shown or the text is unchanged. Answering no gives the
    // changes up and the editor is left.
    if (m_kind != kTextView2 || !m_doc.IsSourceModified())
        return true;
    if (m_prompt.AskYesNo("Текст изменён. Сохранить?"))
        return m_doc.Save(*this); // a text that could not be written stays on screen
    return true;
}

bool CMainFrame::EditSource(SourceMode mode) {
    // SwitchView skips LeaveSourceEditor for kTextView2, so it is called here: reopening the
    // editor in another mode first saves or gives up the edited text. After a true switch
    // ActiveView is the editor, never null.
    if (!LeaveSourceEditor() || !SwitchView(kTextView2))
        return false;
    ActiveView()->OpenSourceFile(mode);
    return true;
}

bool CMainFrame::SwitchView(int kind) {
    // The source editor is left only after its changed text is saved or
    // given up.
    if (kind != kTextView2 && !LeaveSourceEditor())
        return false;
    // A page that exchanges data with the books hands them back first.
    TakePageData();
    // TakePageData above reads m_pageShown, so the flag is cleared only after it. The old view is
    // told it goes hidden even when kind is the view already shown.
    CVekView* old = ActiveView();
    if (old)
        old->OnReleaseHidden();
    m_pageShown = false;
    // A switch to the kind already shown succeeds only if that view exists.
    if (kind == m_kind)
        return old != nullptr;
    if (!CanShow(kind))
        return false;
    CVekView* view = FindView(kind);
    if (!view) {
        CViewContext context{m_app, m_doc, m_prompt, *this};
        std::unique_ptr<CVekView> made = m_factories[kind](context);
        // A null factory result leaves m_kind and the stack as they were.
        if (!made)
            return false;
        view = made.get();
        m_views[kind] = std::move(made);
        m_stack->addWidget(view->Widget());
        // The new view is added to the stack and initialised once; later switches reuse it.
        view->OnInitialUpdate();
    }
    m_kind = kind;
    m_stack->setCurrentWidget(view->Widget());
    view->Widget()->setFocus();
    // The router now targets the new view, and all command states are refreshed at once instead of
    // at the next periodic update.
    m_router.SetView(view);
    m_router.UpdateAll();
    // The clock starts with the first view shown.
    if (!m_statusTimer.isActive())
        m_statusTimer.start(1000);
    UpdateStatusPanes();
    return true;
}

void CMainFrame::ShowFirstView() {
    // The current journal (first edition) or document journal (second) becomes 0 even when the
    // switch fails.
    SwitchView(FirstViewKind());
    if (m_app.firstEdition)
        m_app.currentJournal = 0;
    else
        m_app.currentDocJournal = 0;
}

std::vector<std::string> CMainFrame::SourceEditorLines() {
    // Empty when the source editor is not the active view.
    CVekView* view = SourceEditorActive() ? ActiveView() : nullptr;
    return view ? view->SourceLines() : std::vector<std::string>{};
}

bool CMainFrame::ShowPage(int kind) {
    if (!IsPageView(kind))
        return false;
    // `before` is 0 when no view has been shown yet.
    const int before = m_kind;
    CVekView* view = ShowView(kind);
    if (!view)
        return false;
    // The result is kept in m_pageShown: only a page that really came up hands data back when it
    // is left. Example: from the journal view, a report page that cannot be shown switches back to
    // the journal; from another page view, or at start, the failed page view stays.
    m_pageShown = view->ShowCurrentPage();
    // A page that cannot be shown leaves the user where he was.
    if (!m_pageShown && before != kind && before != 0 && !IsPageView(before))
        SwitchView(before);
    return m_pageShown;
}

bool CMainFrame::ShowDocument(int journal, int document) {
    // Both indexes go into the shared app state before the document page is shown.
    m_app.currentDocJournal = journal;
    m_app.currentDocument = document;
    return ShowPage(kDocDocView);
}

// The source editor joins the pages here: F7 and F8 of the page views and of
// the lists, and the choices of the source code when a page is picked, come
// only through CanEditSource and EditSource.
bool CMainFrame::CanEditSource() const {
    return CanShow(kTextView2);
}

void CMainFrame::TakePageData() {
    // Only a page view that showed a page sends data back, into the books, through the document's
    // exchange path and current HTML name.
    if (!IsPageView(m_kind) || !m_pageShown)
        return;
    m_exchange.ReceiveDataFromPage(m_doc.Books(), m_doc.ExchangePath(), m_doc.CurrentHtmlName());
}

// ------------------------------------------------------------ commands

bool CMainFrame::ViewCommand(int id, int& kind) const {
    // Fixed ids map to one view kind each, and menu-made entries map by range, each range
    // kRangeSize ids long. Example: kDataSetFirst + 3 gives kDataView, and index 3 is later
    // recovered as id − kDataSetFirst.
    switch (id) {
    case ID_TO_JOURNAL:
        kind = kJournalView;
        return true;
    case ID_PLAN:
        kind = kPlanView;
        return true;
    case ID_BEGIN:
        kind = kBeginView;
        return true;
    case ID_TURNOVER:
        kind = kTurnView;
        return true;
    case ID_JOURNAL_LIST:
        kind = kJournalListView;
        return true;
    case ID_DOC_LIST:
        kind = kDocListView;
        return true;
    case ID_DATA_LIST:
        kind = kDataListView;
        return true;
    case ID_ACC_LIST:
        kind = kAccListView;
        return true;
    case ID_OPER_TYPES:
        kind = kOperView;
        return true;
    case ID_DR_JOURNAL:
        kind = kDRJournal;
        return true;
    case ID_TO_REPORT:
        kind = kAccView;
        return true;
    }
    if (id >= kJournalFirst && id < kJournalFirst + kRangeSize)
        kind = kJournalView;
    else if (id >= kDocJournalFirst && id < kDocJournalFirst + kRangeSize)
        kind = kDocView;
    else if (id >= kDataSetFirst && id < kDataSetFirst + kRangeSize)
        kind = kDataView;
    else if (id >= kReportFirst && id < kReportFirst + kRangeSize)
        kind = kAccView;
    else
        return false;
    return true;
}

bool CMainFrame::OnUpdateCommand(CCmdUI& ui) {
    const int id = ui.id();
    int kind = 0;
    if (ViewCommand(id, kind)) {
        bool enabled = CanShow(kind);
        // The current-report command also needs the current report to lie inside the report list
        // and to have a non-empty name; an empty name is a separator in the report menus.
        if (id == ID_TO_REPORT) {
            const CVariantTree& pages = m_doc.Catalogue();
            enabled =
                enabled && m_app.currentReport < pages.GetCount(schema::kAccList) &&
                !VarToString(pages.GetField(schema::kAccList, m_app.currentReport, schema::kAcc))
                     .empty();
        }
        ui.Enable(enabled);
        // Among the menu-made entries, only the one whose index equals the current one of its list
        // is checked.
        if (id >= kJournalFirst && id < kJournalFirst + kRangeSize)
            ui.SetCheck(id - kJournalFirst == m_app.currentJournal);
        else if (id >= kDocJournalFirst && id < kDocJournalFirst + kRangeSize)
            ui.SetCheck(id - kDocJournalFirst == m_app.currentDocJournal);
        else if (id >= kDataSetFirst && id < kDataSetFirst + kRangeSize)
            ui.SetCheck(id - kDataSetFirst == m_app.currentDataSet);
        else if (id >= kReportFirst && id < kReportFirst + kRangeSize)
            ui.SetCheck(id - kReportFirst == m_app.currentReport);
        return true;
    }
    // Recent-file ids are claimed here without changing their state.
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kMruCount)
        return true;
    // The ids before ID_FILE_SAVE are claimed with no condition; false at the end means the frame
    // does not know the id.
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE_AS:
    case ID_FILE_RESTORE:
    case ID_APP_EXIT:
    case ID_PRINT_FONT:
    case ID_PRINT_MARGINS:
    case ID_PROCESSOR:
    case ID_APP_ABOUT:
    case ID_HELP_INDEX:
    case ID_OPEN_EXAMPLE:
    case ID_KEY_F1:
    case ID_CALCULATOR:
        return true;
    case ID_FILE_SAVE:
        ui.Enable(m_doc.CanSave(*this));
        return true;
    case ID_VIEW_TOOLBAR:
        // isVisibleTo(this) reads the bar's own visibility relative to the frame, so the check
        // holds even while the frame itself is hidden.
        ui.SetCheck(m_toolBar && m_toolBar->isVisibleTo(this));
        return true;
    case ID_VIEW_STATUS_BAR:
        ui.SetCheck(statusBar()->isVisibleTo(this));
        return true;
    case ID_SOURCE_ACCESS:
        ui.SetCheck(m_app.sourceAccess);
        return true;
    case ID_SHOW_TAX_INFO:
        ui.SetCheck(!m_app.hideTaxInfo);
        return true;
    case ID_PAUSE_MODE:
    case ID_DEVELOPER_MODE:
        // The pause and developer modes exist only in the first edition.
        ui.Enable(m_app.firstEdition);
        return true;
    case ID_BEGIN_DATE:
        ui.Enable(CanShow(kBeginView));
        return true;
    case ID_DEFAULT_PERIOD:
        return true;
    case ID_FILE_EXPORT_TABLE:
        // Pages and the source editor are no tables.
        ui.Enable(ActiveView() && !IsPageView(m_kind) && m_kind != kTextView2);
        return true;
    }
    return false;
}

bool CMainFrame::OnCommand(int id) {
    int kind = 0;
    if (ViewCommand(id, kind)) {
        // ID_TO_REPORT also maps to kAccView and so ends here, reopening the current report;
        // operations journals and fixed views only switch.
        const bool docJournal = id >= kDocJournalFirst && id < kDocJournalFirst + kRangeSize;
        if (kind == kAccView || kind == kDataView || docJournal) {
            OpenPageEntry(id, kind);
            return true;
        }
        // Acts only on the operations journal range and returns at once for the fixed ids.
        DynamicCommand(id);
        SwitchView(kind);
        return true;
    }
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kMruCount) {
        OnRecentFile(id - ID_FILE_MRU_FILE1);
        return true;
    }
    switch (id) {
    case ID_FILE_NEW:
        NewDocument();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return true;
    case ID_FILE_RESTORE:
        OnFileRestore();
        return true;
    case ID_FILE_EXPORT_TABLE:
        OnExportTable();
        return true;
    case ID_APP_EXIT:
        close();
        return true;
    case ID_VIEW_TOOLBAR:
        m_toolBar->setVisible(!m_toolBar->isVisibleTo(this));
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisibleTo(this));
        return true;
    case ID_SOURCE_ACCESS:
        m_app.sourceAccess = !m_app.sourceAccess;
        return true;
    case ID_SHOW_TAX_INFO:
        // Only a journal view that is shown is rebuilt at once.
        m_app.hideTaxInfo = !m_app.hideTaxInfo;
        if (m_kind == kJournalView)
            if (CVekView* v = ActiveView())
                v->OnInitialUpdate();
        return true;
    case ID_PRINT_FONT:
        OnPrintFont();
        return true;
    case ID_PRINT_MARGINS:
        OnPrintMargins();
        return true;
    case ID_BEGIN_DATE:
        OnBeginDate();
        return true;
    case ID_DEFAULT_PERIOD:
        OnDefaultPeriod();
        return true;
    case ID_PAUSE_MODE:
        OnPauseMode();
        return true;
    case ID_DEVELOPER_MODE:
        OnDeveloperMode();
        return true;
    case ID_PROCESSOR:
        m_prompt.Info(ProcessorLine(ThisProcessor()));
        return true;
    case ID_CALCULATOR: {
        CCalculatorDlg calculator(m_app, m_doc, this);
        calculator.exec();
        return true;
    }
    case ID_HELP_INDEX:
    case ID_KEY_F1:
        OnHelp();
        return true;
    case ID_APP_ABOUT:
        OnAbout();
        return true;
    case ID_OPEN_EXAMPLE:
        // The demo books that come with the program, in its folder.
        OpenDocumentFile((std::filesystem::u8path(m_app.programDir) / "Пример.vek").string());
        return true;
    }
    return false;
}

void CMainFrame::DynamicCommand(int id) {
    // Example: kJournalFirst + 2 makes journal 2 current; other ids change nothing.
    if (id < kJournalFirst || id >= kJournalFirst + kRangeSize)
        return;
    m_app.currentJournal = id - kJournalFirst;
    // The chosen entry carries the radio mark from now on.
    RebuildDynamicMenus();
    // A journal shown again from its menu starts afresh.
    if (m_kind == kJournalView)
        if (CVekView* view = ActiveView())
            view->OnInitialUpdate();
}

void CMainFrame::OpenPageEntry(int id, int kind) {
    // What each list offers when its source code is open to the user: the
    // entry itself first, then its files in the source editor.
    struct Offer {
        // Points into m_app at the index this list keeps.
        int* current;
        // The first id of the list's range: the index is id − first.
        int first;
        PageListKind list;
        bool asked; // the choice dialog comes first
        // The texts of the choice dialog, index 0 being the entry itself.
        std::vector<const char*> choices;
        std::vector<SourceMode> modes; // of the choices after the first
    };
    const bool source = m_app.sourceAccess;
    // Reports ask whenever source access is on; data sets and document journals ask only when
    // developer mode is on too.
    const bool developer = source && m_app.developerMode;
    Offer offer = kind == kAccView
                      ? Offer{&m_app.currentReport,
                              kReportFirst,
                              PageListKind::Reports,
                              source,
                              {"&Отчёт", "&Исходный код отчёта", "Исходный код &диалога отчёта"},
                              {SourceMode::ReportPage, SourceMode::DialogPage}}
                  : kind == kDataView
                      ? Offer{&m_app.currentDataSet,
                              kDataSetFirst,
                              PageListKind::DataSets,
                              developer,
                              {"&Реквизиты", "&Исходный код реквизитов"},
                              {SourceMode::DataSetPage}}
                      : Offer{&m_app.currentDocJournal,
                              kDocJournalFirst,
                              PageListKind::DocJournals,
                              developer,
                              {"&Документ", "&Исходный код документа", "&Параметры документа"},
                              {SourceMode::DocumentPage, SourceMode::Description}};
    // A cancelled dialog puts this index back and rebuilds the menus, so the mark returns to the
    // old entry.
    const int previous = *offer.current;
    // ID_TO_REPORT reopens the current report, so its index stays.
    if (id != ID_TO_REPORT) {
        *offer.current = id - offer.first;
        // The chosen entry carries the radio mark from now on.
        RebuildDynamicMenus();
    }
    int choice = 0;
    if (offer.asked) {
        const CPageCatalogue list(offer.list, m_doc.Catalogue(), m_app.programDir);
        CEntryChoiceDialog dialog(list.NameAt(*offer.current), offer.choices, this);
        if (dialog.exec() != QDialog::Accepted) {
            *offer.current = previous;
            RebuildDynamicMenus();
            return;
        }
        choice = dialog.Choice();
    }
    // Example: for a report, choice 2 opens the source of its dialog, modes[1], that is
    // SourceMode::DialogPage.
    if (choice > 0) {
        EditSource(offer.modes[choice - 1]);
        return;
    }
    // Reports and data sets are pages; a document journal is shown in the kDocView table.
    if (kind != kDocView) {
        ShowPage(kind);
        return;
    }
    // A journal shown again from its menu starts afresh.
    if (m_kind == kDocView)
        if (CVekView* view = ActiveView())
            view->OnInitialUpdate();
    SwitchView(kDocView);
}

void CMainFrame::OnBeginDate() {
    CBeginDateDialog dialog(m_doc, m_prompt, this);
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A balances view kept hidden must show the new date too.
    SwitchView(kBeginView);
    DatesChanged();
}

void CMainFrame::OnDefaultPeriod() {
    CDefaultPeriodDialog dialog(m_doc, m_app.firstEdition, m_prompt, this);
    if (dialog.exec() == QDialog::Accepted)
        DatesChanged();
}

void CMainFrame::DatesChanged() {
    if (CVekView* view = ActiveView())
        view->OnDatesChanged();
    UpdateStatusPanes();
}

void CMainFrame::OnPauseMode() {
    m_app.pauseMode = !m_app.pauseMode;
    m_prompt.Warning(m_app.pauseMode ? "Режим \"Пауза\" установлен" : "Режим \"Пауза\" отменён");
}

void CMainFrame::OnDeveloperMode() {
    if (!m_prompt.AskYesNo("Вы являетесь разработчиком программы Зорна?"))
        return;
    m_app.developerMode = true;
    // Exactly three entries means the developer items are not in the menu yet, so a second use
    // inserts nothing. Each goes before the second entry: [a, b, c] becomes [a, ACC, b, c], then
    // [a, DATA, ACC, b, c], then [a, DOC, DATA, ACC, b, c].
    if (m_settingsMenu && m_settingsMenu->actions().size() == 3) {
        for (int id : std::initializer_list<int>{ID_ACC_LIST, ID_DATA_LIST, ID_DOC_LIST})
            m_settingsMenu->insertAction(m_settingsMenu->actions().at(1), m_router.Action(id));
    }
}

void CMainFrame::OnPrintFont() {
    bool ok = false;
    // The dialog starts from the stored print font, and a cancel changes nothing.
    const QFont chosen = QFontDialog::getFont(&ok, QFontOfPrintFont(m_app.printFont), this,
                                              QString::fromUtf8("Шрифт"));
    if (!ok)
        return;
    // The font is kept in the app state, written out by WritePrintFont and made the table
    // printer's default for the next print.
    m_app.printFont = PrintFontOfQFont(chosen);
    WritePrintFont(m_app.printFont);
    CTablePrinter::SetDefaultFont(QFontOfPrintFont(m_app.printFont));
}

void CMainFrame::OnPrintMargins() {
    // The margins live in style14.css in the program folder. A failed read is reported but the
    // dialog still opens, with the margins as they stand after that read; cancelling writes
    // nothing.
    const std::string path = m_app.ProgramFile("style14.css");
    CStyleMargins margins;
    if (!ReadStyleMargins(path, margins))
        m_prompt.Error(FormatMessage("Нет возможности открыть файл \"%s\"", {path}));
    if (!RunPrintMarginsDialog(this, margins))
        return;
    if (!WriteStyleMargins(path, margins))
        m_prompt.Error(FormatMessage("Нет возможности открыть файл \"%s\"", {path}));
}

void CMainFrame::OnHelp() {
    // At the part about the view shown.
    ShowHelpWindow(m_app, m_prompt, HelpAnchor(m_kind), this);
}

void CMainFrame::OnAbout() {
    RunAboutDialog(this, m_app);
}
