// The four page templates, with a few fields added as report authors add
// them, run in the browser host with the page control VekPage as p: the books
// reach the page through the exchange file, an edited field tells the
// program, and the program's store message (or closing the report dialog)
// brings the field back into the books.
#include "browser/browser_dialog.h"
#include "browser/page_service.h"
#include "browser/web_browser.h"
#include "document/page_exchange.h"
#include "html/templates.h"
#include "pagectl/vek_page_ctrl.h"
#include "store/bytes.h"
#include "store/codepage.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "system/control_registry.h"
#include "system/registry.h"

#include "../common/temp_folder.h"
#include "../store/books_fixture.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <fstream>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

// The program waits for its pages by running the event loop.
struct CEventLoopWait : IExchangeWait {
    void Wait(int milliseconds) override { CPageService::Instance().Pause(milliseconds); }
};

void Insert(std::string& page, const std::string& before, const std::string& text) {
    size_t at = page.find(before);
    ASSERT_NE(at, std::string::npos) << before;
    page.insert(at, text);
}

class PageTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", temp.path());
        ASSERT_TRUE(WriteEmptyAnnouncement());
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
        CWebBrowser2::SetProgramFolder(QString::fromStdString(temp.path()));
        CPageService::Instance().SetBeep([this] { ++beeps; });

        CBooksBuilder b;
        b.Balance(b.Account(51, 0, "Банк"), Currency::FromUnits(1000), {});
        b.books.CopyTo(books);
        books.SetProperty(CVariant::Date(MakeDate(2004, 1, 1)), schema::kDate0);
        books.SetProperty(CVariant::Date(MakeDate(2004, 4, 1)), schema::kDate1);
        books.SetProperty(CVariant::Date(MakeDate(2004, 6, 30)), schema::kDate2);
        books.SetProperty(CVariant("старое"), "Проба.Поле");
    }
    void TearDown() override { CPageService::Instance().SetBeep(nullptr); }

    // The template with two fields: one filled from a parameter and stored
    // back, one from the books' opening debit balance of account 51.
    std::string Page(PageTemplateKind kind) {
        std::string page = PageTemplateText(kind, "Проба");
        const std::string load = "  F1.value = p.GetParam(\"Проба.Поле\")\r\n"
                                 "  S1.value = p.SBD(\"51\")\r\n";
        const std::string store = "  p.SetParam F1.value, \"Проба.Поле\"\r\n";
        const std::string change = "Sub F1_onchange\r\n  p.SetModifyFlag\r\nEnd Sub\r\n";
        switch (kind) {
        case PageTemplateKind::DocumentPage:
        case PageTemplateKind::DataSetPage:
        case PageTemplateKind::ReportDialogPage:
            Insert(page, "\r\n  'Добавьте сюда загрузку", load);
            Insert(page, "\r\n  'Добавьте сюда сохранение", store);
            break;
        case PageTemplateKind::ReportPage:
            Insert(page, "'Конец заполнения сохраняемых полей", load);
            Insert(page, "'Конец сохранения сохраняемых полей", store);
            break;
        default:
            break;
        }
        Insert(page, "-->\r\n</SCRIPT>", change);
        Insert(page, "<OBJECT", "<INPUT id=F1 value=\"\">\r\n<INPUT id=S1 value=\"\">\r\n");
        return page;
    }

    std::string WritePage(PageTemplateKind kind, const std::string& name) {
        std::ofstream(temp.file(name), std::ios::binary) << Utf8ToAnsi(Page(kind));
        return name;
    }

    bool WaitFor(CWebBrowser2& browser, const QString& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (browser.Evaluate(condition).toBool())
                return true;
            CPageService::Instance().Pause(20);
        }
        return false;
    }

    // The page has loaded its fields, registered its control with the main
    // window (in place of the page before) and reports an edit of the first
    // field.
    void ExpectLoadedAndEdited(CWebBrowser2& browser, WindowHandle before) {
        ASSERT_TRUE(WaitFor(browser, "F1.value == 'старое' && S1.value == '1000'"))
            << browser.Evaluate("F1.value + '|' + S1.value").toString().toStdString();
        for (int i = 0; i < 300 && exchange.PageWindow() == before; ++i)
            CPageService::Instance().Pause(20);
        ASSERT_NE(exchange.PageWindow(), before);
        ASSERT_EQ(modified, 0);
        browser.Evaluate("F1.value = 'новое'; F1.dispatchEvent(new Event('change'))");
        EXPECT_EQ(modified, 1);
    }

    CTempFolder temp;
    CScriptedPrompt prompt;
    CEventLoopWait wait;
    int taken = 0, modified = 0, beeps = 0;
    CPageExchange exchange{prompt, wait,
                           CPageExchange::Hooks{[this] { ++taken; }, [this] { ++modified; }}};
    CVariantTree books;
    const std::string exchangePath = temp.file("Vek1.tmp");
};

