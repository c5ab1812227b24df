// Date pickers of the dialogs: the picker itself (a date edit with a
// calendar that drops down, dates written "%d.%m.%Y") and the books' OLE
// dates converted to and from what it shows.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QSlider>

#include <functional>

QDate DateOfOle(double date);
double OleOfDate(const QDate& date);

class CDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit CDatePicker(QWidget* parent = nullptr);
    double OleDate() const { return OleOfDate(date()); }
    void SetOleDate(double date) { setDate(DateOfOle(date)); }
};

// A slider of the twelve months (a tick per month) that moves a date picker:
// it starts at the month of the picker's date, and moving it gives the
// picker the date `dayOf`(picker's date, month) answers.
class CMonthSlider : public QSlider {
    Q_OBJECT
public:
    using DayOf = std::function<double(double date, int month)>;
    CMonthSlider(CDatePicker* picker, DayOf dayOf, QWidget* parent = nullptr);

private:
    CDatePicker* m_picker;
    DayOf m_dayOf;
};
