// A modal dialog with its own browser and an OK button, such as the report
// dialog that collects a report's parameters. However it closes, its page is
// unloaded first, so that the page's unload procedure stores what the user
// entered.
#pragma once

#include "store/prompt.h"

#include <QDialog>

class CWebBrowser2;
class QPushButton;

class CBrowserDialog : public QDialog {
    Q_OBJECT
public:
    CBrowserDialog(IPrompt& prompt, const QString& title, QWidget* parent = nullptr);

    CWebBrowser2& Browser() { return *m_browser; }
    QPushButton& OkButton() { return *m_ok; }
    // Shows the page file (see CWebBrowser2::Navigate) and runs the dialog.
    int ShowPage(const QString& file);

    void done(int result) override;

private:
    CWebBrowser2* m_browser;
    QPushButton* m_ok;
    bool m_closing = false;
};
