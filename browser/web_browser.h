// CWebBrowser2: the browser in which the program shows its pages (reports,
// data sets, documents, help), with the operations the views and dialogs use:
// Navigate, GoBack, GoForward and Refresh, and printing.
//
// Pages come from the program folder through the program's URL scheme
// (RegisterPageScheme must be called before the application object exists).
// Page scripts call the controls of their OBJECT elements synchronously; the
// controls' events run the page's event procedures. Before the browser leaves
// a page (another page, back, forward, refresh, or UnloadPage when its window
// closes) it runs the page's unload procedures while the page can still store
// through its controls.
#pragma once

#include "system/dispatch.h"

#include <QPageLayout>
#include <QVariant>
#include <QWebEngineView>

#include <string_view>

class QPrinter;

class CWebBrowser2 : public QWebEngineView {
    Q_OBJECT
public:
    explicit CWebBrowser2(IPrompt& prompt, QWidget* parent = nullptr);
    ~CWebBrowser2() override;

    // The folder of pages named without one; the browser may read its files.
    static void SetProgramFolder(const QString& folder);
    static QString ProgramFolder();

    // Shows a page file: a name in the program folder or an absolute path,
    // optionally followed by "#anchor".
    void Navigate(const QString& file);
    // Back and forward in the history; a beep and false when there is nowhere to go.
    bool GoBack();
    bool GoForward();
    void Refresh();
    // Runs the shown page's unload procedures (once) and waits for them.
    void UnloadPage();

    // The page file shown ("" for none).
    QString PagePath() const;
    // Waits, the event loop running, until the page in progress has loaded;
    // false when it failed or did not load in time.
    bool WaitLoaded(int timeoutMs = 30000);
    // Runs JavaScript in the page and waits for its result.
    QVariant Evaluate(const QString& script);
    // The control of an OBJECT element of the shown page.
    IDispatchControl* Control(std::string_view objectId) const;
    // The status text the page set last.
    QString StatusText() const { return m_status; }

    // The page layout of the page set-up that pages write (SetMargins).
    static QPageLayout PrintLayout();
    // Prints the page; the engine runs the page's onbeforeprint and
    // onafterprint around it.
    bool Print(QPrinter& printer);
    bool PrintToPdf(const QString& filePath);
    bool PrintToPdf(const QString& filePath, const QPageLayout& layout);
    // With the print dialog, or in a preview window.
    void PrintWithDialog();
    void PrintPreview();

    IPrompt& Prompt() { return m_prompt; }
    int Id() const { return m_id; }

    // Called by the page service.
    // Runs the page's procedure of a control's event; with `wait`, returns
    // once it has run.
    void RunEvent(const QString& doc, const QString& objectId, const QString& event, bool wait);
    void SetStatus(const QString& text);

signals:
    void StatusTextChanged(const QString& text);

private:
    void Load(const QUrl& url);
    bool AcceptNavigation();

    IPrompt& m_prompt;
    int m_id = 0;
    bool m_loading = false;
    bool m_loadOk = false;
    bool m_ownNavigation = false; // the next navigation is the browser's own
    QString m_status;
};
