/*
 * Maps view kinds to help anchors, picks the help file for the program's edition, and shows it in
 * a modal browser dialog. ShowHelpWindow first checks that the file exists and reports a missing
 * one through the prompt, returning false. The dialog then navigates to the anchor, and its
 * buttons drive the browser's contents, back and forward.
 */
#include "views/html/help_window.h"

#include "browser/web_browser.h"
#include "document/app_state.h"
#include "views/view.h"
#include "widgets/qt_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

const char* HelpAnchor(int kind) {
    // One line per kind of view; the help files name their parts so.
    struct Row {
        int kind;
        const char* anchor;
    };
    static constexpr Row kAnchors[] = {
        {kJournalView, "journal"},
        {kDocView, "doc-table"},
        {kDocDocView, "document"},
        {kDataView, "data-set"},
        {kPlanView, "plan"},
        {kBeginView, "begin"},
        {kTurnView, "turnover"},
        {kAccView, "report"},
        {kJournalListView, "journal-list"},
        {kDocListView, "doc-list"},
        {kDataListView, "data-list"},
        {kAccListView, "report-list"},
        {kOperView, "oper-types"},
        {kTextView2, "source-editor"},
        {kDRJournal, "income-book"},
    };
    // Linear search of the table; a kind not listed gives the empty string, and the window then
    // opens the file without an anchor.
    for (const Row& row : kAnchors)
        if (row.kind == kind)
            return row.anchor;
    return "";
}

std::string HelpFilePath(const CAppState& app) {
    return app.ProgramFile(app.firstEdition ? "Справка Зорна.htm" : "Справка Ведомир.htm");
}

CHelpWindow::CHelpWindow(IPrompt& prompt, std::string helpFile, const std::string& anchor,
                         QWidget* parent)
    : QDialog(parent), m_file(std::move(helpFile)), m_browser(new CWebBrowser2(prompt, this)) {
    setObjectName("helpWindow");
    setWindowTitle(QString::fromUtf8("Справка"));
    m_browser->setObjectName("helpBrowser");
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* text, const char* name, auto action) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        // Turning auto-default off keeps a focused button from becoming the dialog's default, so
        // Enter is not taken by it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] {
            // Each action hands the focus back to the browser so keys keep reaching the page.
            action();
            m_browser->setFocus();
        });
        buttons->addWidget(b);
        return b;
    };
    button("Оглавление", "contents", [this] { m_browser->Navigate(Q(m_file)); });
    button("Назад", "back", [this] { m_browser->GoBack(); });
    button("Вперёд", "forward", [this] { m_browser->GoForward(); });
    buttons->addStretch(1);
    button("Закрыть", "close", [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    resize(760, 560);
    m_browser->Navigate(Q(anchor.empty() ? m_file : m_file + "#" + anchor));
    m_browser->setFocus();
}

void CHelpWindow::done(int result) {
    // The page is unloaded on each way of closing, since accept, reject and the close button all
    // end in done.
    m_browser->UnloadPage();
    QDialog::done(result);
}

bool ShowHelpWindow(const CAppState& app, IPrompt& prompt, const std::string& anchor,
                    QWidget* parent) {
    const std::string path = HelpFilePath(app);
    std::error_code ec;
    // u8path reads the UTF-8 name, and the error_code overload reports failure by returning false
    // instead of throwing, so an unreadable path counts as missing.
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec)) {
        prompt.Error(FormatMessage("Нет возможности открыть файл \"%s\"", {path}));
        return false;
    }
    CHelpWindow window(prompt, path, anchor, parent);
    window.exec();
    return true;
}
