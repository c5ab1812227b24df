#include "browser/web_browser.h"

#include "browser/page_scheme.h"
#include "browser/page_service.h"
#include "system/print_setup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageRanges>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

QString g_programFolder;

// The page's own dialogs speak through the program's prompt; the navigations
// a page starts itself are handed to the browser.
class CBrowserPage : public QWebEnginePage {
public:
    using Filter = std::function<bool(const QUrl&, NavigationType)>;
    CBrowserPage(IPrompt& prompt, Filter filter, QObject* parent)
        : QWebEnginePage(parent), m_prompt(prompt), m_filter(std::move(filter)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return !isMainFrame || m_filter(url, type);
    }
    void javaScriptAlert(const QUrl&, const QString& msg) override {
        m_prompt.Warning(msg.toStdString());
    }
    bool javaScriptConfirm(const QUrl&, const QString& msg) override {
        return m_prompt.Show(msg.toStdString(), MsgButtons::OkCancel, MsgIcon::Question) ==
               MsgAnswer::Ok;
    }

private:
    IPrompt& m_prompt;
    Filter m_filter;
};

// A printed page is drawn as a picture of this resolution at most (a
// printer's own may be 1200 dots an inch: 140 MB a page).
constexpr int kPrintDpi = 300;

// Draws the pages of a PDF file on a printer at their own size from the
// corner of the paper (the pages carry their margins), those of the
// printer's page ranges, as many copies as the printer does not make itself.
bool DrawPdfPages(const QString& file, QPrinter& printer) {
    QPdfDocument pdf;
    if (pdf.load(file) != QPdfDocument::Error::None || pdf.pageCount() == 0)
        return false;
    const QPageRanges ranges = printer.pageRanges();
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    printer.setFullPage(true);
    const double dots = printer.resolution() / 72.0; // PDF sizes are in points
    const double picture = std::min(printer.resolution(), kPrintDpi) / 72.0;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < pdf.pageCount(); ++i) {
            if (!ranges.isEmpty() && !ranges.contains(i + 1))
                continue;
            if (!first && !printer.newPage())
                return false;
            first = false;
            const QSizeF points = pdf.pagePointSize(i);
            const QImage rendered = pdf.render(i, (points * picture).toSize());
            if (rendered.isNull())
                return false;
            // The page's margins come out transparent; drawn as they are, a
            // printer that keeps pictures as JPEG rings their edge with a grey
            // line. On white paper they are white.
            QImage image(rendered.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter(&image).drawImage(0, 0, rendered);
            painter.drawImage(QRectF(QPointF(0, 0), points * dots), image);
        }
    }
    return painter.end();
}

} // namespace

CWebBrowser2::CWebBrowser2(IPrompt& prompt, QWidget* parent)
    : QWebEngineView(parent), m_prompt(prompt) {
    CPageService& service = CPageService::Instance();
    m_id = service.Add(this);
    setPage(new CBrowserPage(
        prompt, [this](const QUrl&, QWebEnginePage::NavigationType) { return AcceptNavigation(); },
        this));
    QWebEngineScript bridge;
    bridge.setName("vek-bridge");
    bridge.setSourceCode(CPageService::BridgeScript(m_id));
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(false);
    page()->scripts().insert(bridge);
    connect(page(), &QWebEnginePage::loadStarted, this, [this] { m_loading = true; });
    connect(page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        m_loadOk = ok;
    });
    // window.print of a page.
    connect(page(), &QWebEnginePage::printRequested, this,
            [this] { QTimer::singleShot(0, this, &CWebBrowser2::PrintWithDialog); });
}

CWebBrowser2::~CWebBrowser2() {
    CPageService::Instance().Remove(m_id);
}

void CWebBrowser2::SetProgramFolder(const QString& folder) {
    g_programFolder = QDir::cleanPath(folder);
    CPageService::Instance().AllowFolder(g_programFolder);
}

QString CWebBrowser2::ProgramFolder() {
    return g_programFolder;
}

