// A document opened from the table of its journal in the second edition:
// Ctrl+Enter shows its page, the page fills the sum, Esc comes back to the
// table with the document selected and its sum in the row.
#include "tests/html/page_views_fixture.h"
#include "views/html/doc_dialog.h"
#include "views/html/doc_doc_view.h"
#include "views/html/doc_view.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/name_edit.h"

namespace {

TEST_F(PageViewsTest, ADocumentOpenedFromItsTableFillsTheSumThatTheTableShows) {
    ASSERT_TRUE(Start("vedomir", {}, ProgramViews(), temp.file("delivered")));
    Frame().show();
    AddEntry(PageListKind::DocJournals, "Счета");
    WritePage(PageTemplateKind::DocumentPage, "Счета.1.htm",
              "  F1.value = p.GetDocDocParam(\"_Sum\")\r\n",
              "  p.SetDocDocParam F1.value, \"_Sum\"\r\n", true);
    ASSERT_TRUE(Trigger("docJournal0"));
    ASSERT_NE(Active<CDocView>(), nullptr);
    auto* table = Find<CListViewBase>("documents");
    for (const char* comment : {"Поставка", "Оплата"}) {
        table->setFocus();
        table->SelectRow(table->ItemCount());
        OnNextDialog<CDocDialog>([&](CDocDialog& d) {
            d.DateEdit()->setDate(QDate(2005, 1, 5));
            Type(d.CommentEdit(), comment);
            d.accept();
        });
        Press(table, Qt::Key_Insert);
        ASSERT_TRUE(DialogSeen());
    }
    ASSERT_EQ(table->ItemCount(), 2);

    // The second document, opened as the user opens it.
    table->SelectRow(1);
    QApplication::setActiveWindow(&Frame());
    Press(table, Qt::Key_Return, Qt::ControlModifier);
    auto* view = Active<CDocDocView>();
    ASSERT_TRUE(view && view->Browser());
    EXPECT_EQ(app->State().currentDocument, 1);
    CWebBrowser2& page = *view->Browser();
    ASSERT_TRUE(page.WaitLoaded());
    ASSERT_TRUE(WaitForPage(page, "F1.value == ''"));
    ASSERT_TRUE(WaitFor([&] { return Frame().PageWindow() != 0; }, 15000));
    page.Evaluate("F1.value = '1 500,00'; F1.dispatchEvent(new Event('change'))");

    // Esc: back in the table, the document still selected, its sum shown.
    QApplication::setActiveWindow(&Frame());
    Frame().Router().UpdateAll();
    Press(&Frame(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return Active<CDocView>() != nullptr; }));
    table = Find<CListViewBase>("documents");
    EXPECT_EQ(table->SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(table->model()->index(1, 3).data().toString(), "1 500,00");
    EXPECT_EQ(table->model()->index(0, 3).data().toString(), "");
    EXPECT_TRUE(Doc().IsModified());
}

} // namespace
