/*
 * Shows one document of the current journal as a page and steps to its neighbours. ShowCurrentPage
 * prepares the document, hands the books to the page's control, records the journal the document
 * belongs to, and navigates. That journal id then bounds CanStep and looks up keys in Step. Step
 * moves m_app.currentDocument and sends the new document's key to the page window instead of
 * navigating again.
 */
#include "views/html/doc_doc_view.h"

#include "browser/web_browser.h"
#include "document/page_exchange.h"
#include "document/vek_doc.h"
#include "html/page_show.h"
#include "widgets/command_ids.h"
#include "widgets/wait_cursor.h"

#include <cstdlib>

CDocDocView::CDocDocView(CViewContext& context, QWidget* parent)
    : CPageView("docDocView", context, parent) {
    // The document sits in a sunken frame, as a form on the desk.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

bool CDocDocView::ShowCurrentPage() {
    CWaitCursor wait;
    CDocumentPage doc;
    if (!PrepareDocument(m_app, m_doc.Catalogue(), m_doc.Books(), m_app.currentDocJournal,
                         m_app.currentDocument, m_prompt, doc) ||
        !SendBooks(true, doc.page))
        return false;
    m_journalId = doc.journalId;
    Navigate(doc.page);
    return true;
}

// Allowed only with a browser and a target inside the journal: with 5 documents at index 4, step
// +1 gives 5, which is not below 5, so it is refused; index 0 with step -1 gives -1, also refused.
bool CDocDocView::CanStep(int step) const {
    const int to = m_app.currentDocument + step;
    return Browser() && to >= 0 && to < DocumentCount(m_doc.Books(), m_journalId);
}

void CDocDocView::Step(int step) {
    if (!CanStep(step))
        return;
    // The index is moved before the key is looked up, so the key sent is that of the new document.
    m_app.currentDocument += step;
    const std::string key = DocumentKey(m_doc.Books(), m_journalId, m_app.currentDocument);
    // The page's control stores the document shown and loads this one; the
    // page stays.
    if (CPageExchange* exchange = m_frame.Exchange())
        SendWindowMessage(exchange->PageWindow(), RegisterWindowMessage(kMsgReload),
                          std::strtoul(key.c_str(), nullptr, 10), 0);
}

bool CDocDocView::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_PREV_DOC:
        ui.Enable(CanStep(-1));
        return true;
    case ID_NEXT_DOC:
        ui.Enable(CanStep(+1));
        return true;
    case ID_LEVEL_UP: // back to the journal's table
        return true;
    }
    return CPageView::OnUpdateCommand(ui);
}

bool CDocDocView::OnCommand(int id) {
    switch (id) {
    case ID_PREV_DOC:
        Step(-1);
        return true;
    case ID_NEXT_DOC:
        Step(+1);
        return true;
    case ID_LEVEL_UP:
        // The table selects the document shown last.
        m_frame.ShowView(kDocView);
        return true;
    }
    return CPageView::OnCommand(id);
}

int CDocDocView::SourceModeOfKey(int id) const {
    if (id == ID_KEY_F8)
        return static_cast<int>(SourceMode::DocumentPage);
    if (id == ID_KEY_F7)
        return static_cast<int>(SourceMode::Description);
    return 0;
}
