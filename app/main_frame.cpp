#include "app/main_frame.h"

#include "app/app_dialogs.h"
#include "app/print_font.h"
#include "document/recent_files.h"
#include "document/settings.h"
#include "document/style_margins.h"
#include "store/format.h"
#include "store/schema.h"
#include "system/system_info.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/default_period_dialog.h"
#include "views/turnover/calculator_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/table_print.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include <filesystem>
#include <functional>

namespace {

// One menu item or accelerator: its id, text, the key shown in the menu and
// the keys that run it.
struct CItem {
    int id;
    const char* text;
    const char* keyText;
    std::vector<QKeySequence> keys;
};

const std::vector<CItem>& Items() {
    static const std::vector<CItem> items = {
        {ID_FILE_NEW, "Создать", "Ctrl+N", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ID_FILE_OPEN, "Открыть...", "Ctrl+O", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {ID_FILE_SAVE, "Сохранить", "Ctrl+S", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {ID_FILE_SAVE_AS, "Сохранить как...", "", {}},
        {ID_FILE_PRINT, "Печать...", "Ctrl+P", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ID_FILE_PRINT_PREVIEW, "Предварительный просмотр", "", {}},
        {ID_APP_EXIT, "Выход", "", {}},
        {ID_EDIT_CUT, "Вырезать в буфер", "Ctrl+X", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {ID_EDIT_COPY, "Копировать в буфер", "Ctrl+C", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {ID_EDIT_PASTE, "Вставить из буфера", "Ctrl+V", {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {ID_EDIT_ADD, "Добавить...", "Insert", {QKeySequence(Qt::Key_Insert)}},
        {ID_EDIT_CHANGE, "Изменить...", "Пробел", {QKeySequence(Qt::Key_Space)}},
        {ID_EDIT_CLEAR, "Удалить", "Delete", {QKeySequence(Qt::Key_Delete)}},
        {ID_EDIT_UP,
         "Переместить вверх",
         "-",
         {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}},
        {ID_EDIT_DOWN,
         "Переместить вниз",
         "+",
         {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)}},
        {ID_EDIT_SELECT_ALL, "Выделить всё", "Ctrl+A", {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {ID_EDIT_FIND, "Найти...", "Ctrl+F", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {ID_EDIT_FIND_NEXT, "Найти далее", "F3", {QKeySequence(Qt::Key_F3)}},
        {ID_EDIT_REPLACE, "Заменить", "Ctrl+H", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        {ID_EDIT_REPLACE_NEXT, "Заменить и найти далее", "F4", {QKeySequence(Qt::Key_F4)}},
        {ID_OPER_FILTER, "Фильтр операций...", "", {}},
        {ID_VIEW_TOOLBAR, "Панель инструментов", "", {}},
        {ID_VIEW_STATUS_BAR, "Строка состояния", "", {}},
        {ID_SOURCE_ACCESS, "Доступ к исходному коду отчётов", "", {}},
        {ID_SHOW_TAX_INFO, "Показывать информацию для регистров", "", {}},
        {ID_PRINT_FONT, "Шрифт для печати таблиц...", "", {}},
        {ID_PRINT_MARGINS, "Параметры печати документов и отчётов...", "", {}},
        {ID_LEVEL_UP, "На один уровень вверх", "Esc", {QKeySequence(Qt::Key_Escape)}},
        {ID_PREV_DOC,
         "К предыдущему документу",
         "Ctrl+Page Up",
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
        {ID_NEXT_DOC,
         "К следующему документу",
         "Ctrl+Page Down",
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {ID_TO_JOURNAL, "В текущий журнал операций", "", {}},
        {ID_TO_REPORT, "В текущий отчёт", "", {}},
        {ID_OPTIMAL_WIDTH, "Оптимальная ширина столбцов", "", {}},
        {ID_PLAN, "План счетов", "", {}},
        {ID_BEGIN_DATE, "Дата начального состояния счетов...", "", {}},
        {ID_BEGIN, "Начальное состояние счетов", "", {}},
        {ID_DEFAULT_PERIOD, "Отчётный период по умолчанию...", "", {}},
        {ID_CALCULATOR, "Калькулятор...", "Ctrl+F9", {QKeySequence(Qt::CTRL | Qt::Key_F9)}},
        {ID_TURNOVER, "Оборотно-сальдовая ведомость и карточки счетов", "", {}},
        {ID_JOURNAL_LIST, "Список журналов операций", "", {}},
        {ID_DOC_LIST, "Список журналов &документов", "", {}},
        {ID_DATA_LIST, "Список &реквизитов", "", {}},
        {ID_ACC_LIST, "Список от&чётов", "", {}},
        {ID_OPER_TYPES, "Типы операций", "", {}},
        {ID_DR_JOURNAL, "Книга доходов и расходов для ПБОЮЛ", "", {}},
        {ID_HELP_INDEX, "Справка", "F1", {}},
        {ID_APP_ABOUT, "О программе", "", {}},
        // Accelerators without menu items.
        {ID_KEY_F1, "", "", {QKeySequence(Qt::Key_F1)}},
        {ID_KEY_F7, "", "", {QKeySequence(Qt::Key_F7)}},
        {ID_KEY_F8, "", "", {QKeySequence(Qt::Key_F8)}},
        {ID_KEY_F9, "", "", {QKeySequence(Qt::Key_F9)}},
        {ID_KEY_CTRL_ENTER,
         "",
         "",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {ID_KEY_CTRL_DOWN, "", "", {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
        {ID_PROCESSOR, "", "", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)}},
    };
    return items;
}

// Accelerators of the first edition only.
const std::vector<CItem>& FirstEditionKeys() {
    static const std::vector<CItem> items = {
        {ID_DEVELOPER_MODE, "", "", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)}},
        {ID_PAUSE_MODE, "", "", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)}},
        {ID_KEY_F2, "", "", {QKeySequence(Qt::Key_F2)}},
        {ID_KEY_F5, "", "", {QKeySequence(Qt::Key_F5)}},
        {ID_KEY_F6, "", "", {QKeySequence(Qt::Key_F6)}},
        {ID_KEY_F11, "", "", {QKeySequence(Qt::Key_F11)}},
        {ID_KEY_F12, "", "", {QKeySequence(Qt::Key_F12)}},
    };
    return items;
}

constexpr int kSep = 0;

// Toolbar buttons of the two editions; 0 is a separator.
// clang-format off
const std::vector<int> kToolbarFirst = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kSep,
    ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, kSep,
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, kSep,
    ID_EDIT_ADD, ID_EDIT_CHANGE, ID_EDIT_CLEAR, kSep,
    ID_EDIT_UP, ID_EDIT_DOWN, kSep,
    ID_EDIT_FIND, ID_OPER_FILTER, kSep,
    ID_LEVEL_UP, ID_PREV_DOC, ID_NEXT_DOC, kSep,
    ID_TO_JOURNAL, ID_TO_REPORT, kSep,
    ID_OPTIMAL_WIDTH, kSep,
    ID_DEFAULT_PERIOD, ID_CALCULATOR, ID_TURNOVER, kSep,
    ID_OPER_TYPES, kSep,
    ID_HELP_INDEX};
const std::vector<int> kToolbarSecond = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kSep,
    ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, kSep,
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, kSep,
    ID_EDIT_ADD, ID_EDIT_CHANGE, ID_EDIT_CLEAR, kSep,
    ID_EDIT_UP, ID_EDIT_DOWN, kSep,
    ID_EDIT_FIND, kSep,
    ID_LEVEL_UP, ID_PREV_DOC, ID_NEXT_DOC, kSep,
    ID_OPTIMAL_WIDTH, kSep,
    ID_DEFAULT_PERIOD, ID_CALCULATOR, kSep,
    ID_HELP_INDEX};
// clang-format on

// A 16 by 16 button image: the style's own where there is one, otherwise a
// drawn sign.
QIcon ButtonIcon(QWidget* w, int id) {
    QStyle* s = w->style();
    switch (id) {
    case ID_FILE_NEW:
        return s->standardIcon(QStyle::SP_FileIcon);
    case ID_FILE_OPEN:
        return s->standardIcon(QStyle::SP_DialogOpenButton);
    case ID_FILE_SAVE:
        return s->standardIcon(QStyle::SP_DialogSaveButton);
    case ID_EDIT_CLEAR:
        return s->standardIcon(QStyle::SP_DialogDiscardButton);
    case ID_EDIT_UP:
        return s->standardIcon(QStyle::SP_ArrowUp);
    case ID_EDIT_DOWN:
        return s->standardIcon(QStyle::SP_ArrowDown);
    case ID_LEVEL_UP:
        return s->standardIcon(QStyle::SP_FileDialogToParent);
    case ID_PREV_DOC:
        return s->standardIcon(QStyle::SP_ArrowLeft);
    case ID_NEXT_DOC:
        return s->standardIcon(QStyle::SP_ArrowRight);
    default:
        break;
    }
    // Drawn pictures for the clipboard and printing.
    auto picture = [](const std::function<void(QPainter&)>& draw) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        draw(p);
        p.end();
        return QIcon(pm);
    };
    const QColor paper(Qt::white), body(0x9e, 0xb6, 0xd8);
    switch (id) {
    case ID_FILE_PRINT:
        return picture([&](QPainter& p) {
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(body);
            p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
        });
    case ID_FILE_PRINT_PREVIEW:
        return picture([&](QPainter& p) {
            p.setBrush(paper);
            p.drawRect(QRectF(2.5, 1.5, 9, 12));
            p.setBrush(body);
            p.drawEllipse(QRectF(6.5, 6.5, 6, 6));
            p.drawLine(QPointF(11.5, 11.5), QPointF(14.5, 14.5));
        });
    case ID_EDIT_COPY:
        return picture([&](QPainter& p) {
            p.setBrush(paper);
            p.drawRect(QRectF(1.5, 1.5, 8, 10));
            p.drawRect(QRectF(6.5, 4.5, 8, 10));
        });
    case ID_EDIT_PASTE:
        return picture([&](QPainter& p) {
            p.setBrush(QColor(0xc8, 0xa0, 0x60));
            p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1, 1);
            p.setBrush(body);
            p.drawRect(QRectF(5.5, 1.5, 4, 3));
            p.setBrush(paper);
            p.drawRect(QRectF(7.5, 6.5, 7, 8));
        });
    default:
        break;
    }
    static const std::map<int, const char*> signs = {
        {ID_EDIT_CUT, "✂"},       {ID_EDIT_ADD, "+"},   {ID_HELP_INDEX, "?"},
        {ID_EDIT_CHANGE, "✎"},    {ID_EDIT_FIND, "⌕"},  {ID_OPER_FILTER, "▽"},
        {ID_TO_JOURNAL, "Ж"},     {ID_TO_REPORT, "О"},  {ID_OPTIMAL_WIDTH, "↔"},
        {ID_DEFAULT_PERIOD, "П"}, {ID_CALCULATOR, "±"}, {ID_TURNOVER, "Σ"},
        {ID_OPER_TYPES, "Т"}};
    auto it = signs.find(id);
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1f, 0x3f, 0x7f));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter,
               QString::fromUtf8(it == signs.end() ? "•" : it->second));
    p.end();
    return QIcon(pm);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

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
    setWindowIcon(AppIcon());

    // The smallest size the user can drag the window to.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize full = screen->size();
        setMinimumSize(full.width() / 2, full.height() * 8 / 17);
        resize(std::max(full.width() * 3 / 4, minimumWidth()),
               std::max(full.height() * 3 / 4, minimumHeight()));
    }
    connect(&m_statusTimer, &QTimer::timeout, this, &CMainFrame::UpdateStatusPanes);
    m_router.StartPeriodicUpdate(500);

    UpdateTitle();
}

CMainFrame::~CMainFrame() {
    m_statusTimer.stop();
    m_router.SetView(nullptr);
}

// ---------------------------------------------------------------- views

bool CMainFrame::CanShow(int kind) const {
    return kind >= 1 && kind <= kViewKinds && m_factories[kind] != nullptr;
}

CVekView* CMainFrame::ActiveView() const {
    return FindView(m_kind);
}

CVekView* CMainFrame::FindView(int kind) const {
    auto it = m_views.find(kind);
    return it == m_views.end() ? nullptr : it->second.get();
}

CVekView* CMainFrame::ShowView(int kind) {
    return SwitchView(kind) ? FindView(kind) : nullptr;
}

void CMainFrame::ShowOperation(int journal, int rec) {
    m_app.currentJournal = journal;
    if (CVekView* view = ShowView(kJournalView))
        view->SelectOperations({rec});
}

int CMainFrame::FirstViewKind() const {
    if (!m_app.firstEdition)
        return kDocView;
    // Until the program has its operations journal the books open on the
    // chart of accounts.
    return CanShow(kJournalView) || !CanShow(kPlanView) ? kJournalView : kPlanView;
}

bool CMainFrame::SwitchView(int kind) {
    // The source editor is left only after its changed text is saved or
    // given up.
    if (m_kind == kTextView2 && kind != kTextView2 && m_doc.IsSourceModified() &&
        m_prompt.AskYesNo("Текст изменён. Сохранить?"))
        m_doc.Save(*this);
    // A page that exchanges data with the books hands them back first.
    TakePageData();
    CVekView* old = ActiveView();
    if (old)
        old->OnReleaseHidden();
    if (kind == m_kind)
        return old != nullptr;
    if (!CanShow(kind))
        return false;
    CVekView* view = FindView(kind);
    if (!view) {
        CViewContext context{m_app, m_doc, m_prompt, *this};
        std::unique_ptr<CVekView> made = m_factories[kind](context);
        if (!made)
            return false;
        view = made.get();
        m_views[kind] = std::move(made);
        m_stack->addWidget(view->Widget());
        view->OnInitialUpdate();
    }
    m_kind = kind;
    m_stack->setCurrentWidget(view->Widget());
    view->Widget()->setFocus();
    m_router.SetView(view);
    m_router.UpdateAll();
    // The clock starts with the first view shown.
    if (!m_statusTimer.isActive())
        m_statusTimer.start(1000);
    UpdateStatusPanes();
    return true;
}

void CMainFrame::ShowFirstView() {
    SwitchView(FirstViewKind());
    if (m_app.firstEdition)
        m_app.currentJournal = 0;
    else
        m_app.currentDocJournal = 0;
}

std::vector<std::string> CMainFrame::SourceEditorLines() {
    CVekView* view = SourceEditorActive() ? ActiveView() : nullptr;
    return view ? view->SourceLines() : std::vector<std::string>{};
}

void CMainFrame::TakePageData() {
    if (!IsPageView(m_kind))
        return;
    m_exchange.ReceiveDataFromPage(m_doc.Books(), m_doc.ExchangePath(), m_doc.CurrentHtmlName());
}

// ------------------------------------------------------------- building

void CMainFrame::BuildActions() {
    auto add = [this](const CItem& item) {
        QString text = QString::fromUtf8(item.text);
        if (*item.keyText)
            text += '\t' + QString::fromUtf8(item.keyText);
        const bool checkable = item.id == ID_VIEW_TOOLBAR || item.id == ID_VIEW_STATUS_BAR ||
                               item.id == ID_SOURCE_ACCESS || item.id == ID_SHOW_TAX_INFO;
        QAction* action = m_router.AddAction(item.id, text, checkable);
        QString tip = QString::fromUtf8(item.text);
        tip.remove('&');
        action->setToolTip(tip);
        action->setStatusTip(tip);
        if (!item.keys.empty()) {
            action->setShortcuts(QList<QKeySequence>(item.keys.begin(), item.keys.end()));
            // Keys work whether or not their item is in a menu.
            addAction(action);
        }
        action->setIcon(ButtonIcon(this, item.id));
        action->setIconVisibleInMenu(false);
    };
    for (const CItem& item : Items())
        add(item);
    if (m_app.firstEdition)
        for (const CItem& item : FirstEditionKeys())
            add(item);
    // The Справка item shows F1; the key itself is the accelerator 32770.
}

QMenu* CMainFrame::AddMenu(const char* title) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromUtf8(title));
    m_router.WatchMenu(menu);
    m_menus.push_back(menu);
    return menu;
}

