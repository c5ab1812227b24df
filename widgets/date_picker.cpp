/*
 * A date field made of a line edit and a drop-down calendar. m_date holds the accepted date. Typed
 * text reaches it only through Commit, and setDate and ShowDate write the date back as
 * "dd.MM.yyyy". An event filter on the line edit handles the stepping keys and the calendar keys,
 * and keeps m_fresh, the flag that makes the first character typed replace the shown date.
 * MarkRefused colours the field while its text is no date. CMonthSlider drives a picker through
 * its OLE date and follows the picker's dateChanged back.
 */
#include "widgets/date_picker.h"

#include "store/prompt.h"
#include "store/typed_date.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Day 0 of the OLE dates.
const QDate kOleEpoch(1899, 12, 30);
// One format for showing the date and for TextIsDate: the text "is the date" only when it equals
// m_date written in this format.
const QString kFormat = QStringLiteral("dd.MM.yyyy");
// How much of a refused text the message repeats.
constexpr int kNamedLength = 40;

} // namespace

// std::trunc rounds toward zero, so 2.5 gives 1900-01-01 and -1.25 gives 1899-12-29.
QDate DateOfOle(double date) {
    // Before the epoch the integer part counts back and the time forward, so
    // the day is the integer part either way.
    return kOleEpoch.addDays(static_cast<qint64>(std::trunc(date)));
}

// Whole days only, so DateOfOle(OleOfDate(d)) returns d.
double OleOfDate(const QDate& date) {
    return static_cast<double>(kOleEpoch.daysTo(date));
}

// The picker starts at today's date until setDate is called.
CDatePicker::CDatePicker(QWidget* parent) : QWidget(parent), m_date(QDate::currentDate()) {
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("dateText");
    // Digits and the separators people put between day, month and year.
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ./,-]{0,14}")), m_edit));
    // Lets eventFilter see the field's keys, clicks and focus before the line edit handles them.
    m_edit->installEventFilter(this);
    m_button = new QToolButton(this);
    m_button->setObjectName("dateCalendar");
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Календарь (Alt+Вниз)"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    // The field takes the focus for the picker; the picker itself is no stop
    // of Tab (it would hand the focus straight back to the field).
    setFocusProxy(m_edit);
    // A whole date and a little room, in the font the field has.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) +
                            12);
    // The picker keeps its size in a layout instead of stretching with the dialog.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // textEdited comes only from the user, not from setText in ShowDate. A real edit therefore
    // ends the fresh state and lifts the refusal mark while the user corrects.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        m_fresh = false;
        MarkRefused(false);
    });
    // Return or leaving the field takes the text as the date, or marks it.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] { Commit(); });
    connect(m_button, &QToolButton::clicked, this, &CDatePicker::ShowCalendar);
    ShowDate();
}

// An invalid date is ignored. The text is rewritten even for an equal date, which throws away
// half-typed text and the mark, but dateChanged is emitted only for a different date.
void CDatePicker::setDate(const QDate& date) {
    if (!date.isValid())
        return;
    const bool changed = date != m_date;
    m_date = date;
    ShowDate();
    if (changed)
        emit dateChanged(m_date);
}

// Showing the date makes the field fresh again, so the next printable key starts a new date.
void CDatePicker::ShowDate() {
    m_edit->setText(m_date.toString(kFormat));
    m_fresh = true;
    MarkRefused(false);
}

bool CDatePicker::TextIsDate() const {
    return m_edit->text() == m_date.toString(kFormat);
}

// ParseTypedDate gets the current date as its reference, which is what lets a day alone fall
// within the shown month.
bool CDatePicker::Commit() {
    if (TextIsDate())
        return true;
    double date = 0;
    if (!ParseTypedDate(m_edit->text().toStdString(), OleDate(), date)) {
        MarkRefused(true);
        return false;
    }
    const QDate typed = DateOfOle(date);
    // A different spelling of the same date, such as "31.3.26" for 31.03.2026, is only rewritten
    // as "31.03.2026" without emitting dateChanged.
    if (typed == m_date)
        ShowDate();
    else
        setDate(typed);
    return true;
}

