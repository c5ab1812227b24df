// The income and expense book in the real main window, used as an
// entrepreneur uses it: rows typed in the row dialog, the year's totals, a
// month printed, the heading over the columns, the widths of the columns kept
// for the next run.
#include "document/vek_doc.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "views/journals/book_dialogs.h"
#include "views/journals/dr_journal.h"
#include "widgets/column_band.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class DRJournalTest : public MainWindowTest {
protected:
    CDRJournal* Open() {
        if (!Trigger("incomeBook"))
            return nullptr;
        auto* view = Active<CDRJournal>();
        if (view)
            Find<CListViewBase>("bookRows")->setFocus();
        return view;
    }
    // Insert on the selected row, the dialog filled as a user fills it.
    void Enter(const QDate& date, const char* name, const char* sum) {
        auto* list = Find<CListViewBase>("bookRows");
        OnNextDialog<CBookRowDialog>([&](CBookRowDialog& d) {
            d.DateEdit()->setDate(date);
            d.Field(3)->setFocus();
            Type(d.Field(3), name);
            d.Field(20)->setFocus(); // leaving the name normalises it
            Type(d.Field(20), sum);
            Press(d.Field(20), Qt::Key_Return);
        });
        list->setFocus();
        Press(list, Qt::Key_Insert);
        EXPECT_TRUE(DialogSeen());
    }
    // The text of a PDF as pdftotext lays it out.
    static std::string PdfText(const std::string& file) {
        QProcess p;
        p.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
        p.waitForFinished(20000);
        return p.readAllStandardOutput().toStdString();
    }
};

