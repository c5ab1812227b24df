// CPageView: what the three views of pages share (a report, a data set, one
// document of a document journal). Each shows one page of the program folder
// in the program's browser; the books reach the page's control through the
// frame's exchange. The browser is made when a page is shown and let go when
// the view is hidden, after the page's unload procedures ran. The views keep
// no state of their own: the current entries are the program's, the page
// files the program folder's.
#pragma once

#include "views/view.h"

#include <QFrame>

#include <string>

class CWebBrowser2;
class QVBoxLayout;

class CPageView : public QFrame, public CVekView {
    Q_OBJECT
public:
    CPageView(const char* objectName, CViewContext& context, QWidget* parent = nullptr);
    ~CPageView() override;

    QWidget* Widget() override { return this; }
    void OnReleaseHidden() override;
    // Printing, the preview and the source editor of the view's files.
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // The browser of the page shown; null when the view shows none.
    CWebBrowser2* Browser() const { return m_browser; }

protected:
    // The source editor's mode for F7 and F8 (ID_KEY_F7, ID_KEY_F8); 0 when
    // the key opens nothing in this view.
    virtual int SourceModeOfKey(int id) const = 0;

    // Announces the exchange file to the next page (`page` names it in
    // messages) and, with `writeBooks`, writes the books into it.
    bool SendBooks(bool writeBooks, const std::string& page);
    // Shows the page file in the view's browser; it is the current page from
    // now on.
    void Navigate(const std::string& page);

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    IViewFrame& m_frame;

private:
    CWebBrowser2* m_browser = nullptr;
    QVBoxLayout* m_layout;
};