void CMainFrame::AddItem(QMenu* menu, int id) {
    if (id == kSep)
        menu->addSeparator();
    else
        menu->addAction(m_router.Action(id));
}

QMenu* CMainFrame::TopMenu(const std::string& title) const {
    for (QMenu* m : m_menus)
        if (m->title().remove('&') == Q(title))
            return m;
    return nullptr;
}

void CMainFrame::BuildMenus() {
    const bool first = m_app.firstEdition;
    m_fileMenu = AddMenu("&Файл");
    for (int id :
         std::initializer_list<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, kSep,
                                    ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        AddItem(m_fileMenu, id);
    m_recentSeparator = m_fileMenu->addSeparator();
    m_recentEnd = m_fileMenu->addSeparator();
    AddItem(m_fileMenu, ID_APP_EXIT);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentMenu);
    RebuildRecentMenu();

    QMenu* edit = AddMenu("&Правка");
    for (int id : std::initializer_list<int>{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, kSep,
                                             ID_EDIT_ADD, ID_EDIT_CHANGE, ID_EDIT_CLEAR, kSep,
                                             ID_EDIT_UP, ID_EDIT_DOWN, kSep, ID_EDIT_SELECT_ALL,
                                             kSep, ID_EDIT_FIND, ID_EDIT_FIND_NEXT})
        AddItem(edit, id);
    if (first)
        for (int id : std::initializer_list<int>{ID_EDIT_REPLACE, ID_EDIT_REPLACE_NEXT, kSep,
                                                 ID_OPER_FILTER})
            AddItem(edit, id);

    QMenu* view = AddMenu("&Вид");
    AddItem(view, ID_VIEW_TOOLBAR);
    AddItem(view, ID_VIEW_STATUS_BAR);
    AddItem(view, kSep);
    if (first) {
        AddItem(view, ID_SOURCE_ACCESS);
        AddItem(view, ID_SHOW_TAX_INFO);
        AddItem(view, kSep);
    } else {
        m_router.Action(ID_PRINT_FONT)
            ->setText(QString::fromUtf8("Шрифт для печати журналов документов..."));
    }
    for (int id : std::initializer_list<int>{ID_PRINT_FONT, ID_PRINT_MARGINS, kSep, ID_LEVEL_UP,
                                             ID_PREV_DOC, ID_NEXT_DOC})
        AddItem(view, id);
    if (first)
        for (int id : std::initializer_list<int>{ID_TO_JOURNAL, ID_TO_REPORT})
            AddItem(view, id);
    AddItem(view, kSep);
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
        for (int id : std::initializer_list<int>{ID_JOURNAL_LIST, kSep, ID_OPER_TYPES})
            AddItem(m_settingsMenu, id);
    }
    QMenu* help = AddMenu("&Справка");
    AddItem(help, ID_HELP_INDEX);
    AddItem(help, ID_APP_ABOUT);

    for (QMenu* m : {m_sourceMenu, m_reportsMenu, m_docJournalsMenu})
        if (m)
            connect(m, &QMenu::aboutToShow, this, &CMainFrame::RebuildDynamicMenus);
    RebuildDynamicMenus();
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QString::fromUtf8("Панель инструментов"));
    m_toolBar->setObjectName("toolbar");
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    for (int id : m_app.firstEdition ? kToolbarFirst : kToolbarSecond) {
        if (id == kSep)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_router.Action(id));
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    const int panes = m_app.firstEdition ? 3 : 2;
    for (int i = 0; i < panes; ++i) {
        auto* label = new QLabel(bar);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setObjectName(QString("pane%1").arg(i + 1));
        bar->addPermanentWidget(label);
        m_panes.push_back(label);
    }
    UpdateStatusPanes();
}