TEST_F(DRJournalTest, RowsOfThreeMonthsInDateOrderWithTheYearsTotals) {
    ASSERT_TRUE(Start());
    CDRJournal* view = Open();
    ASSERT_NE(view, nullptr);
    auto* list = Find<CListViewBase>("bookRows");
    EXPECT_EQ(list->ItemCount(), 0);

    Enter(QDate(2023, 12, 20), "Мука", "1 000");
    Enter(QDate(2024, 1, 10), "  Сахар   песок ", "500");
    Enter(QDate(2024, 2, 5), "Соль", "сто рублей");
    // On the place for a new row, dated before the January one: it moves
    // into place and the rows after it are numbered on.
    list->SelectRow(list->ItemCount());
    Enter(QDate(2024, 1, 3), "Гречка ядрица первого сорта, фасованная по 900 г", "250,50");
    const CIncomeBook& book = view->Book();
    ASSERT_EQ(book.Count(), 4);
    EXPECT_EQ(list->CellText(1, 2), "Гречка ядрица первого сорта, фасованная по 900 г");
    EXPECT_EQ(list->CurrentRow(), 1) << "the new row is selected";
    EXPECT_EQ(list->CellText(2, 0), "3");
    EXPECT_EQ(list->CellText(2, 1), "10.01.2024");
    EXPECT_EQ(list->CellText(2, 2), "Сахар песок");
    // Letters in an amount column are kept as typed ...
    EXPECT_EQ(book.CellText(3, 20), "сто рублей");
    EXPECT_TRUE(Doc().IsModified());

    // ... and the year's totals under the list skip them.
    auto footerText = [&](int column) {
        for (const CColumnBand::Cell& c : view->Footer()->Cells())
            if (c.first == column - 1 && c.last == column - 1)
                return c.text;
        return std::string("(none)");
    };
    list->SelectRow(3);
    EXPECT_EQ(footerText(20), "750,50");
    EXPECT_EQ(view->Footer()->Cells().front().text, "Всего за год   2024");
    list->SelectRow(0);
    EXPECT_EQ(footerText(20), "1 000,00");

    // January 2024 printed to a file from sheet 7 under a header line.
    const std::string pdf =
        std::getenv("VEK_KEEP_PDF") ? std::getenv("VEK_KEEP_PDF") : temp.file("book.pdf");
    list->SelectRow(2);
    bool printerSeen = false;
    OnNextDialog<CBookPrintDialog>([&](CBookPrintDialog& d) {
        EXPECT_EQ(d.MonthBox()->currentText().toStdString(), "январь");
        EXPECT_EQ(d.YearBox()->currentText().toStdString(), "2024");
        EXPECT_EQ(d.YearBox()->itemText(0).toStdString(), "2002");
        EXPECT_GE(d.YearBox()->itemText(d.YearBox()->count() - 1).toInt(),
                  QDate::currentDate().year());
        d.HeaderEdit()->setText(QString::fromUtf8("ИП Петров П. П., ИНН 770100000000"));
        d.FirstSheetEdit()->setText("7");
        OnNextDialog<QPrintDialog>([&](QPrintDialog& p) {
            printerSeen = true;
            auto* printers = p.findChild<QComboBox*>("printers");
            ASSERT_TRUE(printers);
            const int toFile = printers->findText("PDF", Qt::MatchContains);
            ASSERT_GE(toFile, 0);
            printers->setCurrentIndex(toFile);
            auto* name = p.findChild<QLineEdit*>("filename");
            ASSERT_TRUE(name);
            name->setText(QString::fromStdString(pdf));
            p.accept();
        });
        d.accept();
    });
    ASSERT_TRUE(Trigger("filePrint"));
    ASSERT_TRUE(printerSeen);
    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext could not read the printout";
    for (const char* seen :
         {"Книга учета доходов", "за январь 2024 г.", "ИП Петров П. П.", "Стоимостные показатели",
          "Результат", "Гречка", "фасованная", "Сахар песок", "03.01.2024", "10.01.2024", "250,50",
          "Итого за январь", "750,50"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << " missing in:\n" << text;
    for (const char* unseen : {"Мука", "Соль", "20.12.2023", "05.02.2024"})
        EXPECT_EQ(text.find(unseen), std::string::npos) << unseen << " printed";
    // The sheet's number, "- 7 -" (the layout may drop its blanks).
    const QString bare = QString::fromStdString(text).remove(' ');
    EXPECT_TRUE(bare.contains("-7-"));
    EXPECT_FALSE(bare.contains("-1-"));

    // The choice is kept for the next printing.
    OnNextDialog<CBookPrintDialog>([&](CBookPrintDialog& d) {
        EXPECT_EQ(d.MonthBox()->currentText().toStdString(), "январь");
        EXPECT_EQ(d.YearBox()->currentText().toStdString(), "2024");
        EXPECT_EQ(d.FirstSheetEdit()->text().toStdString(), "7");
        EXPECT_EQ(d.HeaderEdit()->text().toStdString(), "ИП Петров П. П., ИНН 770100000000");
    });
    list->SelectRow(0);
    ASSERT_TRUE(Trigger("filePrint"));
    EXPECT_TRUE(DialogSeen());
}

TEST_F(DRJournalTest, HeadingFollowsTheColumnsAndWidthsSurviveARestart) {
    ASSERT_TRUE(Start());
    Frame().resize(900, 600);
    CDRJournal* view = Open();
    ASSERT_NE(view, nullptr);
    auto* list = Find<CListViewBase>("bookRows");
    CColumnBand* heading = view->Heading();
    auto cellOf = [&](int first, int last) {
        for (const CColumnBand::Cell& c : heading->Cells())
            if (c.first == first - 1 && c.last == last - 1)
                return heading->CellRect(c);
        return QRect();
    };
    auto columnX = [&](int column) {
        return list->horizontalHeader()->mapTo(heading->window(), QPoint(0, 0)).x() -
               heading->mapTo(heading->window(), QPoint(0, 0)).x() +
               list->horizontalHeader()->sectionViewportPosition(column - 1);
    };
    list->setColumnWidth(4, 111); // column 5
    QApplication::processEvents();
    // Group A spans columns 4 to 10, its unit prices 4 to 6, whatever their widths.
    EXPECT_EQ(cellOf(4, 10).left(), columnX(4));
    EXPECT_EQ(cellOf(4, 10).right() + 1, columnX(11));
    EXPECT_EQ(cellOf(4, 6).width(), list->columnWidth(3) + 111 + list->columnWidth(5));
    EXPECT_EQ(cellOf(4, 6).top(), 30);
    EXPECT_EQ(cellOf(4, 4).top(), 60);
    EXPECT_EQ(cellOf(3, 3).top(), 0);
    EXPECT_EQ(cellOf(3, 3).height(), 128);
    // Scrolled to the right, the heading goes along.
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(list->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(cellOf(25, 25).left(), columnX(25));
    EXPECT_EQ(cellOf(14, 24).right() + 1, columnX(25));
    if (const char* keep = std::getenv("VEK_KEEP_PNG"))
        Frame().grab().save(keep);

    // Reset to the widths of the form, then one changed again.
    ASSERT_TRUE(Trigger("optimalWidth"));
    EXPECT_EQ(list->columnWidth(4), 70);
    list->setColumnWidth(2, 250);

    ASSERT_TRUE(Start());
    ASSERT_NE(Open(), nullptr);
    list = Find<CListViewBase>("bookRows");
    EXPECT_EQ(list->columnWidth(2), 250);
    EXPECT_EQ(list->columnWidth(4), 70);
    EXPECT_EQ(list->columnWidth(0), 43);
}

// The row dialog keeps a date the user did not mean out of the book: a text
// that is no date stays in the dialog, a date outside the reporting period is
// asked about once; the new date of pasted rows is checked the same way.
TEST_F(DRJournalTest, DatesThatAreNoDateOrFarOffAreCaughtOnOk) {
    ASSERT_TRUE(Start());
    Doc().Books().SetProperty(CVariant::Date(OleOfDate(QDate(2024, 1, 1))), schema::kDate1);
    Doc().Books().SetProperty(CVariant::Date(OleOfDate(QDate(2024, 12, 31))), schema::kDate2);
    CDRJournal* view = Open();
    ASSERT_NE(view, nullptr);
    auto* list = Find<CListViewBase>("bookRows");
    const auto typeDate = [this](CDatePicker* picker, const char* text) {
        picker->Edit()->setFocus();
        picker->Edit()->selectAll();
        Type(picker->Edit(), text);
        Press(picker->Edit(), Qt::Key_Return);
    };
    const std::string farOff = "Дата 15.03.2025 лежит вне отчётного периода с 01.01.2024 по "
                               "31.12.2024.\nЗаписать строку книги с этой датой?";
    OnNextDialog<CBookRowDialog>([&](CBookRowDialog& d) {
        d.DateEdit()->setDate(QDate(2024, 5, 6));
        typeDate(d.DateEdit(), "35.03.2025");
        ASSERT_TRUE(d.isVisible()) << "no date is no row";
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_NE(prompt.messages[0].text.find("\"35.03.2025\" - не дата."), std::string::npos);
        prompt.answers = {MsgAnswer::No};
        typeDate(d.DateEdit(), "15.03.2025");
        ASSERT_TRUE(d.isVisible()) << "No keeps the dialog open to correct the date";
        ASSERT_EQ(prompt.messages.size(), 2u);
        EXPECT_EQ(prompt.messages[1].text, farOff);
        Press(d.DateEdit()->Edit(), Qt::Key_Return); // Yes: meant as typed
        EXPECT_FALSE(d.isVisible());
    });
    list->setFocus();
    Press(list, Qt::Key_Insert);
    ASSERT_TRUE(DialogSeen());
    ASSERT_EQ(view->Book().Count(), 1);
    EXPECT_EQ(list->CellText(0, 1), "15.03.2025");
    EXPECT_EQ(prompt.messages.size(), 3u);

    // Changing the row's texts does not ask about its date again.
    OnNextDialog<CBookRowDialog>([&](CBookRowDialog& d) {
        d.Field(25)->setFocus();
        Type(d.Field(25), "+10");
        Press(d.Field(25), Qt::Key_Return);
    });
    list->SelectRow(0);
    Press(list, Qt::Key_Space);
    ASSERT_TRUE(DialogSeen());
    EXPECT_EQ(view->Book().CellText(0, 25), "+10");
    EXPECT_EQ(prompt.messages.size(), 3u);

    // Pasting: the new date must be a date; "Нет" keeps the copied one.
    ASSERT_TRUE(Trigger("editCopy"));
    OnNextDialog<CBookPasteDialog>([&](CBookPasteDialog& d) {
        typeDate(d.DateEdit(), "31.02.2025");
        ASSERT_TRUE(d.isVisible());
        EXPECT_NE(prompt.messages.back().text.find("не дата"), std::string::npos);
        d.reject();
    });
    prompt.answers = {MsgAnswer::No}; // "Обнулить суммы?"
    ASSERT_TRUE(Trigger("editPaste"));
    ASSERT_TRUE(DialogSeen());
    EXPECT_EQ(prompt.messages.back().text, "Обнулить суммы?");
    ASSERT_EQ(view->Book().Count(), 2);
    EXPECT_EQ(view->Book().CellText(1, 2), "15.03.2025");
    EXPECT_EQ(view->Book().CellText(1, 25), "+10");
}

} // namespace
