// Reports, data sets and documents shown in the real main window: the road of
// a report from the menu through its dialog to the report page, the integrity
// check of delivered pages, pause mode, the pages handing the books back when
// the user leaves them, the previous and next documents of a journal, and
// what a picked entry offers while the source code is open to the user.
#include "store/store_file.h"
#include "tests/html/page_views_fixture.h"
#include "views/html/acc_view.h"
#include "views/html/data_view.h"
#include "views/html/doc_doc_view.h"
#include "views/html/entry_choice_dialog.h"
#include "widgets/command_ids.h"

#include <QRadioButton>

#include <filesystem>
#include <fstream>

namespace {

TEST_F(PageViewsTest, TheRoadOfAReportFromTheMenuToTheSavedBooks) {
    WriteBooks();
    AddReport();
    app->State().pauseMode = true;
    RunReport("из диалога");

    // The pause came between the two pages, before the report page was there.
    ASSERT_GT(prompt.messages.size(), messagesAtOk);
    EXPECT_EQ(prompt.messages[messagesAtOk].text, "Пауза");
    EXPECT_EQ(prompt.messages[messagesAtOk].icon, MsgIcon::Exclamation);

    auto* view = Active<CAccView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Browser());
    CWebBrowser2& page = *view->Browser();
    ASSERT_TRUE(page.WaitLoaded());
    EXPECT_EQ(Doc().CurrentHtmlName(), File("Проба.4.htm"));
    // The report page shows what the dialog page stored, and the turnover of
    // the books as the program's own engine computes it.
    Doc().Turnover().SetRecalc();
    Doc().Turnover().ComputeTurnover();
    const Currency debit = Doc().Turnover().GetAccountOD("51");
    EXPECT_EQ(debit, Currency::FromUnits(700));
    ASSERT_TRUE(WaitForPage(page, "F1.value == 'из диалога' && S1.value == '700'"))
        << Eval(page, "F1.value + '|' + S1.value").toStdString();
    // The report's menu item carries the mark.
    EXPECT_TRUE(Frame().Router().Action(kReportFirst)->isChecked());
    // Registered with the main window, the page says it is ready.
    ASSERT_TRUE(WaitFor([&] { return HasMessage("Отчёт готов"); }, 15000));
    Keep("report", &Frame());

    // The user changes the field; leaving the report brings it into the books.
    page.Evaluate("F1.value = 'со страницы'; F1.dispatchEvent(new Event('change'))");
    ASSERT_TRUE(Trigger("toJournal"));
    EXPECT_EQ(VarToString(Doc().Books().GetProperty("Проба.Поле")), "со страницы");
    EXPECT_FALSE(view->Browser()) << "a hidden view lets its browser go";