std::string CMainFrame::PaneText(int pane) const {
    const CVariantTree& books = m_doc.Books();
    auto date = [&](std::string_view name) { return DateText(VarToDate(books.GetProperty(name))); };
    const std::string period = " " + date(schema::kDate1) + " - " + date(schema::kDate2);
    const std::string clock =
        " " + QDateTime::currentDateTime().toString("HH:mm").toStdString() + " ";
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
}

// --------------------------------------------------------- dynamic menus

void CMainFrame::RebuildDynamicMenus() {
    for (int id : m_dynamicIds)
        m_router.RemoveAction(id);
    m_dynamicIds.clear();
    m_dynamicMenus.clear();

    // Everything after the fixed items goes; the fixed items stay.
    auto drop = [](QMenu* menu, QAction* a) {
        menu->removeAction(a);
        if (a->menu())
            a->menu()->deleteLater(); // a report folder
        else if (a->isSeparator())
            a->deleteLater();
    };
    auto clearFrom = [&](QMenu* menu, int keep) {
        QList<QAction*> actions = menu->actions();
        for (int i = keep; i < actions.size(); ++i)
            drop(menu, actions[i]);
    };
    auto clearBefore = [&](QMenu* menu, int keepFromEnd) {
        QList<QAction*> actions = menu->actions();
        for (int i = 0; i + keepFromEnd < actions.size(); ++i)
            drop(menu, actions[i]);
    };
    auto item = [this](QMenu* menu, QAction* before, int id, const std::string& name,
                       bool current) {
        QAction* a = m_router.AddAction(id, Q(name), true);
        a->setChecked(current);
        m_dynamicIds.push_back(id);
        menu->insertAction(before, a);
    };
    auto separator = [](QMenu* menu, QAction* before) { menu->insertSeparator(before); };

    const CVariantTree& books = m_doc.Books();
    const CVariantTree& pages = m_doc.Catalogue();
    const int journals = std::min(books.GetCount(schema::kJournalList), kRangeSize);
    const int docJournals = std::min(pages.GetCount(schema::kDocList), kRangeSize);
    const int dataSets = std::min(pages.GetCount(schema::kDataList), kRangeSize);
    const int reports = std::min(pages.GetCount(schema::kAccList), kRangeSize);

    auto addJournalsAndSets = [&](QMenu* menu, QAction* before, bool withJournals) {
        if (withJournals) {
            for (int i = 0; i < journals; ++i)
                item(menu, before, kJournalFirst + i,
                     VarToString(books.GetField(schema::kJournalList, i, schema::kJournal)),
                     i == m_app.currentJournal);
            separator(menu, before);
        }
        for (int i = 0; i < docJournals; ++i)
            item(menu, before, kDocJournalFirst + i,
                 VarToString(pages.GetField(schema::kDocList, i, schema::kDoc)),
                 i == m_app.currentDocJournal);
        separator(menu, before);
        for (int i = 0; i < dataSets; ++i)
            item(menu, before, kDataSetFirst + i,
                 VarToString(pages.GetField(schema::kDataList, i, schema::kData)),
                 i == m_app.currentDataSet);
        if (withJournals)
            separator(menu, before);
    };

    if (m_sourceMenu) {
        // Journals, document journals and data sets above the three fixed items.
        clearBefore(m_sourceMenu, 3);
        addJournalsAndSets(m_sourceMenu, m_sourceMenu->actions().value(0), true);
    }
    if (m_docJournalsMenu) {
        clearFrom(m_docJournalsMenu, 0);
        addJournalsAndSets(m_docJournalsMenu, nullptr, false);
    }
    if (m_reportsMenu) {
        const int fixed = m_app.firstEdition ? 3 : 2;
        clearFrom(m_reportsMenu, fixed);
        if (reports > 0)
            m_reportsMenu->addSeparator();
        auto entry = [&](QMenu* menu, int i) {
            const std::string name = VarToString(pages.GetField(schema::kAccList, i, schema::kAcc));
            if (name.empty())
                menu->addSeparator();
            else
                item(menu, nullptr, kReportFirst + i, name, i == m_app.currentReport);
        };
        for (int i = 0; i < reports;) {
            const int count = VarToInt(pages.GetField(schema::kAccList, i, schema::kMenu));
            if (m_app.firstEdition && count > 0) {
                // A folder: its submenu holds the `count` entries after it.
                const std::string name =
                    VarToString(pages.GetField(schema::kAccList, i, schema::kAcc));
                QMenu* folder = m_reportsMenu->addMenu(Q(name));
                m_dynamicMenus.push_back(folder);
                for (int k = i + 1; k <= i + count && k < reports; ++k)
                    entry(folder, k);
                i += count + 1;
                continue;
            }
            entry(m_reportsMenu, i);
            ++i;
        }
    }
    m_router.UpdateAll();
}

