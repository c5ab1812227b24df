// The views that the main frame switches between. Each kind of view is one
// class of its subsystem; the frame creates a view on first use, keeps it
// hidden while another is shown, and routes commands to the visible one.
#pragma once

#include "widgets/command_router.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class CPageExchange;
class CVekDoc;
struct CAppState;
class IPrompt;
struct CPrintTable;

// The fifteen kinds of view (the number is also the kind's identity).
enum ViewKind : int {
    kJournalView = 1,     // operations of the current journal
    kDocView = 2,         // document journal table
    kDocDocView = 3,      // a single HTML document
    kDataView = 4,        // the current data set, HTML
    kPlanView = 5,        // chart of accounts
    kBeginView = 6,       // initial balances
    kTurnView = 7,        // turnover-balance sheet and account cards
    kAccView = 8,         // the current report, HTML
    kJournalListView = 9, // list of operations journals
    kDocListView = 10,    // list of document journals
    kDataListView = 11,   // list of data sets
    kAccListView = 12,    // list of reports
    kOperView = 13,       // operation types of the current journal
    kTextView2 = 14,      // HTML source editor
    kDRJournal = 15,      // income and expense book
};
inline constexpr int kViewKinds = 15;

// Kinds that carry a page control and exchange the books with it.
inline bool IsPageView(int kind) {
    return kind == kDocDocView || kind == kDataView || kind == kAccView;
}

class CVekView;
enum class SourceMode : int; // html/page_show.h

// What a view may ask of the main window. The frame implements it; views
// never see the frame's own class.
class IViewFrame {
public:
    virtual ~IViewFrame() = default;
    // Shows the view of `kind`, making it on first use; nullptr when that
    // kind of view does not exist in this program or cannot be shown now.
    virtual CVekView* ShowView(int kind) = 0;
    // Shows operation `rec` of journal `journal` selected in the operations
    // journal.
    virtual void ShowOperation(int journal, int rec) = 0;
    // The lists of journals, document journals, data sets or reports changed:
    // the menus made from them are built again.
    virtual void RebuildDynamicMenus() = 0;

    // The pages. The defaults are those of a frame without page views.
    //
    // Shows the page of the current entry in the view of `kind` (kAccView,
    // kDataView or kDocDocView) the whole way: the page of the view shown
    // before hands its books back, the books go to the new page, a report
    // first runs its dialog. False when the page could not be shown (the
    // user was told why) or that view does not exist.
    virtual bool ShowPage(int /*kind*/) { return false; }
    // Shows document `document` (its position in the journal's list) of the
    // document journal at `journal` in the document view; both become the
    // current ones. Esc in that view goes back to the journal's table.
    virtual bool ShowDocument(int /*journal*/, int /*document*/) { return false; }
    // The exchange of the books with the page control of the shown page.
    virtual CPageExchange* Exchange() { return nullptr; }

    // The source editor on a file of the current entry (F7, F8 and the choice
    // dialogs reach it only here): whether it can open now, and opening it.
    virtual bool CanEditSource() const { return false; }
    virtual bool EditSource(SourceMode /*mode*/) { return false; }
};

// What a view is given when it is made.
struct CViewContext {
    CAppState& app;
    CVekDoc& doc;
    IPrompt& prompt;
    IViewFrame& frame;
};

class CVekView : public ICommandTarget {
public:
    virtual QWidget* Widget() = 0;
    // Fills the view from the books: after it is made and whenever other
    // books replace the open ones.
    virtual void OnInitialUpdate() {}
    // The view is about to be hidden: let go of what it need not keep (the
    // journal view its list, the browser views their browser objects).
    virtual void OnReleaseHidden() {}
    // The text of the HTML source editor, a line each (that view only).
    virtual std::vector<std::string> SourceLines() { return {}; }
    // Opens the file of the current entry that `mode` names in the source
    // editor (that view only). False when the file could not be read.
    virtual bool OpenSourceFile(SourceMode /*mode*/) { return false; }
    // The date of the initial balances or the default reporting period was
    // set by its dialog while this view is shown.
    virtual void OnDatesChanged() {}
    // What printing the view puts on paper; false when it prints nothing.
    virtual bool PrintContent(CPrintTable& /*table*/) { return false; }
    // Shows the page of the current entry afresh (the report, data set and
    // document views; the frame calls it through ShowPage). False when the
    // page could not be shown.
    virtual bool ShowCurrentPage() { return false; }
    // Selects these operations of the current journal (the operations
    // journal only).
    virtual void SelectOperations(const std::vector<int>& /*recs*/) {}

    bool OnUpdateCommand(CCmdUI& /*ui*/) override { return false; }
    bool OnCommand(int /*id*/) override { return false; }
};

using CViewFactory = std::unique_ptr<CVekView> (*)(CViewContext&);
// Index = kind; an empty entry is a kind this program does not have, whose
// commands stay disabled.
using CViewFactories = std::array<CViewFactory, kViewKinds + 1>;

// The views the program has.
CViewFactories ProgramViews();
