// CDataView: the current data set (view kind 4): its page with the books
// handed to its control.
#pragma once

#include "views/html/page_view.h"

class CDataView : public CPageView {
    Q_OBJECT
public:
    explicit CDataView(CViewContext& context, QWidget* parent = nullptr);
    bool ShowCurrentPage() override;

protected:
    int SourceModeOfKey(int id) const override;
};