TEST_F(PageTemplates, PagesLoadTheBooksAndStoreThemWhenTheProgramAsks) {
    struct {
        PageTemplateKind kind;
        const char* file;
    } cases[] = {
        {PageTemplateKind::DocumentPage, "Проба.1.htm"},
        {PageTemplateKind::DataSetPage, "Проба.2.htm"},
        {PageTemplateKind::ReportPage, "Проба.4.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        books.SetProperty(CVariant("старое"), "Проба.Поле");
        modified = taken = 0;
        prompt.messages.clear();
        CWebBrowser2 browser(prompt);
        browser.resize(640, 480);
        browser.show();
        ASSERT_TRUE(exchange.SendDataToPage(true, books, exchangePath, c.file));
        const WindowHandle before = exchange.PageWindow();
        browser.Navigate(QString::fromStdString(WritePage(c.kind, c.file)));
        ASSERT_TRUE(browser.WaitLoaded());
        ExpectLoadedAndEdited(browser, before);

        EXPECT_EQ(exchange.ReceiveDataFromPage(books, exchangePath, c.file), PageReceipt::Taken);
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(books.GetProperty("Проба.Поле"), CVariant("новое"));
        if (c.kind == PageTemplateKind::DocumentPage) {
            // The program asks the document page to show another document:
            // it stores, moves on and loads again, and says so.
            // (Its registration a second after loading beeps first.)
            for (int i = 0; i < 300 && beeps == 0; ++i)
                CPageService::Instance().Pause(20);
            beeps = 0;
            SendWindowMessage(exchange.PageWindow(), RegisterWindowMessage(kMsgReload), 0);
            for (int i = 0; i < 300 && beeps == 0; ++i)
                CPageService::Instance().Pause(20);
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(browser.StatusText(), QString::fromUtf8("Готово"));
        }
        if (c.kind == PageTemplateKind::ReportPage) {
            // The page tells when its control answers Registry, a second
            // after loading.
            for (int i = 0; i < 300 && prompt.messages.empty(); ++i)
                CPageService::Instance().Pause(20);
            ASSERT_FALSE(prompt.messages.empty());
            EXPECT_EQ(prompt.messages[0].text, "Отчёт готов");
            EXPECT_EQ(browser.StatusText(), QString::fromUtf8("Отчёт готов"));

            // The page sets the landscape page set-up and prints to PDF with it.
            browser.Evaluate("__vekHost.call('p', 'SetMargins', [2])");
            const QString pdf = QString::fromStdString(temp.file("report.pdf"));
            ASSERT_TRUE(browser.PrintToPdf(pdf));
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QRegularExpressionMatch box =
                QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                    .match(QString::fromLatin1(file.readAll()));
            ASSERT_TRUE(box.hasMatch());
            EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
            if (const char* keep = std::getenv("VEK_KEEP_PDF"))
                QFile::copy(pdf, keep);
        }
        // The program's own reporting dates stay the program's.
        EXPECT_EQ(VarToDate(books.GetProperty(schema::kDate1)), MakeDate(2004, 4, 1));
    }
}

TEST_F(PageTemplates, TheReportDialogStoresWhenItCloses) {
    ASSERT_TRUE(exchange.SendDataToPage(true, books, exchangePath, "Проба"));
    CBrowserDialog dialog(prompt, QString::fromUtf8("Проба"));
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(dialog.Browser().WaitLoaded());
        ExpectLoadedAndEdited(dialog.Browser(), 0);
        dialog.OkButton().click();
    });
    EXPECT_EQ(dialog.ShowPage(QString::fromStdString(
                  WritePage(PageTemplateKind::ReportDialogPage, "Проба.3.htm"))),
              QDialog::Accepted);
    // StoreD has written the exchange file back, returned and changed.
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(exchangePath, bytes));
    CByteReader in(bytes);
    EXPECT_EQ(in.i32(), 1);
    EXPECT_EQ(in.i32(), 1);
    CVariantTree stored;
    ASSERT_TRUE(stored.Load(in));
    EXPECT_EQ(stored.GetProperty("Проба.Поле"), CVariant("новое"));
    EXPECT_EQ(modified, 2); // the edit, and StoreD of a modified page
}

} // namespace
