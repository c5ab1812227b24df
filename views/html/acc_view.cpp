#include "views/html/acc_view.h"

#include "browser/browser_dialog.h"
#include "document/vek_doc.h"
#include "html/page_show.h"
#include "widgets/command_ids.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

CAccView::CAccView(CViewContext& context, QWidget* parent)
    : CPageView("accView", context, parent) {}

bool CAccView::ShowCurrentPage() {
    CWaitCursor wait;
    CReportPages pages;
    if (!PrepareReport(m_app, m_doc.Catalogue(), m_app.currentReport, m_prompt, pages))
        return false;
    if (!SendBooks(true, pages.dialogPage))
        return false;
    {
        CBrowserDialog dialog(m_prompt, Q(pages.name), this);
        dialog.setObjectName("reportDialog");
        m_doc.SetCurrentHtmlName(pages.dialogPage);
        // The user fills the dialog's page with the ordinary pointer.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        dialog.ShowPage(Q(pages.dialogPage));
        QApplication::restoreOverrideCursor();
    }
    // What the dialog page stored in the exchange file reaches the report
    // page: the file is announced again as it is.
    if (!SendBooks(false, pages.reportPage))
        return false;
    if (m_app.pauseMode)
        m_prompt.Warning("Пауза");
    Navigate(pages.reportPage);
    // The report menu's radio mark moves to the report shown.
    if (m_app.firstEdition)
        m_frame.RebuildDynamicMenus();
    return true;
}

int CAccView::SourceModeOfKey(int id) const {
    if (id == ID_KEY_F8)
        return static_cast<int>(SourceMode::ReportPage);
    if (id == ID_KEY_F7)
        return static_cast<int>(SourceMode::DialogPage);
    return 0;
}
