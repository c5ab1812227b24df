/*
 * Shows the current data set: the page is built and the books are handed to its control before
 * navigating, and a failure in either step returns false without navigating.
 */
#include "views/html/data_view.h"

#include "document/vek_doc.h"
#include "html/page_show.h"
#include "widgets/command_ids.h"
#include "widgets/wait_cursor.h"

CDataView::CDataView(CViewContext& context, QWidget* parent)
    : CPageView("dataView", context, parent) {}

bool CDataView::ShowCurrentPage() {
    CWaitCursor wait;
    std::string page;
    if (!PrepareDataSet(m_app, m_doc.Catalogue(), m_app.currentDataSet, m_prompt, page) ||
        !SendBooks(true, page))
        return false;
    Navigate(page);
    return true;
}

int CDataView::SourceModeOfKey(int id) const {
    return id == ID_KEY_F8 ? static_cast<int>(SourceMode::DataSetPage) : 0;
}
