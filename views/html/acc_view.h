// CAccView: the current report (view kind 8). Showing it runs the road of a
// report: both pages checked, the books handed to the page control, the
// report's dialog page in a modal dialog that collects its parameters, the
// exchange file announced again for the report page (and, in pause mode, a
// stop between the two), then the report page in the view.
#pragma once

#include "views/html/page_view.h"

class CBrowserDialog;

class CAccView : public CPageView {
    Q_OBJECT
public:
    explicit CAccView(CViewContext& context, QWidget* parent = nullptr);
    bool ShowCurrentPage() override;

protected:
    int SourceModeOfKey(int id) const override;
};
