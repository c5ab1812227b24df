// CHelpWindow: the help of the running edition in the program's own browser,
// with "Оглавление" (the help file from its start), "Назад" and "Вперёд"
// through the pages seen (a beep when there is nowhere to go) and "Закрыть".
// F1 opens it at the part about the view shown: each kind of view has its
// anchor in the help files, all named in one table (HelpAnchor).
#pragma once

#include "store/prompt.h"

#include <QDialog>

#include <string>

struct CAppState;
class CWebBrowser2;

// The anchor of the help files that tells about view `kind` ("" for none).
// The help files of both editions carry these names.
const char* HelpAnchor(int kind);

// The help file of the edition: "Справка Зорна.htm" or "Справка Ведомир.htm"
// of the program folder.
std::string HelpFilePath(const CAppState& app);

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows `helpFile` at `anchor` (none when empty).
    CHelpWindow(IPrompt& prompt, std::string helpFile, const std::string& anchor,
                QWidget* parent = nullptr);

    CWebBrowser2& Browser() { return *m_browser; }

    void done(int result) override;

private:
    std::string m_file;
    CWebBrowser2* m_browser;
};

// Opens the help window of the edition at `anchor` and waits until it is
// closed; a help file that is not there is named in a message instead.
bool ShowHelpWindow(const CAppState& app, IPrompt& prompt, const std::string& anchor,
                    QWidget* parent);