void CWebBrowser2::Navigate(const QString& file) {
    QString path = file;
    path.replace('\\', '/');
    QString anchor;
    if (int hash = path.indexOf('#'); hash >= 0) {
        anchor = path.mid(hash + 1);
        path.truncate(hash);
    }
    if (QFileInfo(path).isRelative())
        path = g_programFolder + '/' + path;
    path = QDir::cleanPath(path);
    CPageService::Instance().AllowFolder(QFileInfo(path).absolutePath());
    QUrl url = PageUrl(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // A jump to an anchor of the page shown stays in that page.
    if (!anchor.isEmpty() &&
        url.adjusted(QUrl::RemoveFragment) == this->url().adjusted(QUrl::RemoveFragment)) {
        setUrl(url);
        return;
    }
    UnloadPage();
    Load(url);
}

void CWebBrowser2::Load(const QUrl& url) {
    m_loading = true;
    m_loadOk = false;
    m_ownNavigation = true;
    load(url);
}

// A page may not talk to its controls once it is being left, so when it
// leaves by itself (a link, a script setting the location, history.back, a
// reload, which the engine reports as a redirect) its unload procedures are
// run before the navigation goes on.
bool CWebBrowser2::AcceptNavigation() {
    if (m_ownNavigation) {
        m_ownNavigation = false;
        return true;
    }
    UnloadPage();
    return true;
}

bool CWebBrowser2::GoBack() {
    if (!history()->canGoBack()) {
        CPageService::Instance().Beep();
        return false;
    }
    UnloadPage();
    m_loading = true;
    m_ownNavigation = true;
    back();
    return true;
}

bool CWebBrowser2::GoForward() {
    if (!history()->canGoForward()) {
        CPageService::Instance().Beep();
        return false;
    }
    UnloadPage();
    m_loading = true;
    m_ownNavigation = true;
    forward();
    return true;
}

void CWebBrowser2::Refresh() {
    UnloadPage();
    m_loading = true;
    m_ownNavigation = true;
    reload();
}

void CWebBrowser2::UnloadPage() {
    if (PageFilePath(url()).isEmpty())
        return;
    Evaluate("window.__vekUnload && window.__vekUnload()");
}

QString CWebBrowser2::PagePath() const {
    return PageFilePath(url());
}

bool CWebBrowser2::WaitLoaded(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    QPointer<CWebBrowser2> self(this);
    while (self && m_loading && timer.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return self && !m_loading && m_loadOk;
}

QVariant CWebBrowser2::Evaluate(const QString& script) {
    // The answer may come after this wait has given up (a page that went
    // meanwhile), so it goes into shared state.
    struct State {
        QVariant result;
        bool done = false;
        QEventLoop loop;
    };
    auto state = std::make_shared<State>();
    std::weak_ptr<State> weak = state;
    page()->runJavaScript(script, [weak](const QVariant& v) {
        if (auto s = weak.lock()) {
            s->result = v;
            s->done = true;
            s->loop.quit();
        }
    });
    // A page whose renderer has gone, or that is replaced, never answers.
    auto gone =
        connect(page(), &QWebEnginePage::renderProcessTerminated, &state->loop, &QEventLoop::quit);
    auto replaced = connect(page(), &QWebEnginePage::loadStarted, &state->loop, &QEventLoop::quit);
    if (!state->done)
        state->loop.exec();
    disconnect(gone);
    disconnect(replaced);
    return state->result;
}

IDispatchControl* CWebBrowser2::Control(std::string_view objectId) const {
    return CPageService::Instance().Bridge().Control(m_id, objectId);
}

void CWebBrowser2::RunEvent(const QString& doc, const QString& objectId, const QString& event,
                            bool wait) {
    const QString args = QString::fromUtf8(
        QJsonDocument(QJsonArray{doc, objectId, event}).toJson(QJsonDocument::Compact));
    const QString script =
        "(function (a) { if (window.__vekDoc === a[0]) window.__vekEvent(a[1], a[2]); })(" + args +
        ")";
    if (wait)
        Evaluate(script);
    else
        page()->runJavaScript(script);
}

void CWebBrowser2::SetStatus(const QString& text) {
    m_status = text;
    emit StatusTextChanged(text);
}

QPageLayout CWebBrowser2::PrintLayout() {
    const PrintPageSetup setup = ReadPrintPageSetup();
    return QPageLayout(QPageSize(QPageSize::A4),
                       setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(setup.left, setup.top, setup.right, setup.bottom),
                       QPageLayout::Inch, QMarginsF());
}

// The engine's own printing on a QPrinter scales the page by the ratio of
// the paper to its printable part and cuts it off at the right and bottom
// margins. So the page is made into a PDF with the printer's page layout, as
// PrintToPdf does, and that is drawn on the printer.
bool CWebBrowser2::Print(QPrinter& printer) {
    // Printed into a PDF file, the page is the engine's PDF itself: drawn,
    // its pages would become pictures with no text to find or copy.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
        printer.printRange() == QPrinter::AllPages)
        return PrintToPdf(printer.outputFileName(), printer.pageLayout());
    QTemporaryFile file(QDir::tempPath() + "/vek-print-XXXXXX.pdf");
    if (!file.open())
        return false;
    file.close();
    return PrintToPdf(file.fileName(), printer.pageLayout()) &&
           DrawPdfPages(file.fileName(), printer);
}

bool CWebBrowser2::PrintToPdf(const QString& filePath) {
    return PrintToPdf(filePath, PrintLayout());
}

bool CWebBrowser2::PrintToPdf(const QString& filePath, const QPageLayout& layout) {
    bool ok = false;
    QEventLoop loop;
    auto finished = connect(page(), &QWebEnginePage::pdfPrintingFinished, &loop,
                            [&](const QString&, bool success) {
                                ok = success;
                                loop.quit();
                            });
    page()->printToPdf(filePath, layout);
    loop.exec();
    disconnect(finished);
    return ok;
}

void CWebBrowser2::PrintWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PrintLayout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

void CWebBrowser2::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PrintLayout());
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { Print(*p); });
    preview.exec();
}
