// CDocDocView: one document of the current document journal (view kind 3).
// Its page learns which document it shows from "_CurrentDoc" and
// "_CurrentDocDocIndex" of the books. The previous and next documents are
// shown without loading the page again: its control is told the key of the
// document and reloads its fields.
#pragma once

#include "views/html/page_view.h"

#include <string>

class CDocDocView : public CPageView {
    Q_OBJECT
public:
    explicit CDocDocView(CViewContext& context, QWidget* parent = nullptr);
    bool ShowCurrentPage() override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

protected:
    int SourceModeOfKey(int id) const override;

private:
    bool CanStep(int step) const;
    void Step(int step);

    std::string m_journalId; // of the document shown
};
