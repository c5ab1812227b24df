// Date pickers of the dialogs: one shared date field (a line that takes a
// typed date whole, "dd.MM.yyyy", and a calendar that drops down) and the
// books' OLE dates converted to and from what it shows.
//
// A typed date is taken only as a whole (store/typed_date.h): "31.03.2026",
// "31032026", "31.3.26", or a day alone within the shown month. The first
// key typed over a date that has not been edited yet starts a new one, so
// typing never mixes with the remains of the old date. Text that is no date
// is kept for correcting and marked; the date stays what it was until the
// text is a date, and a dialog refuses to close on it (Check).
#pragma once

#include <QDate>
#include <QSlider>
#include <QWidget>

#include <functional>

class IPrompt;
class QCalendarWidget;
class QLineEdit;
class QToolButton;

QDate DateOfOle(double date);
double OleOfDate(const QDate& date);

class CDatePicker : public QWidget {
    Q_OBJECT
public:
    explicit CDatePicker(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    double OleDate() const { return OleOfDate(m_date); }
    void SetOleDate(double date) { setDate(DateOfOle(date)); }

    // Takes the typed text as the date; false when it is no date (the text
    // stays, marked, and the date is unchanged).
    bool Commit();
    // Commit for the OK of a dialog: a text that is no date is named to the
    // user through `prompt` and the focus returns to the field.
    bool Check(IPrompt& prompt);
    // Whether the text shown is the date (nothing typed, or typed and taken).
    bool TextIsDate() const;

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* CalendarButton() const { return m_button; }
    // Drops the calendar down at the shown date.
    void ShowCalendar();

signals:
    void dateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowDate();
    void MarkRefused(bool refused);
    void Step(int days, int months);

    QLineEdit* m_edit;
    QToolButton* m_button;
    QCalendarWidget* m_calendar = nullptr;
    QDate m_date;
    // Nothing typed since the date was shown: the next key starts anew.
    bool m_fresh = true;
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
