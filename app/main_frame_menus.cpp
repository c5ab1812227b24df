// The main window's actions, fixed menus, toolbar, status bar and the list of
// recent files.
#include "app/main_frame.h"

#include "app/menu_table.h"
#include "app/toolbar_icons.h"
#include "document/recent_files.h"
#include "store/format.h"
#include "store/schema.h"
#include "widgets/command_ids.h"
#include "widgets/qt_text.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

// Makes one router action per table item. The menu text gets a tab and keyText, so "Сохранить"
// shows as "Сохранить\tCtrl+S". An empty keyText adds no tab.
void CMainFrame::BuildActions() {
    auto add = [this](const CMenuItem& item) {
        QString text = QString::fromUtf8(item.text);
        if (*item.keyText)
            text += '\t' + QString::fromUtf8(item.keyText);
        // Only these four commands are toggles. Every other action is a plain command.
        const bool checkable = item.id == ID_VIEW_TOOLBAR || item.id == ID_VIEW_STATUS_BAR ||
                               item.id == ID_SOURCE_ACCESS || item.id == ID_SHOW_TAX_INFO;
        QAction* action = m_router.AddAction(item.id, text, checkable);
        QString tip = QString::fromUtf8(item.text);
        // '&' mnemonic markers are removed for tooltips, so "Список &реквизитов" shows as "Список
        // реквизитов".
        tip.remove('&');
        action->setToolTip(tip);
        action->setStatusTip(tip);
        if (!item.keys.empty()) {
            action->setShortcuts(QList<QKeySequence>(item.keys.begin(), item.keys.end()));
            // Keys work whether or not their item is in a menu.
            addAction(action);
        }
        // Every action gets an icon, but it is hidden in menus, so it appears only on toolbar
        // buttons.
        action->setIcon(ToolbarIcon(this, item.id));
        action->setIconVisibleInMenu(false);
    };
    for (const CMenuItem& item : MenuItems())
        add(item);
    if (m_app.firstEdition)
        for (const CMenuItem& item : FirstEditionKeys())
            add(item);
    // The Справка item shows F1; the key itself is the accelerator 32770.
}

// The object name keeps the '&' of the title. The router watches the menu, and m_menus records it
// for TopMenu.
QMenu* CMainFrame::AddMenu(const char* title) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromUtf8(title));
    m_router.WatchMenu(menu);
    m_menus.push_back(menu);
    return menu;
}

void CMainFrame::AddItem(QMenu* menu, int id) {
    if (id == kMenuSeparator)
        menu->addSeparator();
    else
        menu->addAction(m_router.Action(id));
}

// The comparison ignores '&', so "Отчёты" finds the menu titled "&Отчёты". Returns nullptr when no
// title matches.
QMenu* CMainFrame::TopMenu(const std::string& title) const {
    for (QMenu* m : m_menus)
        if (m->title().remove('&') == Q(title))
            return m;
    return nullptr;
}

