// The one place where each kind of view is connected to its class.
#include "views/view.h"

#include "views/accounts/plan_view.h"
#include "views/editor/text_view2.h"
#include "views/html/acc_view.h"
#include "views/html/data_view.h"
#include "views/html/doc_doc_view.h"
#include "views/html/doc_view.h"
#include "views/html/page_list_view.h"
#include "views/journals/begin_view.h"
#include "views/journals/dr_journal.h"
#include "views/journals/journal_list_view.h"
#include "views/journals/journal_view.h"
#include "views/journals/oper_view.h"
#include "views/turnover/turn_view.h"

CViewFactories ProgramViews() {
    CViewFactories views{};
    views[kJournalView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CJournalView>(c.app, c.doc, c.prompt, &c.frame);
    };
    views[kPlanView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CPlanView>(c.app, c.doc, c.prompt);
    };
    views[kBeginView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CBeginView>(c.app, c.doc, c.prompt);
    };
    views[kJournalListView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        IViewFrame* frame = &c.frame;
        return std::make_unique<CJournalListView>(c.app, c.doc, c.prompt,
                                                  [frame] { frame->RebuildDynamicMenus(); });
    };
    views[kOperView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<COperView>(c.app, c.doc, c.prompt);
    };
    views[kTurnView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTurnView>(c.app, c.doc, c.prompt, &c.frame);
    };
    // The lists of pages rebuild the menus made from them after each change.
    views[kAccListView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        IViewFrame* frame = &c.frame;
        return std::make_unique<CAccListView>(
            c.app, c.doc, c.prompt, [frame] { frame->RebuildDynamicMenus(); }, frame);
    };
    views[kDataListView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        IViewFrame* frame = &c.frame;
        return std::make_unique<CDataListView>(
            c.app, c.doc, c.prompt, [frame] { frame->RebuildDynamicMenus(); }, frame);
    };
    views[kDocListView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        IViewFrame* frame = &c.frame;
        return std::make_unique<CDocListView>(
            c.app, c.doc, c.prompt, [frame] { frame->RebuildDynamicMenus(); }, frame);
    };
    views[kTextView2] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTextView2>(c.app, c.doc, c.prompt, c.frame);
    };
    // The pages: a report, a data set, a document.
    views[kAccView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CAccView>(c);
    };
    views[kDataView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CDataView>(c);
    };
    views[kDocDocView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CDocDocView>(c);
    };
    views[kDocView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CDocView>(c);
    };
    views[kDRJournal] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CDRJournal>(c.app, c.doc, c.prompt);
    };
    return views;
}
