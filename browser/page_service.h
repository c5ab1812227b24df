// The browser side shared by every browser of the program: the scheme
// handler that serves page files and answers page scripts, and the bridge
// that keeps the controls of the shown pages. Internal to the browser host.
#pragma once

#include "browser/page_bridge.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWebEngineUrlSchemeHandler>

#include <functional>

class CWebBrowser2;

class CPageService : public QWebEngineUrlSchemeHandler, public IPageBridgeHost {
    Q_OBJECT
public:
    // The service of the default browser profile, installed on first use.
    static CPageService& Instance();

    int Add(CWebBrowser2* browser);
    void Remove(int id);
    // Lets the browser read the files of a folder (and below it).
    void AllowFolder(const QString& folder);
    CPageBridge& Bridge() { return m_bridge; }
    // Replaces the system beep (the tests count beeps).
    void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // The script every page of a browser runs first: the hook of its controls.
    static QString BridgeScript(int browser);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // IPageBridgeHost
    IPrompt& Prompt(int browser) override;
    void Beep() override;
    void Pause(int milliseconds) override;
    void FireEvent(int browser, const std::string& doc, const std::string& objectId,
                   const std::string& event) override;
    void StatusText(int browser, const std::string& text) override;

private:
    CPageService();
    void Answer(QWebEngineUrlRequestJob* job);
    void ServeFile(QWebEngineUrlRequestJob* job, const QString& path);
    bool Allowed(const QString& canonicalPath) const;

    CPageBridge m_bridge{*this};
    QHash<int, QPointer<CWebBrowser2>> m_browsers;
    int m_nextId = 1;
    QStringList m_folders; // canonical paths
    std::function<void()> m_beep;
    int m_serving = 0;        // calls of pages being answered now
    CScriptedPrompt m_nobody; // for a browser that has gone
};
