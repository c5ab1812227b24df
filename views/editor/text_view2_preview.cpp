// The preview of the editor: the page's layout in a browser in place of the
// text (F2), from a page written anew each time it is shown.
#include "views/editor/text_view2.h"

#include "browser/web_browser.h"
#include "document/app_state.h"
#include "editor/preview_page.h"
#include "html/page_text.h"
#include "store/format.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QPlainTextEdit>

namespace {
const char* const kMsgCannotWrite = "Нет возможности записать файл \"%s\"";
} // namespace

void CTextView2::TogglePreview() {
    if (m_previewShown) {
        m_previewShown = false;
        PlaceChildren();
        m_text->setFocus();
        return;
    }
    if (!RefreshPreview())
        return;
    m_previewShown = true;
    PlaceChildren();
    m_preview->setFocus();
}

bool CTextView2::RefreshPreview() {
    CWaitCursor wait;
    const std::string path = m_app.ProgramFile(kPreviewFileName);
    if (!WriteTextFile(path, PreviewPage(PageText()))) {
        m_prompt.Error(FormatMessage(kMsgCannotWrite, {path}));
        return false;
    }
    if (!m_preview) {
        m_preview = new CWebBrowser2(m_prompt, this);
        m_preview->setObjectName("preview");
    }
    m_preview->Navigate(Q(path));
    return true;
}

CWebBrowser2* CTextView2::Preview() const {
    return m_preview;
}
