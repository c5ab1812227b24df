// The dialogs of the income and expense book: a row (its date and the texts
// of columns 3 to 25), the new date of pasted rows, and what to print.
#pragma once

#include "journals/income_book.h"
#include "views/journals/journal_dialogs.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CDatePicker;
class QComboBox;
class CVariantTree;
class IPrompt;
class QLineEdit;

// A row of the book. Every text is taken as typed; only the name (column 3)
// has its blanks normalised when the field is left. OK refuses a date text
// that is no date and asks once about a date far from the books' period or
// from `workingDate` (0: none).
class CBookRowDialog : public QDialog {
    Q_OBJECT
public:
    CBookRowDialog(const CBookRow& row, bool adding, const CVariantTree& books, double workingDate,
                   IPrompt& prompt, QWidget* parent = nullptr);
    void accept() override;

    CDatePicker* DateEdit() const { return m_date; }
    // The field of column `column` (3 .. 25), named "column" n.
    QLineEdit* Field(int column) const { return m_fields[column - kBookFirstText]; }
    CBookRow Row() const;

private:
    const CVariantTree& m_books;
    double m_workingDate;
    IPrompt& m_prompt;
    double m_shownDate;
    CDatePicker* m_date;
    std::array<QLineEdit*, kBookTexts> m_fields{};
};

// "Присвоить вставляемым из буфера обмена записям?": "новую дату", "&Да"
// with the date, "&Нет" keeping the copied dates.
class CBookPasteDialog : public CPasteDateDialog {
    Q_OBJECT
public:
    CBookPasteDialog(double date, IPrompt& prompt, QWidget* parent = nullptr);
};

// What a printing of the book puts on paper; the view keeps it between
// printings.
struct CBookPrintChoice {
    int month = 1; // 1 .. 12
    int year = kBookFirstPrintYear;
    std::string header;
    int firstSheet = 1;
};

// "Параментры печати книги доходов и расходов": month, year, a header line
// and the number of the first sheet.
class CBookPrintDialog : public QDialog {
    Q_OBJECT
public:
    CBookPrintDialog(const CBookPrintChoice& choice, const std::vector<int>& years,
                     QWidget* parent = nullptr);

    QComboBox* MonthBox() const { return m_month; }
    QComboBox* YearBox() const { return m_year; }
    QLineEdit* HeaderEdit() const { return m_header; }
    QLineEdit* FirstSheetEdit() const { return m_firstSheet; }
    CBookPrintChoice Choice() const;

private:
    std::vector<int> m_years;
    QComboBox* m_month;
    QComboBox* m_year;
    QLineEdit* m_header;
    QLineEdit* m_firstSheet;
};
