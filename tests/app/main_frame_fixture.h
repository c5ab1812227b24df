// The main window with stand-ins for the views: enough of a chart of
// accounts, the balances and the source editor to watch what the frame does
// with its views, whatever the real views do.
#pragma once

#include "document/vek_doc.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "widgets/list_view.h"
#include "widgets/table_print.h"

#include <QMenu>

#include <memory>
#include <string>
#include <vector>

// A chart-of-accounts list, enough to stand for a real view in the frame.
class CTestPlanView : public CListViewBase, public CVekView {
public:
    explicit CTestPlanView(CViewContext& c) : CListViewBase("TestPlan"), m_doc(c.doc) {
        SetColumns({{"Счёт", 80}, {"Наименование", 300}});
    }
    int ItemCount() const override { return m_doc.Books().GetCount(schema::kPlan); }
    std::string CellText(int row, int column) const override {
        const CVariantTree& b = m_doc.Books();
        if (column == 1)
            return VarToString(b.GetField(schema::kPlan, row, schema::kName));
        return std::to_string(VarToInt(b.GetField(schema::kPlan, row, schema::kCount1)));
    }
    std::vector<std::string> PrintTitle() const override { return {"План счетов"}; }
    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override {
        ++updates;
        Reload();
    }
    void OnReleaseHidden() override { ++releases; }
    bool PrintContent(CPrintTable& table) override {
        table = BuildPrintTable();
        return true;
    }
    bool OnUpdateCommand(CCmdUI& ui) override { return CListViewBase::OnUpdateCommand(ui); }
    bool OnCommand(int id) override { return CListViewBase::OnCommand(id); }

    int updates = 0, releases = 0;

private:
    CVekDoc& m_doc;
};

// A plain view for the other kinds the tests visit.
class CTestView : public CVekView {
public:
    QWidget* Widget() override { return &widget; }
    QWidget widget;
};

// The initial balances' stand-in: counts the date changes it is told of.
class CTestDatesView : public CTestView {
public:
    void OnDatesChanged() override { ++changes; }
    int changes = 0;
};

// A page view's stand-in: its page always shows.
class CTestPageView : public CTestView {
public:
    bool ShowCurrentPage() override {
        ++shows;
        return true;
    }
    int shows = 0;
};

// The source editor's stand-in: a fixed text.
class CTestEditor : public CTestView {
public:
    std::vector<std::string> SourceLines() override { return {"<P>Счёт</P>", "<BR>"}; }
};

inline CViewFactories TestViews() {
    CViewFactories v{};
    v[kJournalView] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestView>();
    };
    v[kDocView] = v[kJournalView];
    v[kPlanView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestPlanView>(c);
    };
    v[kAccView] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestPageView>();
    };
    v[kBeginView] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestDatesView>();
    };
    v[kTextView2] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestEditor>();
    };
    return v;
}

// The texts of a menu's items without their keys; "-" for a separator.
inline QStringList Texts(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text().section('\t', 0, 0));
    return out;
}

// The main window over the stand-in views.
class MainFrameTest : public MainWindowTest {
public:
    bool Start(const std::string& edition = "zorna", const std::string& file = {},
               CViewFactories views = TestViews(),
               const std::string& delivered = VEK_PROGRAMDIR_BUILD) {
        return MainWindowTest::Start(edition, file, views, delivered);
    }
    std::unique_ptr<CVekApp> Launch(const std::string& edition = "zorna") {
        return MainWindowTest::Launch(edition, {}, TestViews());
    }
};