// ------------------------------------------------------------ commands

bool CMainFrame::ViewCommand(int id, int& kind) const {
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
        if (id == ID_TO_REPORT) {
            const CVariantTree& pages = m_doc.Catalogue();
            enabled =
                enabled && m_app.currentReport < pages.GetCount(schema::kAccList) &&
                !VarToString(pages.GetField(schema::kAccList, m_app.currentReport, schema::kAcc))
                     .empty();
        }
        ui.Enable(enabled);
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
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kMruCount)
        return true;
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE_AS:
    case ID_APP_EXIT:
    case ID_PRINT_FONT:
    case ID_PRINT_MARGINS:
    case ID_PROCESSOR:
    case ID_APP_ABOUT:
    case ID_HELP_INDEX:
    case ID_KEY_F1:
    case ID_CALCULATOR:
        return true;
    case ID_FILE_SAVE:
        ui.Enable(m_doc.CanSave(*this));
        return true;
    case ID_VIEW_TOOLBAR:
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
        ui.Enable(m_app.firstEdition);
        return true;
    case ID_BEGIN_DATE:
        ui.Enable(CanShow(kBeginView));
        return true;
    case ID_DEFAULT_PERIOD:
        return true;
    }
    return false;
}

bool CMainFrame::OnCommand(int id) {
    int kind = 0;
    if (ViewCommand(id, kind)) {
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
    }
    return false;
}

