// CVekApp: start-up of the desktop program. Chooses the edition, reads the
// settings, prepares the program folder and the data file of the page
// exchange, makes the document and the main frame, and runs the command line.
#pragma once

#include "document/app_state.h"
#include "document/recent_files.h"
#include "views/view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainFrame;
class CMessageBox;
class CVekDoc;
class IPrompt;

struct CStartOptions {
    std::optional<std::string> edition; // "--edition=zorna" or "--edition=vedomir"
    std::string file;                   // a ".vek" or DOS file to open
    bool print = false;                 // print the first view of the file, then end
    bool help = false;                  // show the edition's help, then end
    std::string deliveredDir;           // the delivered program-folder files; "" = installed
};

// [--edition=NAME] [--print | /p] [FILE], or [--edition=NAME] --show-help.
// False with `error` for what it does not understand.
bool ParseCommandLine(const std::vector<std::string>& args, CStartOptions& options,
                      std::string& error);

// Where the delivered program-folder files are: next to the build, or in the
// installed data folder.
std::string DeliveredDir();

class CVekApp {
public:
    // `prompt` answers the messages instead of message boxes (tests).
    explicit CVekApp(CStartOptions options, IPrompt* prompt = nullptr,
                     CViewFactories views = ProgramViews());
    ~CVekApp();

    // The start-up steps; false when the program should end (the command
    // line could not be carried out).
    bool InitInstance();
    // The print command: prints what the first view shows. False when there
    // was nothing to print.
    bool PrintFirstView();
    // The help of the edition without the main window (the launcher
    // "Справка Ведомир"); false when it could not be shown.
    bool ShowHelpOnly();

    CAppState& State() { return m_state; }
    CVekDoc& Doc() { return *m_doc; }
    CMainFrame& Frame() { return *m_frame; }
    IPrompt& Prompt() { return *m_prompt; }
    CRecentFiles& Recent() { return m_recent; }

private:
    // The edition, the message boxes, the settings and the program folders.
    void PrepareState();

    CStartOptions m_options;
    CViewFactories m_views;
    CAppState m_state;
    CRecentFiles m_recent;
    std::unique_ptr<CMessageBox> m_box;
    IPrompt* m_prompt;
    std::unique_ptr<CVekDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
