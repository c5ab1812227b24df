/*
 * Serves the program's own URL scheme to the browser engine: page files from the allowed folders,
 * and the requests that page scripts send to the control bridge. Each request the engine hands to
 * requestStarted goes through Answer. Answer passes bridge paths to CPageBridge::Handle and every
 * other path to ServeFile, which re-encodes pages and style sheets as UTF-8 and runs pages through
 * PreparePageText. The script each page runs first sends synchronous GET requests under
 * kBridgePath, carrying the browser id and a document token. The same object is the bridge's host:
 * it maps the ids given by Add to their browsers, and m_serving, counted around each bridge call,
 * tells FireEvent whether a page is waiting for an answer.
 */
#include "browser/page_service.h"

#include "browser/page_scheme.h"
#include "browser/page_source.h"
#include "browser/web_browser.h"
#include "store/codepage.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

// The host part of every URL of the scheme; Answer denies requests naming any other host, and
// PageFilePath answers empty for them.
constexpr char kHost[] = "app";
// The path under which page scripts reach the program.
constexpr char kBridgePath[] = "/__vek__/";

// The hook of the page's controls (the VBScript runtime calls it) and its
// helpers: control creation from the OBJECT elements, the pictures of the
// controls that draw their box, script errors, message boxes, the status text
// and the unload procedures the browser runs itself.
// Every call is a synchronous request to the program, answered on its own
// thread before the script goes on.
constexpr char kBridgeScript[] = R"JS(
(function () {
"use strict";
if (location.protocol !== "vek:" || window.__vekHost) return;
const browser = %1;
const doc = Date.now().toString(36) + Math.random().toString(36).slice(2);
const lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:[^\uD800-\uDBFF]|^)[\uDC00-\uDFFF]/g;
let unloaded = false;

function request(action, pairs) {
    let q = "b=" + browser + "&d=" + doc;
    for (const [k, v] of pairs)
        q += "&" + k + "=" + encodeURIComponent(String(v).replace(lone, "\uFFFD"));
    try {
        const x = new XMLHttpRequest();
        x.open("GET", location.origin + "/__vek__/" + action + "?" + q, false);
        x.send();
        return x.responseText ? JSON.parse(x.responseText) : null;
    } catch (e) {
        // The program could not be reached (an argument beyond the length
        // of a request, a page being torn down): the call fails.
        return { vt: "error", number: 5 };
    }
}
function arg(v) {
    if (v === null || v === undefined) return "e";
    switch (typeof v) {
    case "string": return "s" + v;
    case "boolean": return v ? "b1" : "b0";
    case "number":
        return Number.isInteger(v) && v >= -2147483648 && v <= 2147483647 ? "i" + v : "r" + v;
    case "object":
        if (v.vt === "null") return "n";
        if (v.vt === "date") return "d" + Number(v.v);
        if (v.vt === "cy") return "r" + Number(v.v);
        if (v.vt === "empty") return "e";
    }
    return "s" + String(v);
}
const created = new Set();
// An OBJECT without an id (a ruling line no script talks to) still gets its
// control, under a name no id can have.
const unnamed = new WeakMap();
let lastUnnamed = 0;
function keyOf(el) {
    if (el.id) return el.id;
    if (!unnamed.has(el)) unnamed.set(el, " " + ++lastUnnamed);
    return unnamed.get(el);
}
function objectElement(id) {
    const el = document.getElementById(id);
    if (el && el.tagName === "OBJECT") return el;
    const l = String(id).toLowerCase();
    for (const o of document.getElementsByTagName("object"))
        if ((o.id || "").toLowerCase() === l) return o;
    return null;
}
function create(el) {
    const cls = (el.getAttribute("classid") || "").trim();
    const key = keyOf(el).toLowerCase();
    if (!/^clsid:/i.test(cls) || created.has(key)) return;
    created.add(key);
    const pairs = [["o", keyOf(el)], ["c", cls]];
    for (const p of el.getElementsByTagName("param"))
        pairs.push(["pn", p.getAttribute("name") || ""], ["pv", p.getAttribute("value") || ""]);
    const answer = request("create", pairs);
    if (!(answer && answer.vt === "error")) paint(el);
}
// A control that shows something has its picture as the background of its
// OBJECT's box, at the box's size and place in the layout; it is printed as
// it is shown.
const drawn = new Set();
function paint(el) {
    const key = keyOf(el);
    const svg = request("picture", [["o", key]]);
    const s = el.style;
    if (typeof svg !== "string") {
        if (drawn.delete(key.toLowerCase())) s.backgroundImage = "";
        return;
    }
    drawn.add(key.toLowerCase());
    if (getComputedStyle(el).display === "inline") s.display = "inline-block";
    s.backgroundImage = 'url("data:image/svg+xml,' + encodeURIComponent(svg) + '")';
    s.backgroundSize = "100% 100%";
    s.backgroundRepeat = "no-repeat";
    s.overflow = "hidden";
    s.setProperty("print-color-adjust", "exact");
    s.setProperty("-webkit-print-color-adjust", "exact");
}
function member(action, id, name, values) {
    if (unloaded) return null;
    const el = objectElement(id);
    if (el) create(el);
    const answer = request(action, [["o", id], ["m", name]].concat(values.map(v => ["a", arg(v)])));
    if (el && drawn.has(keyOf(el).toLowerCase())) paint(el);
    return answer;
}
Object.defineProperty(window, "__vekDoc", { value: doc });
Object.defineProperty(window, "__vekHost", { value: {
    call: (id, name, args) => member("call", id, name, args || []),
    put: (id, name, value) => member("put", id, name, [value]),
    msgBox: (text, buttons) => {
        const answer = request("msgbox", [["t", text], ["k", buttons | 0]]);
        return typeof answer === "number" ? answer : 1;
    },
    scriptError: (line, number, text) => { request("error", [["l", line | 0], ["n", number | 0], ["t", text]]); },
    translate: (kind, code) => request("translate", [["k", kind | 0], ["t", code]]),
}});
// A control's event: the page's procedure id_event (the VBScript runtime's
// dispatcher when there is one, else a script function of that name).
Object.defineProperty(window, "__vekEvent", { value: function (id, event) {
    if (typeof window.__vekFireEvent === "function") { window.__vekFireEvent(id, event); return; }
    const name = (id + "_" + event).toLowerCase();
    for (const k of Object.keys(window))
        if (k.toLowerCase() === name && typeof window[k] === "function") { window[k](); return; }
}});

let status = "";
Object.defineProperty(window, "status", { configurable: true,
    get: () => status,
    set: v => { status = v === null || v === undefined ? "" : String(v); request("status", [["t", status]]); }
});

// The unload procedures are kept aside, so that the program can run them
// while the page can still talk to it (before it navigates away or closes a
// dialog), and only once.
const unloadHandlers = [];
const addListener = window.addEventListener, removeListener = window.removeEventListener;
window.addEventListener = function (type, handler, options) {
    if (String(type).toLowerCase() !== "unload") return addListener.call(this, type, handler, options);
    if (handler && unloadHandlers.indexOf(handler) < 0) unloadHandlers.push(handler);
};
window.removeEventListener = function (type, handler, options) {
    if (String(type).toLowerCase() !== "unload") return removeListener.call(this, type, handler, options);
    const i = unloadHandlers.indexOf(handler);
    if (i >= 0) unloadHandlers.splice(i, 1);
};
Object.defineProperty(window, "__vekUnload", { value: function () {
    if (unloaded) return;
    const ev = new Event("unload");
    const property = window.onunload;
    window.onunload = null;
    for (const h of unloadHandlers.splice(0)) {
        try { typeof h === "function" ? h.call(window, ev) : h.handleEvent(ev); }
        catch (e) { console.error(e); }
    }
    if (typeof property === "function") {
        try { property.call(window, ev); } catch (e) { console.error(e); }
    }
    unloaded = true;
}});
addListener.call(window, "unload", () => window.__vekUnload());

document.addEventListener("DOMContentLoaded", () => {
    request("hello", []);
    for (const el of document.getElementsByTagName("object")) create(el);
});
})();
)JS";

