#include "app/vek_app.h"

#include "app/app_dialogs.h"
#include "app/main_frame.h"
#include "app/print_font.h"
#include "document/edition.h"
#include "document/page_exchange.h"
#include "document/settings.h"
#include "document/vek_doc.h"
#include "system/registry.h"
#include "views/html/help_window.h"
#include "widgets/message_box.h"
#include "widgets/table_print.h"
#include "widgets/ui_settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>

#include <filesystem>

namespace fs = std::filesystem;

bool ParseCommandLine(const std::vector<std::string>& args, CStartOptions& options,
                      std::string& error) {
    for (const std::string& arg : args) {
        if (arg.rfind("--edition=", 0) == 0) {
            options.edition = arg.substr(10);
            if (!EditionOfOption(*options.edition)) {
                error = "неизвестная редакция \"" + *options.edition + "\"";
                return false;
            }
        } else if (arg == "--print" || arg == "/p" || arg == "-p") {
            options.print = true;
        } else if (arg == "--show-help") {
            options.help = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            error = "неизвестный параметр \"" + arg + "\"";
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "можно открыть только один файл";
            return false;
        }
    }
    if (options.print && options.file.empty()) {
        error = "для печати нужен файл";
        return false;
    }
    if (options.help && (options.print || !options.file.empty())) {
        error = "справка открывается без файла и печати";
        return false;
    }
    return true;
}

std::string DeliveredDir() {
    const fs::path exe = QCoreApplication::applicationDirPath().toStdString();
    for (const fs::path& candidate :
         {exe / ".." / "share" / "zorna-vek" / "programdir", exe / ".." / "programdir"})
        if (fs::exists(candidate / "standard"))
            return candidate.lexically_normal().string();
#ifdef VEK_INSTALLED_PROGRAMDIR
    return VEK_INSTALLED_PROGRAMDIR;
#else
    return {};
#endif
}

CVekApp::CVekApp(CStartOptions options, IPrompt* prompt, CViewFactories views)
    : m_options(std::move(options)), m_views(views), m_prompt(prompt) {}

CVekApp::~CVekApp() {
    // The frame goes before the document its views show.
    m_frame.reset();
    m_doc.reset();
}

void CVekApp::PrepareState() {
    const auto settingsEdition =
        CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, kEditionValue);
    m_state.firstEdition = ChooseFirstEdition(EditionMarker(), m_options.edition, settingsEdition);
    // The desktop shows the launcher of the edition (its name and icon).
    QGuiApplication::setDesktopFileName(m_state.firstEdition ? "zorna-vek" : "vedomir-vek");
    if (!m_prompt) {
        m_box = std::make_unique<CMessageBox>(std::string(m_state.EditionName()));
        m_prompt = m_box.get();
    }
    // Column widths and other values of the views live in the settings.
    SetUiSettingsBackend(
        [](const std::string& name) {
            return CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, name).value_or("");
        },
        [](const std::string& name, const std::string& value) {
            CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, name, value);
        });
    m_recent.Load();

    // A fresh user gets program folders filled with the delivered files.
    PrepareProgramFolders(m_options.deliveredDir.empty() ? DeliveredDir() : m_options.deliveredDir);
    m_state.programDir = ReadProgramDir(m_state.firstEdition);
    m_state.uncheckedPageDir = ReadUncheckedPageDir();
}

bool CVekApp::ShowHelpOnly() {
    PrepareState();
    return ShowHelpWindow(m_state, *m_prompt, "", nullptr);
}

bool CVekApp::InitInstance() {
    PrepareState();
    // No page may read an announcement left over from an earlier run.
    WriteEmptyAnnouncement();

    m_state.printFont = ReadPrintFont();
    CTablePrinter::SetDefaultFont(QFontOfPrintFont(m_state.printFont));

    m_doc = std::make_unique<CVekDoc>(m_state, *m_prompt);
    m_frame = std::make_unique<CMainFrame>(m_state, *m_doc, *m_prompt, m_views, m_recent);
    if (m_box)
        m_box->SetParent(m_frame.get());
    m_frame->SwitchView(m_frame->FirstViewKind());

    bool ok =
        m_options.file.empty() ? m_frame->NewDocument() : m_frame->OpenDocumentFile(m_options.file);
    // A named file that cannot be opened (its message has been shown) leaves
    // the program on new books, as a failed File > Open does; only printing
    // it has nothing left to do.
    if (!ok && !m_options.file.empty() && !m_options.print)
        ok = m_frame->NewDocument();
    if (!ok)
        return false;
    if (!m_options.print)
        m_frame->show();
    return true;
}

bool CVekApp::PrintFirstView() {
    CVekView* view = m_frame->ActiveView();
    CPrintTable table;
    if (!view || !view->PrintContent(table)) {
        m_prompt->Error("Нет данных для печати");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    return CTablePrinter(CTablePrinter::DefaultFont()).Render(printer, table) > 0;
}