void CMainFrame::DynamicCommand(int id) {
    if (id >= kJournalFirst && id < kJournalFirst + kRangeSize)
        m_app.currentJournal = id - kJournalFirst;
    else if (id >= kDocJournalFirst && id < kDocJournalFirst + kRangeSize)
        m_app.currentDocJournal = id - kDocJournalFirst;
    else if (id >= kDataSetFirst && id < kDataSetFirst + kRangeSize)
        m_app.currentDataSet = id - kDataSetFirst;
    else if (id >= kReportFirst && id < kReportFirst + kRangeSize)
        m_app.currentReport = id - kReportFirst;
    else
        return;
    // The chosen entry carries the radio mark from now on.
    RebuildDynamicMenus();
    // A journal or a page shown again from its menu starts afresh.
    if (CVekView* view = FindView(m_kind); view && m_kind != 0) {
        int kind = 0;
        if (ViewCommand(id, kind) && kind == m_kind)
            view->OnInitialUpdate();
    }
}

void CMainFrame::OnBeginDate() {
    CBeginDateDialog dialog(m_doc, m_prompt, this);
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
    if (m_settingsMenu && m_settingsMenu->actions().size() == 3) {
        for (int id : std::initializer_list<int>{ID_ACC_LIST, ID_DATA_LIST, ID_DOC_LIST})
            m_settingsMenu->insertAction(m_settingsMenu->actions().at(1), m_router.Action(id));
    }
}

