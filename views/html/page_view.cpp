/*
 * Holds what a page view needs whatever page it shows: references to the program state, document,
 * prompt and frame taken from the context, and a browser made on the first Navigate and destroyed
 * in OnReleaseHidden. Subclasses pick the page and supply SourceModeOfKey. Print and preview go to
 * the browser, F7 and F8 to the frame's source editor.
 */
#include "views/html/page_view.h"

#include "browser/web_browser.h"
#include "document/page_exchange.h"
#include "document/vek_doc.h"
#include "html/page_show.h"
#include "widgets/command_ids.h"
#include "widgets/qt_text.h"

#include <QVBoxLayout>

CPageView::CPageView(const char* objectName, CViewContext& context, QWidget* parent)
    : QFrame(parent), m_app(context.app), m_doc(context.doc), m_prompt(context.prompt),
      m_frame(context.frame), m_layout(new QVBoxLayout(this)) {
    setObjectName(objectName);
    // No margins, so the browser added later fills the whole view.
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Pages named without a folder (and what they link) come from the
    // program folder.
    CWebBrowser2::SetProgramFolder(Q(m_app.programDir));
}

// The browser goes with its parent; the frame took the page's books when the
// program was left.
CPageView::~CPageView() = default;

void CPageView::OnReleaseHidden() {
    if (!m_browser)
        return;
    // The page may still store in its unload procedures.
    m_browser->UnloadPage();
    // Deleting it here frees the page while the view stays hidden; the next Navigate makes a new
    // browser.
    delete m_browser;
    m_browser = nullptr;
}

bool CPageView::SendBooks(bool writeBooks, const std::string& page) {
    CPageExchange* exchange = m_frame.Exchange();
    // Without an exchange in the frame this returns false and the books are not touched.
    return exchange &&
           exchange->SendDataToPage(writeBooks, m_doc.Books(), m_doc.ExchangePath(), page);
}

void CPageView::Navigate(const std::string& page) {
    if (!m_browser) {
        m_browser = new CWebBrowser2(m_prompt, this);
        m_browser->setObjectName("pageBrowser");
        m_layout->addWidget(m_browser);
    }
    // The document records the current page before the browser starts loading it.
    m_doc.SetCurrentHtmlName(page);
    m_browser->Navigate(Q(page));
    m_browser->setFocus();
}

bool CPageView::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        ui.Enable(m_browser && !m_browser->PagePath().isEmpty());
        return true;
    case ID_KEY_F7:
    case ID_KEY_F8:
        ui.Enable(SourceModeOfKey(ui.id()) != 0 && m_app.sourceAccess && m_frame.CanEditSource());
        return true;
    }
    // Commands not handled here return false so the caller can pass them on.
    return false;
}

bool CPageView::OnCommand(int id) {
    switch (id) {
    case ID_FILE_PRINT:
        if (m_browser)
            m_browser->PrintWithDialog();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        if (m_browser)
            m_browser->PrintPreview();
        return true;
    case ID_KEY_F7:
    case ID_KEY_F8:
        if (const int mode = SourceModeOfKey(id))
            m_frame.EditSource(static_cast<SourceMode>(mode));
        return true;
    }
    return false;
}