// Resolves links and dot segments and ends the path with a slash, so that Allowed's prefix test
// matches whole folder names: with "/pages/a/" allowed, "/pages/ab/x.htm" does not start with it.
// A folder that does not exist gives an empty text, which callers skip.
QString CanonicalFolder(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() || canonical.endsWith('/') ? canonical : canonical + '/';
}

} // namespace

// The scheme takes a host part (the "app" of every URL) and is registered as secure and local,
// with local access allowed and content security policies ignored for its pages.
void RegisterPageScheme() {
    QWebEngineUrlScheme scheme(kPageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed |
                    QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// The absolute path becomes the URL path, so relative links in a page resolve against the page's
// own folder; PageFilePath turns such a URL back into the path.
QUrl PageUrl(const QString& filePath) {
    QUrl url;
    url.setScheme(kPageScheme);
    url.setHost(kHost);
    url.setPath(QFileInfo(filePath).absoluteFilePath());
    return url;
}

// Only URLs of this scheme and of the "app" host give a path; the path comes back as it stands,
// not checked against the allowed folders.
QString PageFilePath(const QUrl& url) {
    if (url.scheme() != kPageScheme || url.host() != kHost)
        return {};
    return url.path();
}

// Made on the first call and kept for the program's run. Its parent is the application object, so
// it must not be called before that object exists; the handler is installed in the default profile
// that one time only.
CPageService& CPageService::Instance() {
    static CPageService* service = [] {
        auto* s = new CPageService;
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(kPageScheme, s);
        return s;
    }();
    return *service;
}

CPageService::CPageService() : QWebEngineUrlSchemeHandler(qApp) {}

// Ids start at 1 and only grow, so the id of a removed browser is not handed out again, and a late
// request naming it finds no browser.
int CPageService::Add(CWebBrowser2* browser) {
    int id = m_nextId++;
    m_browsers.insert(id, browser);
    return id;
}

// Forgets the browser and has the bridge destroy its controls; later requests with this id find no
// browser in m_browsers.
void CPageService::Remove(int id) {
    m_browsers.remove(id);
    m_bridge.DropBrowser(id);
}

// A path that does not resolve is ignored, and a folder that is already allowed is not added
// twice.
void CPageService::AllowFolder(const QString& folder) {
    QString canonical = CanonicalFolder(folder);
    if (!canonical.isEmpty() && !m_folders.contains(canonical))
        m_folders.append(canonical);
}

// A prefix test on canonical paths; it relies on every folder ending in a slash, as
// CanonicalFolder makes it.
bool CPageService::Allowed(const QString& canonicalPath) const {
    for (const QString& folder : m_folders)
        if (canonicalPath.startsWith(folder))
            return true;
    return false;
}

// The browser id fills %1 in the script, and the script sends it as b with each request.
QString CPageService::BridgeScript(int browser) {
    return QString::fromUtf8(kBridgeScript).arg(browser);
}

// The QPointer notices if the job is deleted while it is being answered (a bridge call can run the
// event loop), so a failure is reported only on a job that still exists.
void CPageService::requestStarted(QWebEngineUrlRequestJob* job) {
    // Whatever a page or a page file holds, the request is answered or
    // failed; nothing of it reaches the program's event loop as an exception.
    QPointer<QWebEngineUrlRequestJob> guard(job);
    try {
        Answer(job);
    } catch (...) {
        if (guard)
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
    }
}

// Only GET requests to the "app" host are answered; bridge paths go to the bridge, and every other
// path is read as a file.
void CPageService::Answer(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    if (url.host() != kHost || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = url.path();
    if (path.startsWith(kBridgePath)) {
        // Only the pages of the program may call their controls.
        if (job->initiator().scheme() != kPageScheme) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        // The action is the rest of the path after the prefix. sizeof counts the terminating zero,
        // so the prefix is 9 characters, and for "/__vek__/call" mid(9) gives "call".
        const std::string action = path.mid(int(sizeof kBridgePath) - 1).toStdString();
        // The query stays percent-encoded, and ParseQuery decodes each pair once, so an encoded
        // "&" or "=" inside a value cannot split it.
        const std::string query = url.query(QUrl::FullyEncoded).toStdString();
        QPointer<QWebEngineUrlRequestJob> guard(job);
        // m_serving counts the page calls being answered now, nested ones included; FireEvent
        // reads it to put a control's events off while a page waits.
        ++m_serving;
        std::string answer;
        try {
            answer = m_bridge.Handle(action, query);
        } catch (...) {
            // The count is restored before the exception goes on, so a failed call does not leave
            // events put off from then on.
            --m_serving;
            throw;
        }
        --m_serving;
        // The call may have run the event loop long enough for the page to go.
        if (!guard)
            return;
        // The buffer is a child of the job and is deleted with it.
        auto* buffer = new QBuffer(job);
        buffer->setData(QByteArray::fromStdString(answer));
        job->reply("application/json", buffer);
        return;
    }
    ServeFile(job, path);
}

// canonicalFilePath is empty for a file that does not exist, and it resolves links and ".." before
// the folder test, so such a path cannot reach outside the allowed folders.
void CPageService::ServeFile(QWebEngineUrlRequestJob* job, const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (!Allowed(canonical)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    QByteArray bytes = file.readAll();
    const QString suffix = QFileInfo(canonical).suffix().toLower();
    QByteArray mime;
    const bool page = suffix == "htm" || suffix == "html";
    // Pages and style sheets are decoded from their declared charset, or with AnsiToUtf8 when none
    // is declared (see DecodeText), and then sent on as UTF-8.
    if (page || suffix == "css") {
        const std::string raw = bytes.toStdString();
        const std::string charset = page ? DeclaredCharset(raw) : StyleSheetCharset(raw);
        std::string text;
        if (!DecodeText(raw, charset, text)) {
            // An encoding of its own: Qt's converters know more of them.
            QStringDecoder decoder(charset.c_str());
            // When Qt knows no such encoding either, the bytes are passed to AnsiToUtf8.
            text = decoder.isValid() ? QString(decoder(bytes)).toStdString() : AnsiToUtf8(raw);
        }
        // Only pages go through the VBScript translation; style sheets are passed on as decoded.
        if (page)
            text = PreparePageText(text);
        // A UTF-8 byte-order mark leads the text. Browsers let a byte-order mark win over any
        // charset that a META of the page still declares, so the re-encoded page is not read in
        // its old encoding.
        bytes = QByteArray::fromStdString(std::string(kUtf8Bom) + text);
        mime = page ? "text/html" : "text/css";
    } else {
        // Other files are sent unchanged, with the type that QMimeDatabase finds for the file.
        mime = QMimeDatabase().mimeTypeForFile(canonical).name().toLatin1();
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(bytes);
    job->reply(mime, buffer);
}

// A request that names a removed browser still gets a prompt: m_nobody, whose messages are cleared
// on each use so that they do not pile up.
IPrompt& CPageService::Prompt(int browser) {
    CWebBrowser2* b = m_browsers.value(browser);
    if (b)
        return b->Prompt();
    m_nobody.messages.clear();
    return m_nobody;
}

void CPageService::Beep() {
    if (m_beep)
        m_beep();
    else
        QApplication::beep();
}

// A nested event loop that the timer ends. While it runs, other events, pages and requests are
// handled, so a caller must expect state to change during the pause.
void CPageService::Pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void CPageService::FireEvent(int browser, const std::string& doc, const std::string& objectId,
                             const std::string& event) {
    // A browser that has gone takes no events.
    CWebBrowser2* b = m_browsers.value(browser);
    // A control's event is over when its procedure has run, as the program
    // that sent the control a message expects when the send returns (the
    // page has stored when "WM_VEK_STORE" returns). Only while a page waits
    // for the answer to one of its own calls does the event run later: the
    // page could not run it before that answer.
    if (b)
        b->RunEvent(QString::fromStdString(doc), QString::fromStdString(objectId),
                    QString::fromStdString(event), m_serving == 0);
}

// Status text for a browser that has gone is dropped.
void CPageService::StatusText(int browser, const std::string& text) {
    CWebBrowser2* b = m_browsers.value(browser);
    if (b)
        b->SetStatus(QString::fromStdString(text));
}
