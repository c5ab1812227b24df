// The pages that come with the program, used in the real main window on the
// demo books opened from the Help menu, as a bookkeeper uses them on the
// first day: the firm's details entered in the data set, every report run
// through its dialog with figures that agree with the program's own turnover
// engine, and a document added to every journal, filled, shown and printed
// to PDF with the sum in words and the details just entered.
#include "browser/browser_dialog.h"
#include "browser/web_browser.h"
#include "document/vek_doc.h"
#include "store/format.h"
#include "store/schema.h"
#include "system/control_registry.h"
#include "tests/common/main_window.h"
#include "turnover/turnover.h"
#include "views/html/acc_view.h"
#include "views/html/data_view.h"
#include "views/html/doc_dialog.h"
#include "views/html/doc_doc_view.h"
#include "views/html/doc_view.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/name_edit.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Letters and figures only, so that the spacing of a laid-out PDF does not
// matter.
std::string Squeeze(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f')
            out += c;
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

class DeliveredInWindow : public MainWindowTest {
protected:
    void SetUp() override {
        // The controls of the build; an installed program finds them beside
        // itself (see the installation tests).
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(VEKPAGE_PATH, false, error), kRegOk) << error;
        ASSERT_EQ(RegisterControlLibrary(VEKLINE_PATH, false, error), kRegOk) << error;
        ASSERT_TRUE(Start());
        Frame().show();
        ASSERT_TRUE(Trigger("openExample"));
        ASSERT_FALSE(Doc().Books().GetCount(schema::kPlan) == 0) << "the demo books are open";
    }

    // Answers the next modal `Dialog` once it is open. Leaving a page view
    // first takes the page's books back, waiting with the events running, so
    // the dialog of the next report may open well after the command.
    template <class Dialog> void WhenOpen(std::function<void(Dialog&)> answer) {
        m_opened = false;
        auto* poll = new QTimer(&Frame());
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, started, answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog && started->elapsed() < 60000)
                return;
            poll->stop();
            poll->deleteLater();
            if (!dialog)
                return;
            m_opened = true;
            QApplication::setActiveWindow(dialog);
            answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll->start(20);
    }
    bool m_opened = false;

    static bool WaitForPage(CWebBrowser2& page, const QString& condition) {
        return WaitFor([&] { return page.Evaluate(condition).toBool(); }, 30000);
    }
    static QString Text(CWebBrowser2& page, const QString& id) {
        return page.Evaluate("document.getElementById('" + id + "').textContent").toString();
    }
    // Types into a field of the page and leaves it, as a user does.
    static void Fill(CWebBrowser2& page, const QString& id, const QString& value) {
        const QString v = QString(value).replace("\\", "\\\\").replace("'", "\\'");
        page.Evaluate("(function(){var e=document.getElementById('" + id + "');e.value='" + v +
                      "';e.dispatchEvent(new Event('change'));})()");
    }
    // The rows of a table of the page below its heading, cell texts each.
    static Rows TableRows(CWebBrowser2& page, const QString& table) {
        const QJsonArray rows =
            QJsonDocument::fromJson(
                page.Evaluate("JSON.stringify(Array.from(document.getElementById('" + table +
                              "').rows).filter(r => r.parentNode.tagName != 'THEAD')"
                              ".map(r => Array.from(r.cells).map(c => c.textContent.trim())))")
                    .toString()
                    .toUtf8())
                .array();
        Rows out;
        for (const QJsonValue& row : rows) {
            out.emplace_back();
            for (const QJsonValue& cell : row.toArray())
                out.back().push_back(cell.toString().toStdString());
        }
        return out;
    }

    // The program's own turnover engine over the open books, for the months
    // `first`..`last` of the year the reporting period ends in.
    struct Sheet {
        CVariantTree books, results;
        std::unique_ptr<CTurnoverEngine> engine;
        double from = 0, to = 0;
    };
    std::unique_ptr<Sheet> Engine(int first, int last) {
        auto sheet = std::make_unique<Sheet>();
        Doc().Books().CopyTo(sheet->books);
        DateParts end{};
        EXPECT_TRUE(DecodeDate(VarToDate(Doc().Books().GetProperty(schema::kDate2)), end));
        const int year = end.year;
        sheet->from = MakeDate(year, first, 1);
        sheet->to = MakeDate(year, last, DaysInMonth(last, year));
        sheet->books.SetProperty(CVariant::Date(sheet->from), schema::kDate1);
        sheet->books.SetProperty(CVariant::Date(sheet->to), schema::kDate2);
        sheet->engine = std::make_unique<CTurnoverEngine>(sheet->books, sheet->results);
        sheet->engine->ComputeTurnover();
        return sheet;
    }

    // Picks report `index` from the "Отчёты" menu, makes the choices of
    // `choose` (JavaScript) in its dialog page and accepts it; the report
    // page once `ready` holds.
    CWebBrowser2* RunReport(int index, const char* name, const QString& choose,
                            const QString& ready) {
        WhenOpen<CBrowserDialog>([&](CBrowserDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(name));
            CWebBrowser2& page = dialog.Browser();
            ASSERT_TRUE(page.WaitLoaded());
            ASSERT_TRUE(WaitForPage(page, "document.getElementById('yearText') &&"
                                          "document.getElementById('yearText').textContent != ''"));
            page.Evaluate(choose);
            dialog.OkButton().click();
        });
        const std::string command = "report" + std::to_string(index);
        if (!Trigger(command.c_str()) || !WaitFor([&] { return m_opened; }, 60000))
            return nullptr;
        auto* view = Active<CAccView>();
        if (!view || !view->Browser())
            return nullptr;
        CWebBrowser2& page = *view->Browser();
        // The report page loaded and filled: until then the browser may
        // still answer for the page before it, or be running the filling.
        if (!WaitForPage(page, "document.title == '" + QString::fromUtf8(name) + "' && " + ready) ||
            !page.WaitLoaded() || !WaitForPage(page, ready))
            return nullptr;
        return &page;
    }

    // Prints the page shown through the File menu's print dialog to a PDF
    // printer; the text of the PDF, block by block.
    std::string PrintFromMenu(const std::string& name) {
        const std::string pdf = temp.file(name + ".pdf");
        WhenOpen<QPrintDialog>([&](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>("printers");
            ASSERT_TRUE(printers);
            const int toFile = printers->findText("PDF", Qt::MatchContains);
            ASSERT_GE(toFile, 0);
            printers->setCurrentIndex(toFile);
            auto* file = d.findChild<QLineEdit*>("filename");
            ASSERT_TRUE(file);
            file->setText(QString::fromStdString(pdf));
            d.accept();
        });
        EXPECT_TRUE(Trigger("filePrint") && m_opened);
        if (const char* keep = std::getenv("VEK_KEEP_PDF")) {
            const QString to = QString::fromUtf8(keep) + "/" + QString::fromStdString(name);
            QFile::remove(to + ".pdf");
            QFile::copy(QString::fromStdString(pdf), to + ".pdf");
        }
        QProcess pdftotext;
        pdftotext.start("pdftotext", {QString::fromStdString(pdf), "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).toStdString();
    }
};

// A long name and an address of the firm, typed into the data set, reach
// every form printed afterwards.
const char* const kFirm = "Общество с ограниченной ответственностью \"Василёк и партнёры\"";
const char* const kAddress = "125009, г. Москва, ул. Тверская, д. 7, строение 2, офис 12";

TEST_F(DeliveredInWindow, TheFirmsDetailsTheReportsAndADocumentOfEachJournal) {
    // The data set, filled through its fields; leaving it keeps them.
    ASSERT_TRUE(Trigger("dataSet0"));
    auto* data = Active<CDataView>();
    ASSERT_TRUE(data && data->Browser());
    ASSERT_TRUE(WaitForPage(*data->Browser(), "fName.value != ''"));
    EXPECT_EQ(data->Browser()->Evaluate("fName.value").toString(),
              QString::fromUtf8("ООО \"Василёк\""));
    Fill(*data->Browser(), "fName", QString::fromUtf8(kFirm));
    Fill(*data->Browser(), "fAddress", QString::fromUtf8(kAddress));
    ASSERT_TRUE(Trigger("toJournal"));
    EXPECT_EQ(VarToString(Doc().Books().GetProperty("Организация.Наименование")), kFirm);
    EXPECT_EQ(VarToString(Doc().Books().GetProperty("Организация.Адрес")), kAddress);

    // The turnover sheet of February and March: its totals line is the
    // program's own.
    {
        CWebBrowser2* page = RunReport(0, "Оборотно-сальдовая ведомость",
                                       "fFrom.value = '2'; fTo.value = '3'; fSubs.checked = true;",
                                       "document.getElementById('totals') != null");
        ASSERT_TRUE(page);
        auto sheet = Engine(2, 3);
        CTurnoverEngine& e = *sheet->engine;
        const Rows rows = TableRows(*page, "sheet");
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(),
                  (std::vector<std::string>{
                      "Итого", FormatMoney(e.GetTotalSBD()), FormatMoney(e.GetTotalSBC()),
                      FormatMoney(e.GetTotalOD()), FormatMoney(e.GetTotalOC()),
                      FormatMoney(e.GetTotalSED()), FormatMoney(e.GetTotalSEC())}));
        EXPECT_NE(e.GetTotalSBD(), Currency{}) << "February opens on balances";
        EXPECT_EQ(Text(*page, "firm"), QString::fromUtf8(kFirm));
        EXPECT_TRUE(Frame().Router().Action(kReportFirst)->isChecked());
    }
    // The card of 62-01 for the quarter: the turnovers and the closing
    // balance.
    {
        CWebBrowser2* page = RunReport(
            1, "Карточка счёта", "fFrom.value = '1'; fTo.value = '3'; fAccount.value = '62-01';",
            "document.getElementById('closing') != null");
        ASSERT_TRUE(page);
        auto sheet = Engine(1, 3);
        CTurnoverEngine& e = *sheet->engine;
        const Rows rows = TableRows(*page, "card");
        ASSERT_GE(rows.size(), 3u);
        const std::vector<std::string>& closing = rows.back();
        ASSERT_EQ(closing.size(), 5u);
        EXPECT_EQ(closing[1], FormatMoney(e.GetAccountOD("62-01")));
        EXPECT_EQ(closing[2], FormatMoney(e.GetAccountOC("62-01")));
        EXPECT_EQ(closing[3], FormatMoney(e.GetAccountSED("62-01")));
        EXPECT_EQ(closing[4], FormatMoney(e.GetAccountSEC("62-01")));
        EXPECT_NE(e.GetAccountOD("62-01"), Currency{});
    }
    // The analysis of 51: the turnover with each account on the other side
    // and over the period.
    {
        CWebBrowser2* page = RunReport(2, "Анализ счёта",
                                       "fFrom.value = '1'; fTo.value = '3'; fAccount.value = '51';",
                                       "document.getElementById('closing') != null");
        ASSERT_TRUE(page);
        auto sheet = Engine(1, 3);
        CTurnoverEngine& e = *sheet->engine;
        const Rows rows = TableRows(*page, "sheet");
        ASSERT_GE(rows.size(), 4u);
        Currency debit{}, credit{};
        for (size_t i = 1; i + 2 < rows.size(); ++i) {
            SCOPED_TRACE(rows[i][0]);
            EXPECT_EQ(rows[i][1], FormatMoney(e.GetCorrTurnover("51", rows[i][0])));
            EXPECT_EQ(rows[i][2], FormatMoney(e.GetCorrTurnover(rows[i][0], "51")));
            debit = debit + e.GetCorrTurnover("51", rows[i][0]);
            credit = credit + e.GetCorrTurnover(rows[i][0], "51");
        }
        // The lines by accounts leave nothing of the turnover out.
        EXPECT_EQ(debit, e.GetAccountOD("51"));
        EXPECT_EQ(credit, e.GetAccountOC("51"));
        EXPECT_EQ(rows[rows.size() - 2],
                  (std::vector<std::string>{"Обороты за период", FormatMoney(e.GetAccountOD("51")),
                                            FormatMoney(e.GetAccountOC("51"))}));
    }
    // The cash book: the last day ends with the balance the sheet closes 50
    // with.
    {
        CWebBrowser2* page = RunReport(4, "Кассовая книга",
                                       "fFrom.value = '1'; fTo.value = '3'; fSheet.value = '1';",
                                       "document.getElementById('book').textContent != ''");
        ASSERT_TRUE(page);
        auto sheet = Engine(1, 3);
        const QString last =
            page->Evaluate("Array.from(document.querySelectorAll('TR.total'))"
                           ".filter(r => r.cells[1].textContent == 'Остаток на конец дня')"
                           ".pop().cells[3].textContent")
                .toString();
        EXPECT_EQ(last.toStdString(), FormatMoney(sheet->engine->GetAccountSED("50")));
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;

    // A document of each journal: added in its table, opened, filled
    // through the fields of its page and printed from the File menu.
    struct Field {
        const char* id;
        const char* value;
    };
    struct {
        const char* name;  // of the PDF
        const char* page;  // of the journal
        const char* ready; // an element the page fills as it loads
        const char* comment;
        std::vector<Field> fields;
        const char* sum;               // in figures, as the form prints it
        const char* words;             // the sum in words, written by hand
        std::vector<const char*> firm; // the firm's details the form prints
    } journals[] = {
        {"invoice",
         "Счета на оплату.1.htm",
         "docTitle",
         "ООО \"Ромашка\"",
         {{"n1", "Консультационные услуги"}, {"u1", "час"}, {"q1", "3"}, {"pr1", "1 250,50"}},
         "3 751,50",
         "Три тысячи семьсот пятьдесят один рубль 50 копеек",
         {kFirm, kAddress, "ИНН 7701234567", "044525001", "40702810900000012345"}},
        {"act",
         "Акты выполненных работ.1.htm",
         "docTitle",
         "ООО \"Ромашка\"",
         {{"n1", "Настройка учёта"}, {"u1", "усл."}, {"q1", "1"}, {"pr1", "22000"}},
         "22 000,00",
         "Двадцать две тысячи рублей 00 копеек",
         {kFirm, kAddress, "ИНН 7701234567", "Петров П. П."}},
        {"ko1",
         "Приходные кассовые ордера.1.htm",
         "number",
         "Смирнов Андрей Викторович",
         {{"fBasis", "Возврат аванса"}, {"fSum", "101,02"}},
         "101-02",
         "Сто один рубль 02 копейки",
         {kFirm, "12345678", "Иванова И. И.", "Сидорова С. С."}},
        {"ko2",
         "Расходные кассовые ордера.1.htm",
         "number",
         "Козлов Игорь Петрович",
         {{"fBasis", "Под отчёт"}, {"fSum", "4000"}, {"fPassport", "паспорт 45 10 123456"}},
         "4 000-00",
         "Четыре тысячи рублей 00 копеек",
         {kFirm, "12345678", "Петров П. П.", "Сидорова С. С."}},
        {"payment",
         "Платёжные поручения.1.htm",
         "number",
         "ООО \"Ромашка\"",
         {{"fToInn", "7709876543"}, {"fSum", "1000000"}, {"fPurpose", "Оплата по счёту № 7"}},
         "1000000-00",
         "Один миллион рублей 00 копеек",
         {kFirm, "ИНН 7701234567", "40702810900000012345", "30101810400000000001"}},
    };
    for (int j = 0; j < 5; ++j) {
        const auto& c = journals[j];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Trigger(("docJournal" + std::to_string(j)).c_str()));
        ASSERT_TRUE(Active<CDocView>());
        auto* table = Find<CListViewBase>("documents");
        ASSERT_TRUE(table);
        const int before = table->ItemCount();
        table->setFocus();
        table->SelectRow(before); // the placeholder
        WhenOpen<CDocDialog>([&](CDocDialog& d) {
            d.DateEdit()->setDate(QDate(2026, 3, 31));
            d.CommentEdit()->setFocus();
            Type(d.CommentEdit(), c.comment);
            d.accept();
        });
        Press(table, Qt::Key_Insert);
        ASSERT_TRUE(m_opened);
        ASSERT_EQ(table->ItemCount(), before + 1);
        // The new document, opened from its row.
        table->SelectRow(before);
        Press(table, Qt::Key_Return, Qt::ControlModifier);
        auto* view = Active<CDocDocView>();
        ASSERT_TRUE(view && view->Browser());
        CWebBrowser2& page = *view->Browser();
        // The page of the journal loaded, its loading procedure done: until
        // then the browser may still answer for the page before it, or be
        // in the middle of filling the form.
        const QString journal = QString::fromUtf8(c.page).chopped(6);
        ASSERT_TRUE(page.WaitLoaded());
        ASSERT_TRUE(WaitForPage(page, "document.title == '" + journal + "' && " +
                                          "document.getElementById('" + c.ready +
                                          "').textContent != ''"))
            << page.PagePath().toStdString();
        for (const Field& f : c.fields)
            Fill(page, f.id, QString::fromUtf8(f.value));
        EXPECT_EQ(Text(page, "words").toStdString(), c.words);

        const std::string printed = Squeeze(PrintFromMenu(c.name));
        EXPECT_NE(printed.find(Squeeze(c.words)), std::string::npos) << c.words;
        EXPECT_NE(printed.find(Squeeze(c.sum)), std::string::npos) << c.sum;
        EXPECT_NE(printed.find(Squeeze(c.fields[0].value)), std::string::npos) << c.fields[0].value;
        for (const char* text : c.firm)
            EXPECT_NE(printed.find(Squeeze(text)), std::string::npos) << text;
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

} // namespace
