// The views in the main window: made once, hidden and shown, leaving the
// source editor and the pages that exchange data with the books.
#include "store/store_file.h"
#include "system/window_messages.h"
#include "tests/app/main_frame_fixture.h"
#include "widgets/command_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST_F(MainFrameTest, ViewsAreMadeOnceAndCommandsOfMissingViewsStayDisabled) {
    ASSERT_TRUE(Start());
    // No report to go back to (the delivered ones set aside).
    app->Doc().Catalogue().RemoveAll();
    CMainFrame& f = app->Frame();
    CCommandRouter& r = f.Router();
    EXPECT_TRUE(r.Query(ID_PLAN).enabled());
    for (int id : {ID_TURNOVER, ID_OPER_TYPES, ID_JOURNAL_LIST, ID_TO_REPORT})
        EXPECT_FALSE(r.Query(id).enabled()) << id;
    // The calculator is the frame's own, whatever views there are.
    EXPECT_TRUE(r.Query(ID_CALCULATOR).enabled());
    EXPECT_FALSE(Trigger("turnover"));
    EXPECT_EQ(f.ActiveKind(), kJournalView);

    ASSERT_TRUE(Trigger("plan"));
    EXPECT_EQ(f.ActiveKind(), kPlanView);
    auto* plan = dynamic_cast<CTestPlanView*>(f.ActiveView());
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_EQ(plan->model()->rowCount(), app->Doc().Books().GetCount(schema::kPlan) + 1);
    // The view's own commands now reach it.
    EXPECT_TRUE(r.Query(ID_OPTIMAL_WIDTH).enabled());

    // Away and back: the same view, hidden meanwhile, told to let go.
    ASSERT_TRUE(Trigger("toJournal"));
    EXPECT_FALSE(plan->isVisible());
    EXPECT_EQ(plan->releases, 1);
    EXPECT_FALSE(r.Query(ID_OPTIMAL_WIDTH).enabled());
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_EQ(f.ActiveView(), plan);
    // Asking for the active kind releases but makes nothing new.
    EXPECT_TRUE(f.SwitchView(kPlanView));
    EXPECT_EQ(plan->releases, 2);
    EXPECT_EQ(f.ActiveView(), plan);

    // New books reach the views that exist.
    const int before = plan->updates;
    ASSERT_TRUE(Trigger("fileNew"));
    EXPECT_EQ(plan->updates, before + 1);

    // The plan prints through the shared service.
    const std::string pdf = temp.file("plan.pdf");
    CPrintTable table;
    ASSERT_TRUE(plan->PrintContent(table));
    EXPECT_EQ(table.rows.size(), static_cast<size_t>(plan->ItemCount()));
    ASSERT_TRUE(CTablePrinter(CTablePrinter::DefaultFont()).PrintToPdf(pdf, table));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

TEST_F(MainFrameTest, LeavingTheSourceEditorAsksToSaveItsText) {
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    const std::string page = temp.file("1.4.htm");
    app->Doc().SetEditedFilePath(page);
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        ASSERT_TRUE(f.SwitchView(kTextView2));
        app->Doc().SetSourceModified(true);
        prompt.messages.clear();
        prompt.answers = {answer};
        ASSERT_TRUE(Trigger("plan"));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Текст изменён. Сохранить?");
        EXPECT_EQ(fs::exists(page), answer == MsgAnswer::Yes);
        EXPECT_EQ(app->Doc().IsSourceModified(), answer == MsgAnswer::No);
    }
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "<P>\xd1\xf7\xb8\xf2</P>\r\n<BR>\r\n");
    // Unchanged text: nothing asked.
    ASSERT_TRUE(f.SwitchView(kTextView2));
    prompt.messages.clear();
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MainFrameTest, PagesRegisterThemselvesAndMarkTheBooksChanged) {
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    EXPECT_EQ(f.PageWindow(), 0u);
    EXPECT_EQ(SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), 258), 0);
    EXPECT_EQ(f.PageWindow(), 258u);
    SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), 301);
    EXPECT_EQ(f.PageWindow(), 301u) << "every registration replaces the last";
    EXPECT_FALSE(app->Doc().IsModified());
    SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_MODIFY"));
    EXPECT_TRUE(app->Doc().IsModified());
    EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
}

TEST_F(MainFrameTest, LeavingAReportTakesThePageDataFirst) {
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    app->Doc().Books().SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate1);
    // A page that, asked to store, returns changed books (and a date of its own).
    const std::string exchange = app->Doc().ExchangePath();
    const uint32_t store = RegisterWindowMessage("WM_VEK_STORE");
    int stores = 0;
    const WindowHandle page = CreateWindowHandle([&](uint32_t message, uintptr_t, intptr_t) {
        if (message != store)
            return intptr_t{0};
        ++stores;
        CVariantTree books;
        books.SetProperty(CVariant("со страницы"), "_FromPage");
        books.SetProperty(CVariant::Date(MakeDate(2030, 5, 5)), schema::kDate1);
        CByteWriter out;
        out.u32(1);
        out.u32(1);
        books.Store(out);
        std::ofstream(exchange, std::ios::binary | std::ios::trunc) << out.buffer();
        return intptr_t{0};
    });
    SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), page);

    ASSERT_TRUE(f.RunCommand(kReportFirst)); // no report listed: a page view all the same
    app->Doc().SetModifiedFlag(false);
    EXPECT_EQ(stores, 0) << "entering a page view takes nothing";
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(f.ActiveKind(), kPlanView);
    const CVariantTree& books = app->Doc().Books();
    EXPECT_EQ(VarToString(books.GetProperty("_FromPage")), "со страницы");
    EXPECT_EQ(VarToDate(books.GetProperty(schema::kDate1)), MakeDate(2026, 1, 1))
        << "the program keeps its own dates";
    EXPECT_TRUE(app->Doc().IsModified());
    EXPECT_TRUE(app->Doc().NeedsRecalc());
    // Leaving a view without a page asks nothing of the page.
    ASSERT_TRUE(Trigger("toJournal"));
    EXPECT_EQ(stores, 1);
    DestroyWindowHandle(page);
}