void CMainFrame::OnPrintFont() {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, QFontOfPrintFont(m_app.printFont), this,
                                              QString::fromUtf8("Шрифт"));
    if (!ok)
        return;
    m_app.printFont = PrintFontOfQFont(chosen);
    WritePrintFont(m_app.printFont);
    CTablePrinter::SetDefaultFont(QFontOfPrintFont(m_app.printFont));
}

void CMainFrame::OnPrintMargins() {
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
    const std::string path =
        m_app.ProgramFile(m_app.firstEdition ? "Справка Зорна.htm" : "Справка Ведомир.htm");
    if (!std::filesystem::exists(std::filesystem::u8path(path)) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path))))
        m_prompt.Error(FormatMessage("Нет возможности открыть файл \"%s\"", {path}));
}

void CMainFrame::OnAbout() {
    RunAboutDialog(this, m_app);
}

// ------------------------------------------------------------ documents

void CMainFrame::UpdateTitle() {
    const std::string edition = m_app.firstEdition ? "Зорна 2005" : "Ведомир 2005";
    setWindowTitle(Q(m_doc.Title() + " - " + edition));
}

void CMainFrame::BooksReplaced() {
    for (auto& [kind, view] : m_views)
        view->OnInitialUpdate();
    RebuildDynamicMenus();
    UpdateStatusPanes();
    UpdateTitle();
}

