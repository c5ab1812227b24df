// The delivered pages run in the browser host as the program shows them: a
// program folder of the test's own filled from the build's delivered folder,
// the controls VekPage and VekLine, the books handed over through the
// exchange file, and the page's stores taken back. Printed pages are read
// back with pdftotext.
#pragma once

#include "browser/page_service.h"
#include "browser/web_browser.h"
#include "document/page_exchange.h"
#include "html/journal_description.h"
#include "store/format.h"
#include "store/schema.h"
#include "system/control_registry.h"
#include "system/registry.h"

#include "../common/temp_folder.h"

#include "store/codepage.h"
#include "store/store_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

// The program waits for its pages by running the event loop.
struct CPagesEventLoopWait : IExchangeWait {
    void Wait(int milliseconds) override { CPageService::Instance().Pause(milliseconds); }
};

class DeliveredPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(VEK_PROGRAMDIR_BUILD))
            fs::copy_file(entry.path(), fs::path(temp.path()) / entry.path().filename());
        CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", temp.path());
        ASSERT_TRUE(WriteEmptyAnnouncement());
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
        ASSERT_EQ(RegisterControlLibrary(VEKLINE_PATH, false, error), kRegOk) << error;
        CWebBrowser2::SetProgramFolder(QString::fromStdString(temp.path()));
    }
    void TearDown() override {
        if (browser)
            browser->UnloadPage();
    }

    // The firm of the data set "Реквизиты организации".
    void SetFirm(CVariantTree& books) {
        const std::pair<const char*, const char*> details[] = {
            {"Наименование", "ООО \"Василёк\""},
            {"ИНН", "7701234567"},
            {"КПП", "770101001"},
            {"ОГРН", "1027700000001"},
            {"ОКПО", "12345678"},
            {"Адрес", "125009, г. Москва, ул. Тверская, д. 7"},
            {"Телефон", "+7 495 123-45-67"},
            {"Банк", "ПАО \"Банк Север\""},
            {"Город банка", "Москва"},
            {"БИК", "044525001"},
            {"Корреспондентский счёт", "30101810400000000001"},
            {"Расчётный счёт", "40702810900000012345"},
            {"Должность руководителя", "Генеральный директор"},
            {"Руководитель", "Петров П. П."},
            {"Главный бухгалтер", "Иванова И. И."},
            {"Кассир", "Сидорова С. С."},
        };
        for (const auto& [name, value] : details)
            books.SetProperty(CVariant(value), std::string("Организация.") + name);
    }

    // Adds a document to the journal of the delivered entry `journal` as
    // the document table does, and makes it the document the page shows.
    // Returns the document's key.
    int AddDocument(CVariantTree& books, const std::string& journal, double date,
                    const std::string& number, const std::string& comment) {
        CJournalDescription d;
        EXPECT_TRUE(ReadJournalDescription(temp.file(journal + ".1.txt"), d));
        const std::string list = "_D." + d.id;
        const int pos = books.GetCount(list);
        const int key = books.AppendItem(list);
        books.SetField(CVariant::Date(date), list, pos, "_Date");
        books.SetField(CVariant(number), list, pos, "_DocNum");
        books.SetField(CVariant(comment), list, pos, "_Comment");
        const std::string prefix = d.id + "." + std::to_string(key) + ".";
        DateParts parts;
        DecodeDate(date, parts);
        books.SetProperty(CVariant(DateText(date)), prefix + "_Date");
        books.SetProperty(CVariant(DateText(date).substr(0, 2) + " " + MonthName(parts.month) +
                                   " " + std::to_string(parts.year) + " г."),
                          prefix + "_AbcDate");
        books.SetProperty(CVariant(d.id), "_CurrentDoc");
        books.SetProperty(CVariant(std::to_string(key)), "_CurrentDocDocIndex");
        journalId = d.id;
        return key;
    }

    // Shows a page of the program folder with the books, and waits until
    // the script condition holds. Without `writeBooks` the page gets what the
    // page before it stored (a report after its dialog).
    void Show(const std::string& file, const CVariantTree& books, const QString& ready,
              bool writeBooks = true) {
        if (browser)
            browser->UnloadPage();
        browser = std::make_unique<CWebBrowser2>(prompt);
        browser->resize(900, 1000);
        browser->show();
        ASSERT_TRUE(exchange.SendDataToPage(writeBooks, books, exchangePath, file));
        page = file;
        browser->Navigate(QString::fromStdString(file));
        ASSERT_TRUE(browser->WaitLoaded());
        ASSERT_TRUE(WaitFor(ready)) << file << ": " << Eval(ready).toStdString();
    }

    // The demo books that come with the program.
    CVariantTree DemoBooks() {
        std::string bytes;
        CVariantTree books;
        StoreFileInfo info;
        EXPECT_TRUE(ReadWholeFile(temp.file("Пример.vek"), bytes));
        EXPECT_TRUE(LoadAnyStoreFile(bytes, books, info));
        return books;
    }

    // The road of a report: its dialog page with the books, the choices
    // made in it by `choose` (JavaScript), the dialog closed, and the report
    // page on what the dialog stored, shown once `ready` holds.
    void RunReport(const std::string& name, const CVariantTree& books, const QString& choose,
                   const QString& ready) {
        Show(name + ".3.htm", books, "document.getElementById('yearText').textContent != ''");
        browser->Evaluate(choose);
        browser->UnloadPage();
        Show(name + ".4.htm", books, ready, false);
    }

    // The rows of a table of the page below its heading, cell texts each.
    std::vector<std::vector<std::string>> Rows(const QString& table) {
        const QJsonArray rows =
            QJsonDocument::fromJson(Eval("JSON.stringify(Array.from(document.getElementById('" +
                                         table +
                                         "').rows).filter(r => r.parentNode.tagName != 'THEAD')"
                                         ".map(r => Array.from(r.cells).map(c => c.textContent)))")
                                        .toUtf8())
                .array();
        std::vector<std::vector<std::string>> out;
        for (const QJsonValue& row : rows) {
            out.emplace_back();
            for (const QJsonValue& cell : row.toArray())
                out.back().push_back(cell.toString().trimmed().toStdString());
        }
        return out;
    }

    bool WaitFor(const QString& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (browser->Evaluate(condition).toBool())
                return true;
            CPageService::Instance().Pause(20);
        }
        return false;
    }
    QString Eval(const QString& js) { return browser->Evaluate(js).toString(); }
    QString Text(const QString& id) {
        return Eval("document.getElementById('" + id + "').textContent");
    }
    // Types into a field of the page and leaves it, as a user does.
    void Fill(const QString& id, const QString& value) {
        const QString v = QString(value).replace("\\", "\\\\").replace("'", "\\'");
        browser->Evaluate("(function(){var e=document.getElementById('" + id + "');e.value='" + v +
                          "';e.dispatchEvent(new Event('change'));})()");
    }
    // The program leaves the page: what it stored comes back into the books.
    void TakeBack(CVariantTree& books) {
        ASSERT_EQ(exchange.ReceiveDataFromPage(books, exchangePath, page), PageReceipt::Taken);
    }
    std::string DocParam(const CVariantTree& books, int key, const std::string& name) {
        return VarToString(books.GetProperty(journalId + "." + std::to_string(key) + "." + name));
    }

    // The page printed to PDF and read back as text: laid out as on the
    // page, or (`layout` false) block by block, where each block of text
    // keeps its lines together whatever stands beside it. The PDF and a
    // picture of its first page are kept where VEK_KEEP_PDF names a folder.
    std::string PrintedText(const std::string& name, bool layout = true) {
        const QString pdf = QString::fromStdString(temp.file(name + ".pdf"));
        if (!QFile::exists(pdf)) {
            EXPECT_TRUE(browser->PrintToPdf(pdf));
            if (const char* keep = std::getenv("VEK_KEEP_PDF")) {
                const QString to = QString::fromUtf8(keep) + "/" + QString::fromStdString(name);
                QFile::remove(to + ".pdf");
                QFile::copy(pdf, to + ".pdf");
                QProcess::execute("pdftoppm", {"-png", "-r", "80", pdf, to});
            }
        }
        QProcess pdftotext;
        QStringList args{pdf, "-"};
        if (layout)
            args.prepend("-layout");
        pdftotext.start("pdftotext", args);
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).toStdString();
    }
    // The number of pages of the last printed PDF.
    int PdfPages(const std::string& name) {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(temp.file(name + ".pdf"))});
        info.waitForFinished(60000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const auto at = out.indexOf("Pages:");
        return at < 0 ? 0 : out.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
    }

    CTempFolder temp;
    CScriptedPrompt prompt;
    CPagesEventLoopWait wait;
    CPageExchange exchange{prompt, wait, CPageExchange::Hooks{}};
    std::unique_ptr<CWebBrowser2> browser;
    std::string page;
    std::string journalId;
    const std::string exchangePath = temp.file("Vek1.tmp");
};