    savePath = temp.file("books.vek");
    ASSERT_TRUE(Trigger("fileSave"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(savePath, bytes));
    CVariantTree saved;
    StoreFileInfo info;
    ASSERT_TRUE(LoadAnyStoreFile(bytes, saved, info));
    EXPECT_EQ(VarToString(saved.GetProperty("Проба.Поле")), "со страницы");
}

TEST_F(PageViewsTest, AChangedReportPageIsRefusedUntilItIsRestored) {
    WriteBooks();
    AddReport();
    std::string sealed;
    ASSERT_TRUE(ReadTextFile(File("Проба.4.htm"), sealed));
    std::string changed = sealed;
    const size_t at = changed.find("<INPUT id=S1");
    ASSERT_NE(at, std::string::npos);
    changed[at + 7] = 'D'; // one character of the body
    ASSERT_TRUE(WriteTextFile(File("Проба.4.htm"), changed));

    prompt.messages.clear();
    ASSERT_TRUE(Trigger("report0"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, FormatMessage(kMsgPageChanged, {File("Проба.4.htm")}));
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(Frame().ActiveKind(), kJournalView) << "the user stays where he was";

    ASSERT_TRUE(WriteTextFile(File("Проба.4.htm"), sealed));
    app->State().pauseMode = false;
    RunReport("снова");
    ASSERT_TRUE(Active<CAccView>());
    EXPECT_FALSE(HasMessage("Пауза"));
}

TEST_F(PageViewsTest, AMissingPageIsNamedAndNothingIsShown) {
    AddReport();
    std::filesystem::remove(std::filesystem::u8path(File("Проба.3.htm")));
    prompt.messages.clear();
    ASSERT_TRUE(Trigger("report0"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Нет возможности открыть файл \"" + File("Проба.3.htm") + "\"");
    EXPECT_EQ(Frame().ActiveKind(), kJournalView);
}

// A journal "Счета" of three documents whose page shows each one's sum.
TEST_F(PageViewsTest, NextAndPreviousDocumentsReloadThePageInPlace) {
    AddEntry(PageListKind::DocJournals, "Счета");
    std::ofstream(File("Счета.1.txt"), std::ios::binary) << "DOC\r\nSCH\r\n4\r\n\r\n0\r\n";
    WritePage(PageTemplateKind::DocumentPage, "Счета.1.htm",
              "  F1.value = p.GetDocDocParam(\"Сумма\")\r\n",
              "  p.SetDocDocParam F1.value, \"Сумма\"\r\n", true);
    CVariantTree& books = Doc().Books();
    const std::string list = schema::Documents("SCH");
    for (const char* sum : {"100", "200", "300"}) {
        const int id = books.AppendItem(list);
        books.SetProperty(CVariant(sum), "SCH." + std::to_string(id) + ".Сумма");
    }

    ASSERT_TRUE(Frame().ShowDocument(0, 1));
    auto* view = Active<CDocDocView>();
    ASSERT_TRUE(view && view->Browser());
    CWebBrowser2& page = *view->Browser();
    ASSERT_TRUE(page.WaitLoaded());
    EXPECT_EQ(VarToString(books.GetProperty(schema::kCurrentDoc)), "SCH");
    EXPECT_EQ(VarToString(books.GetProperty(schema::kCurrentDocDocIndex)),
              std::to_string(books.GetItemId(list, 1)));
    ASSERT_TRUE(WaitForPage(page, "F1.value == '200'"));
    ASSERT_TRUE(WaitFor([&] { return Frame().PageWindow() != 0; }, 15000));
    // A mark that survives only while the page is not loaded again.
    page.Evaluate("window.__stayed = true");

    struct {
        const char* command;
        const char* sum;
        int index;
        bool prev, next;
    } steps[] = {
        {"nextDoc", "300", 2, true, false},
        {"prevDoc", "200", 1, true, true},
        {"prevDoc", "100", 0, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        ASSERT_TRUE(Trigger(s.command));
        ASSERT_TRUE(WaitForPage(page, (std::string("F1.value == '") + s.sum + "'").c_str()))
            << Eval(page, "F1.value").toStdString();
        EXPECT_EQ(app->State().currentDocument, s.index);
        EXPECT_EQ(Eval(page, "String(window.__stayed)"), "true");
        Frame().Router().UpdateAll();
        EXPECT_EQ(Action("prevDoc")->isEnabled(), s.prev);
        EXPECT_EQ(Action("nextDoc")->isEnabled(), s.next);
    }
}

TEST_F(PageViewsTest, ADataSetShowsAndItsChangesComeBack) {
    AddEntry(PageListKind::DataSets, "Фирма");
    WritePage(PageTemplateKind::DataSetPage, "Фирма.2.htm",
              "  F1.value = p.GetParam(\"Фирма.ИНН\")\r\n",
              "  p.SetParam F1.value, \"Фирма.ИНН\"\r\n", false);
    Doc().Books().SetProperty(CVariant("7701"), "Фирма.ИНН");
    // Source access alone asks nothing for a data set.
    app->State().sourceAccess = true;
    ASSERT_TRUE(Trigger("dataSet0"));
    auto* view = Active<CDataView>();
    ASSERT_TRUE(view && view->Browser());
    CWebBrowser2& page = *view->Browser();
    ASSERT_TRUE(page.WaitLoaded());
    ASSERT_TRUE(WaitForPage(page, "F1.value == '7701'"));
    EXPECT_EQ(Doc().CurrentHtmlName(), File("Фирма.2.htm"));
    page.Evaluate("F1.value = '7702'; F1.dispatchEvent(new Event('change'))");
    ASSERT_TRUE(WaitFor([&] { return Frame().PageWindow() != 0; }, 15000));
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_EQ(VarToString(Doc().Books().GetProperty("Фирма.ИНН")), "7702");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(PageViewsTest, WithSourceAccessAPickedEntryAsksWhatToOpen) {
    WriteBooks();
    AddReport();
    AddEntry(PageListKind::Reports, "Второй");
    AddEntry(PageListKind::DataSets, "Фирма");
    app->State().sourceAccess = true;
    Frame().RebuildDynamicMenus();
    ASSERT_TRUE(Frame().Router().Action(kReportFirst)->isChecked());

    // "Отмена" keeps the report that was current, and its mark.
    OnNextDialog<CEntryChoiceDialog>([&](CEntryChoiceDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Второй"));
        QStringList texts;
        for (auto* b : d.findChildren<QRadioButton*>())
            texts << b->text();
        EXPECT_EQ(texts.join("|"), QString::fromUtf8("&Отчёт|&Исходный код отчёта|"
                                                     "Исходный код &диалога отчёта"));
        EXPECT_TRUE(d.findChild<QRadioButton*>("choice0")->isChecked());
        d.reject();
    });
    ASSERT_TRUE(Trigger("report1"));
    ASSERT_TRUE(DialogSeen());
    EXPECT_EQ(app->State().currentReport, 0);
    EXPECT_TRUE(Frame().Router().Action(kReportFirst)->isChecked());
    EXPECT_FALSE(Frame().Router().Action(kReportFirst + 1)->isChecked());
    EXPECT_EQ(Frame().ActiveKind(), kJournalView);

    // The report itself: the choice, then the report's own dialog.
    OnNextDialog<CEntryChoiceDialog>([&](CEntryChoiceDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Проба"));
        RunReportDialog("выбрано");
        d.accept();
    });
    ASSERT_TRUE(Trigger("toReport"));
    ASSERT_TRUE(DialogSeen()) << "the report's dialog followed";
    auto* view = Active<CAccView>();
    ASSERT_TRUE(view && view->Browser());
    ASSERT_TRUE(WaitForPage(*view->Browser(), "F1.value == 'выбрано'"));
    // With the source open to the user, F7 and F8 lead to the page's files.
    Frame().Router().UpdateAll();
    EXPECT_TRUE(Frame().Router().Query(ID_KEY_F7).enabled());
    EXPECT_TRUE(Frame().Router().Query(ID_KEY_F8).enabled());

    // A data set asks only in developer mode as well.
    app->State().developerMode = true;
    OnNextDialog<CEntryChoiceDialog>([&](CEntryChoiceDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Фирма"));
        EXPECT_EQ(d.findChildren<QRadioButton*>().size(), 2);
        d.reject();
    });
    ASSERT_TRUE(Trigger("dataSet0"));
    ASSERT_TRUE(DialogSeen());
    EXPECT_EQ(Frame().ActiveKind(), kAccView);
}

} // namespace