bool CMainFrame::NewDocument() {
    if (!m_doc.NewFile(*this))
        return false;
    m_app.documentOpened = true;
    BooksReplaced();
    return true;
}

bool CMainFrame::OpenDocumentFile(const std::string& path) {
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
    m_recent.Add(path);
    m_recent.Save();
    BooksReplaced();
    return true;
}

std::string CMainFrame::AskSavePath(const std::string& title) {
    if (m_chooseFile)
        return m_chooseFile(true, title);
    QString suggested = Q(m_doc.PathName().empty() ? title + ".vek" : m_doc.PathName());
    QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Сохранить как"), suggested,
                                                QString::fromUtf8("База данных Зорна (*.vek)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += ".vek";
    return path.toStdString();
}

void CMainFrame::OnFileOpen() {
    std::string path;
    if (m_chooseFile) {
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
    const bool books = !SourceEditorActive();
    const bool ok = m_doc.Save(*this);
    if (ok && books) {
        m_recent.Add(m_doc.PathName());
        m_recent.Save();
    }
    UpdateTitle();
    return ok;
}

bool CMainFrame::OnFileSaveAs() {
    const std::string path = AskSavePath(m_doc.Title());
    if (path.empty())
        return false;
    if (!m_doc.SaveAs(path))
        return false;
    m_recent.Add(path);
    m_recent.Save();
    UpdateTitle();
    return true;
}

void CMainFrame::RebuildRecentMenu() {
    for (QAction* a : m_recentItems)
        m_fileMenu->removeAction(a);
    m_recentItems.clear();
    const auto& files = m_recent.Files();
    QAction* before = m_recentEnd;
    for (size_t i = 0; i < files.size() && i < static_cast<size_t>(kMruCount); ++i) {
        QAction* a = m_router.Action(ID_FILE_MRU_FILE1 + static_cast<int>(i));
        a->setText(QString("&%1 %2").arg(i + 1).arg(Q(files[i])));
        m_fileMenu->insertAction(before, a);
        m_recentItems.push_back(a);
    }
    // The separator before the list is there only with a list.
    m_recentSeparator->setVisible(!files.empty());
}

void CMainFrame::OnRecentFile(int index) {
    const auto& files = m_recent.Files();
    if (index < 0 || static_cast<size_t>(index) >= files.size())
        return;
    const std::string path = files[index];
    OpenDocumentFile(path);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_doc.SaveModified(*this)) {
        event->ignore();
        return;
    }
    m_statusTimer.stop();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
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
    if (!m_statusTimer.isActive())
        m_statusTimer.start(1000);
}