bool CDatePicker::Check(IPrompt& prompt) {
    if (Commit())
        return true;
    // A page pasted into the field is named by its start, not shown whole.
    QString typed = m_edit->text();
    // A 60-character text, for example, is named by its first 40 characters followed by "...".
    if (typed.size() > kNamedLength)
        typed = typed.left(kNamedLength) + QStringLiteral("...");
    prompt.Error("\"" + typed.toStdString() +
                 "\" - не дата.\nВведите дату в виде ДД.ММ.ГГГГ, например 31.03." +
                 std::to_string(m_date.year()) + ".");
    m_edit->setFocus();
    m_edit->selectAll();
    return false;
}

void CDatePicker::MarkRefused(bool refused) {
    // The "refused" property on the edit remembers the state, so repeated calls with the same
    // value do not reset the palette on every keystroke.
    if (refused == m_edit->property("refused").toBool())
        return;
    m_edit->setProperty("refused", refused);
    if (refused) {
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
        palette.setColor(QPalette::Text, QColor(0x90, 0x00, 0x00));
        m_edit->setPalette(palette);
        m_edit->setToolTip(QStringLiteral("Это не дата: введите ДД.ММ.ГГГГ"));
    } else {
        // A default QPalette puts back the field's normal colours.
        m_edit->setPalette(QPalette());
        m_edit->setToolTip(QString());
    }
}

// Commits first, so the arrows step from the typed date, and a text that is no date blocks
// stepping. Months are added before days, and QDate clamps the day: 31.01.2026 stepped one month
// gives 28.02.2026.
void CDatePicker::Step(int days, int months) {
    if (!Commit())
        return;
    setDate(m_date.addMonths(months).addDays(days));
    m_edit->selectAll();
}

// The calendar is made on the first drop-down and reused afterwards. A text that is no date, or a
// disabled picker, keeps it closed.
void CDatePicker::ShowCalendar() {
    if (!isEnabled() || !Commit())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName("dateCalendarPopup");
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        // A click closes the calendar and hands the focus back to the field with the new date
        // selected. activated (Enter or double-click) only closes and sets the date.
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
            m_edit->setFocus();
            m_edit->selectAll();
        });
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
        });
    }
    m_calendar->setSelectedDate(m_date);
    m_calendar->adjustSize();
    // Placed under the picker, kept inside the screen's right edge, and put above the picker when
    // it would reach past the bottom.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::min(at.x(), area.right() - m_calendar->width()));
        if (at.y() + m_calendar->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus();
}

bool CDatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad flag is dropped, so keypad arrows and keypad PageUp/PageDown act like the
            // main ones.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Down && mods == Qt::AltModifier) ||
                (key->key() == Qt::Key_F4 && mods == Qt::NoModifier)) {
                ShowCalendar();
                return true;
            }
            // Without modifiers, Up and Down step a day and PageUp and PageDown step a month.
            // Returning true keeps the line edit from moving its cursor.
            if (mods == Qt::NoModifier) {
                switch (key->key()) {
                case Qt::Key_Up:
                    Step(1, 0);
                    return true;
                case Qt::Key_Down:
                    Step(-1, 0);
                    return true;
                case Qt::Key_PageUp:
                    Step(0, 1);
                    return true;
                case Qt::Key_PageDown:
                    Step(0, -1);
                    return true;
                // These keys pass through to the line edit, but after one of them the next
                // character is typed into the shown date instead of replacing it.
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Home:
                case Qt::Key_End:
                case Qt::Key_Backspace:
                case Qt::Key_Delete:
                    // The user edits the shown date in place.
                    m_fresh = false;
                    return false;
                }
            }
            // The first character typed over the shown date starts a new one.
            const QString text = key->text();
            // Ctrl and Alt combinations are left out so shortcuts do not select the text.
            // Selecting all before the key reaches the edit makes that key replace the whole date.
            if (m_fresh && !text.isEmpty() && text.front().isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                m_edit->selectAll();
            return false;
        }
        case QEvent::MouseButtonPress:
            // A click puts the cursor where the user wants to edit.
            m_fresh = false;
            return false;
        case QEvent::FocusIn:
            // Fresh only when the text shows the date: a refused text kept for correcting must not
            // be wiped out by the first key.
            if (TextIsDate())
                m_fresh = true;
            return false;
        default:
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CDatePicker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled() && !TextIsDate())
        ShowDate(); // a switched-off field shows its date, not a half-typed one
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
    connect(m_picker, &CDatePicker::dateChanged, this, [this](const QDate& d) {
        // Blocking valueChanged while following the picker stops the slider from pushing a date
        // through dayOf back into the picker.
        const QSignalBlocker block(this);
        setValue(d.month());
    });
}
