#include "widgets/date_picker.h"

#include <cmath>

namespace {

// Day 0 of the OLE dates.
const QDate kOleEpoch(1899, 12, 30);

} // namespace

QDate DateOfOle(double date) {
    // Before the epoch the integer part counts back and the time forward, so
    // the day is the integer part either way.
    return kOleEpoch.addDays(static_cast<qint64>(std::trunc(date)));
}

double OleOfDate(const QDate& date) {
    return static_cast<double>(kOleEpoch.daysTo(date));
}

CDatePicker::CDatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(QDate(100, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
}

CMonthSlider::CMonthSlider(CDatePicker* picker, DayOf dayOf, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_picker(picker), m_dayOf(std::move(dayOf)) {
    setRange(1, 12);
    setTickInterval(1);
    setTickPosition(QSlider::TicksBelow);
    setPageStep(1);
    setValue(picker->date().month());
    connect(this, &QSlider::valueChanged, this,
            [this](int month) { m_picker->SetOleDate(m_dayOf(m_picker->OleDate(), month)); });
    // A date picked by hand moves the slider to its month.
    connect(m_picker, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        const QSignalBlocker block(this);
        setValue(d.month());
    });
}
