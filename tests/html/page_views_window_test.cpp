// Reports, data sets and documents shown in the real main window: the road of
// a report from the menu through its dialog to the report page, the integrity
// check of delivered pages, pause mode, the pages handing the books back when
// the user leaves them, and the previous and next documents of a journal.
#include "app/main_frame.h"
#include "browser/browser_dialog.h"
#include "browser/web_browser.h"
#include "document/vek_doc.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "html/templates.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "system/control_registry.h"
#include "tests/common/main_window.h"
#include "tests/store/books_fixture.h"
#include "views/html/acc_view.h"
#include "views/html/doc_doc_view.h"
#include "widgets/command_ids.h"

#include <QPushButton>

#include <fstream>

namespace {

void Insert(std::string& page, const std::string& before, const std::string& text) {
    const size_t at = page.find(before);
    ASSERT_NE(at, std::string::npos) << before;
    page.insert(at, text);
}

class PageViewsTest : public MainWindowTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
        ASSERT_TRUE(Start());
        Frame().show();
    }

    std::string File(const std::string& name) { return app->State().ProgramFile(name); }

    // A new entry of a list, its page files made from the templates.
    void AddEntry(PageListKind kind, const std::string& name) {
        CPageList list(kind, Doc(), app->State(), prompt);
        CPageEntryForm form;
        form.name = name;
        ASSERT_GE(list.Add(form, list.Count()), 0);
        Frame().RebuildDynamicMenus();
    }

    // A page from its template with two fields as report authors add them:
    // F1 loaded by `load` and stored by `store`, S1 a figure of the books.
    void WritePage(PageTemplateKind kind, const std::string& file, const std::string& load,
                   const std::string& store, bool seal) {
        std::string page = PageTemplateText(kind, "Проба");
        if (kind == PageTemplateKind::ReportPage) {
            Insert(page, "'Конец заполнения сохраняемых полей", load);
            Insert(page, "'Конец сохранения сохраняемых полей", store);
        } else {
            Insert(page, "\r\n  'Добавьте сюда загрузку", load);
            Insert(page, "\r\n  'Добавьте сюда сохранение", store);
        }
        Insert(page, "-->\r\n</SCRIPT>", "Sub F1_onchange\r\n  p.SetModifyFlag\r\nEnd Sub\r\n");
        Insert(page, "<OBJECT", "<INPUT id=F1 value=\"\">\r\n<INPUT id=S1 value=\"\">\r\n");
        if (seal) {
            ASSERT_TRUE(SealPage(page));
        }
        ASSERT_TRUE(WriteTextFile(File(file), page));
    }

    // A report "Проба": its dialog page shows and stores the parameter
    // "Проба.Поле"; its report page shows it and the debit turnover of 51.
    void AddReport() {
        AddEntry(PageListKind::Reports, "Проба");
        const std::string load = "  F1.value = p.GetParam(\"Проба.Поле\")\r\n";
        const std::string store = "  p.SetParam F1.value, \"Проба.Поле\"\r\n";
        WritePage(PageTemplateKind::ReportDialogPage, "Проба.3.htm", load, store, false);
        WritePage(PageTemplateKind::ReportPage, "Проба.4.htm",
                  load + "  S1.value = p.RD(\"51\")\r\n", store, true);
    }

    // Books with 1000 on account 51 at the start and an operation of 700
    // from 80 to 51 within the reporting period.
    void WriteBooks() {
        CBooksBuilder b;
        const int bank = b.Account(51, 0, "Банк");
        const int capital = b.Account(80, 0, "Капитал");
        b.Balance(bank, Currency::FromUnits(1000), {});
        const int journal = b.Journal("Журнал");
        const int type = b.OperType(journal, "Вклад");
        b.Posting(journal, type, bank, capital);
        b.Operation(journal, type, Currency::FromUnits(700));
        b.books.SetField(CVariant::Date(MakeDate(2005, 2, 10)), schema::Operations(journal), 0,
                         schema::kDate);
        b.books.SetProperty(CVariant::Date(MakeDate(2005, 1, 1)), schema::kDate0);
        b.books.SetProperty(CVariant::Date(MakeDate(2005, 1, 1)), schema::kDate1);
        b.books.SetProperty(CVariant::Date(MakeDate(2005, 3, 31)), schema::kDate2);
        b.books.SetProperty(CVariant("начальное"), "Проба.Поле");
        Doc().Books().RemoveAll();
        b.books.CopyTo(Doc().Books());
        Doc().MarkChanged();
    }

    QString Eval(CWebBrowser2& browser, const char* script) {
        return browser.Evaluate(script).toString();
    }
    bool WaitForPage(CWebBrowser2& browser, const char* condition) {
        return WaitFor([&] { return browser.Evaluate(condition).toBool(); }, 15000);
    }
    bool HasMessage(const std::string& text) {
        for (const auto& m : prompt.messages)
            if (m.text == text)
                return true;
        return false;
    }

    // Picks report 0 from the menu; the dialog page gets `value` and OK.
    void RunReport(const char* value) {
        OnNextDialog<CBrowserDialog>([&](CBrowserDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Проба"));
            CWebBrowser2& page = dialog.Browser();
            ASSERT_TRUE(page.WaitLoaded());
            ASSERT_TRUE(WaitForPage(page, "F1.value == 'начальное'"))
                << Eval(page, "F1.value").toStdString();
            page.Evaluate(QString("F1.value = '%1'; F1.dispatchEvent(new Event('change'))")
                              .arg(QString::fromUtf8(value)));
            messagesAtOk = prompt.messages.size();
            dialog.OkButton().click();
        });
        ASSERT_TRUE(Trigger("report0"));
        ASSERT_TRUE(DialogSeen());
    }

    size_t messagesAtOk = 0;
};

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
    EXPECT_TRUE(Action("report0")->isChecked());
    // Registered with the main window, the page says it is ready.
    ASSERT_TRUE(WaitFor([&] { return HasMessage("Отчёт готов"); }, 15000));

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

} // namespace