// The order of AddMenu calls is the order of the menu bar. Which menus and items exist depends on
// the edition.
void CMainFrame::BuildMenus() {
    const bool first = m_app.firstEdition;
    m_fileMenu = AddMenu("&Файл");
    for (int id : std::initializer_list<int>{
             ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_RESTORE,
             kMenuSeparator, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_EXPORT_TABLE})
        AddItem(m_fileMenu, id);
    // The two separators bracket the recent-file list. RebuildRecentMenu inserts its items before
    // m_recentEnd, so they land between the separators and above Exit.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_recentEnd = m_fileMenu->addSeparator();
    AddItem(m_fileMenu, ID_APP_EXIT);
    // Rebuilt each time the File menu opens, so the list reflects m_recent's latest changes.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentMenu);
    RebuildRecentMenu();

    QMenu* edit = AddMenu("&Правка");
    for (int id : std::initializer_list<int>{
             ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, kMenuSeparator, ID_EDIT_ADD, ID_EDIT_CHANGE,
             ID_EDIT_CLEAR, kMenuSeparator, ID_EDIT_UP, ID_EDIT_DOWN, kMenuSeparator,
             ID_EDIT_SELECT_ALL, kMenuSeparator, ID_EDIT_FIND, ID_EDIT_FIND_NEXT})
        AddItem(edit, id);
    if (first)
        for (int id : std::initializer_list<int>{ID_EDIT_REPLACE, ID_EDIT_REPLACE_NEXT,
                                                 kMenuSeparator, ID_OPER_FILTER})
            AddItem(edit, id);

    QMenu* view = AddMenu("&Вид");
    AddItem(view, ID_VIEW_TOOLBAR);
    AddItem(view, ID_VIEW_STATUS_BAR);
    AddItem(view, kMenuSeparator);
    if (first) {
        AddItem(view, ID_SOURCE_ACCESS);
        AddItem(view, ID_SHOW_TAX_INFO);
        AddItem(view, kMenuSeparator);
    } else {
        // The second edition gives the shared print-font action a different text. It keeps its id
        // and handler.
        m_router.Action(ID_PRINT_FONT)
            ->setText(QString::fromUtf8("Шрифт для печати журналов документов..."));
    }
    for (int id : std::initializer_list<int>{ID_PRINT_FONT, ID_PRINT_MARGINS, kMenuSeparator,
                                             ID_LEVEL_UP, ID_PREV_DOC, ID_NEXT_DOC})
        AddItem(view, id);
    if (first)
        for (int id : std::initializer_list<int>{ID_TO_JOURNAL, ID_TO_REPORT})
            AddItem(view, id);
    AddItem(view, kMenuSeparator);
    AddItem(view, ID_OPTIMAL_WIDTH);

    if (first) {
        m_sourceMenu = AddMenu("&Исходные данные");
        for (int id : std::initializer_list<int>{ID_PLAN, ID_BEGIN_DATE, ID_BEGIN})
            AddItem(m_sourceMenu, id);
    } else {
        m_docJournalsMenu = AddMenu("&Журналы документов");
    }
    m_reportsMenu = AddMenu("&Отчёты");
    for (int id : std::initializer_list<int>{ID_DEFAULT_PERIOD, ID_CALCULATOR})
        AddItem(m_reportsMenu, id);
    if (first)
        AddItem(m_reportsMenu, ID_TURNOVER);
    if (first) {
        m_settingsMenu = AddMenu("&Настройка");
        for (int id : std::initializer_list<int>{ID_JOURNAL_LIST, kMenuSeparator, ID_OPER_TYPES})
            AddItem(m_settingsMenu, id);
    }
    QMenu* help = AddMenu("&Справка");
    AddItem(help, ID_HELP_INDEX);
    AddItem(help, ID_OPEN_EXAMPLE);
    AddItem(help, ID_APP_ABOUT);

    // Only non-null menus get the rebuild. Whether the source-data or the document-journal menu
    // exists depends on the edition.
    for (QMenu* m : {m_sourceMenu, m_reportsMenu, m_docJournalsMenu})
        if (m)
            connect(m, &QMenu::aboutToShow, this, &CMainFrame::RebuildDynamicMenus);
    // Built once now, so the menus have content before they are first shown.
    RebuildDynamicMenus();
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QString::fromUtf8("Панель инструментов"));
    m_toolBar->setObjectName("toolbar");
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    // Button order comes from ToolbarButtons, and kMenuSeparator entries become separators.
    for (int id : ToolbarButtons(m_app.firstEdition)) {
        if (id == kMenuSeparator)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_router.Action(id));
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    // The first edition has three panes and the second two. PaneText numbers them from 1 in the
    // same order.
    const int panes = m_app.firstEdition ? 3 : 2;
    for (int i = 0; i < panes; ++i) {
        auto* label = new QLabel(bar);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setObjectName(QString("pane%1").arg(i + 1));
        // Permanent widgets sit at the right of the status bar, and temporary messages do not hide
        // them.
        bar->addPermanentWidget(label);
        m_panes.push_back(label);
    }
    UpdateStatusPanes();
}

// pane is 1-based. First edition: 1 is the kDate0 date, 2 is the kDate1 - kDate2 period, 3 is the
// time. Second edition: 1 is the period, 2 is the time. Any other number gives an empty string.
// The spaces pad the text inside the sunken frames.
std::string CMainFrame::PaneText(int pane) const {
    const CVariantTree& books = m_doc.Books();
    auto date = [&](std::string_view name) { return DateText(VarToDate(books.GetProperty(name))); };
    std::string period = " " + date(schema::kDate1) + " - " + date(schema::kDate2);
    // Hours and minutes only, so a refresh only needs to come often enough to catch the minute
    // change.
    std::string clock = " " + QDateTime::currentDateTime().toString("HH:mm").toStdString() + " ";
    if (m_app.firstEdition) {
        switch (pane) {
        case 1:
            return " " + date(schema::kDate0);
        case 2:
            return period;
        case 3:
            return clock;
        }
    } else {
        switch (pane) {
        case 1:
            return period;
        case 2:
            return clock;
        }
    }
    return {};
}

void CMainFrame::UpdateStatusPanes() {
    for (size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setText(Q(PaneText(static_cast<int>(i) + 1)));
    UpdateTitle();
}

void CMainFrame::RebuildRecentMenu() {
    // Items from the previous build are removed first, so each opening of the menu shows the list
    // once.
    for (QAction* a : m_recentItems)
        m_fileMenu->removeAction(a);
    m_recentItems.clear();
    const auto& files = m_recent.Files();
    QAction* before = m_recentEnd;
    // At most kMruCount entries are shown. Entry i uses the action ID_FILE_MRU_FILE1 + i, so the
    // ids must be consecutive.
    for (size_t i = 0; i < files.size() && i < static_cast<size_t>(kMruCount); ++i) {
        QAction* a = m_router.Action(ID_FILE_MRU_FILE1 + static_cast<int>(i));
        // The number is the mnemonic: the first file "/a.vek" shows as "&1 /a.vek", reachable with
        // the 1 key.
        a->setText(QString("&%1 %2").arg(i + 1).arg(Q(files[i])));
        // Inserting each before the same end separator keeps the entries in list order.
        m_fileMenu->insertAction(before, a);
        m_recentItems.push_back(a);
    }
    // The separator before the list is there only with a list.
    m_recentSeparator->setVisible(!files.empty());
}
