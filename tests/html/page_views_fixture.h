// The real main window with the page control of the build, a program folder
// of the user's own and helpers to make the pages of reports, data sets and
// document journals from their templates with fields added, as page authors
// add them.
#pragma once

#include "app/main_frame.h"
#include "browser/browser_dialog.h"
#include "browser/web_browser.h"
#include "document/settings.h"
#include "document/vek_doc.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "html/templates.h"
#include "store/schema.h"
#include "system/control_registry.h"
#include "tests/common/main_window.h"
#include "tests/store/books_fixture.h"

#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <string>

inline void Insert(std::string& page, const std::string& before, const std::string& text) {
    const size_t at = page.find(before);
    ASSERT_NE(at, std::string::npos) << before;
    page.insert(at, text);
}

class PageViewsTest : public MainWindowTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
        // The lists start empty: the build's delivered files without its
        // pages, and an empty catalogue.
        const std::string delivered = temp.file("delivered");
        std::filesystem::create_directories(delivered);
        for (const char* name : kDeliveredFiles)
            if (std::string_view(name) != "htmlist")
                std::filesystem::copy_file(std::filesystem::path(VEK_PROGRAMDIR_BUILD) / name,
                                           std::filesystem::path(delivered) / name);
        std::ofstream(delivered + "/htmlist", std::ios::binary) << std::string(4, '\0');
        ASSERT_TRUE(Start("zorna", {}, ProgramViews(), delivered));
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

    // The next report dialog: its page gets `value`, then OK.
    void RunReportDialog(const char* value) {
        OnNextDialog<CBrowserDialog>([this, value](CBrowserDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Проба"));
            CWebBrowser2& page = dialog.Browser();
            ASSERT_TRUE(page.WaitLoaded());
            ASSERT_TRUE(WaitForPage(page, "F1.value == 'начальное'"))
                << Eval(page, "F1.value").toStdString();
            page.Evaluate(QString("F1.value = '%1'; F1.dispatchEvent(new Event('change'))")
                              .arg(QString::fromUtf8(value)));
            Keep("report-dialog", &dialog);
            messagesAtOk = prompt.messages.size();
            dialog.OkButton().click();
        });
    }
    // Picks report 0 from the menu and answers its dialog.
    void RunReport(const char* value) {
        RunReportDialog(value);
        ASSERT_TRUE(Trigger("report0"));
        ASSERT_TRUE(DialogSeen());
    }

    // With VEK_KEEP_PNG set (a file name), a picture of `widget` as the user
    // sees it: NAME-what.png beside it.
    static void Keep(const char* what, QWidget* widget) {
        const char* keep = std::getenv("VEK_KEEP_PNG");
        if (!keep)
            return;
        QTest::qWait(300); // the browser paints what its script changed
        widget->grab().save(QString::fromStdString(
            std::filesystem::path(keep).replace_extension().string() + "-" + what + ".png"));
    }

    size_t messagesAtOk = 0;
};
