/*
 * Builds the income and expense book's dialogs from the form's group and column tables. The row
 * dialog lays out its date and columns 3 to 25 in boxes, in two stacks side by side. It keeps one
 * line edit per column in m_fields and reads them back in Row(). Its accept checks the date text,
 * then asks about an unusual date only when the date was changed. The print dialog turns a saved
 * CBookPrintChoice into combo and edit values, and Choice() turns them back, keeping the month,
 * year and first sheet within range.
 */
#include "views/journals/book_dialogs.h"

#include "journals/operation_rules.h"
#include "store/format.h"
#include "widgets/date_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns a UTF-8 literal into a QString for the Cyrillic window titles and labels.
QString U(const char* s) {
    return QString::fromUtf8(s);
}

// A box of the columns `first` .. `last`, each field under its number and
// heading; `title` empty for a plain box.
QGroupBox* ColumnBox(QWidget* parent, const std::string& title, int first, int last,
                     std::array<QLineEdit*, kBookTexts>& fields) {
    auto* box = new QGroupBox(Q(title), parent);
    auto* form = new QFormLayout(box);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Each field is stored at index c - kBookFirstText of `fields`, so a box fills only its own
    // slots and Field(c) finds it again; the label is fixed at 230 pixels and wraps, so a long
    // heading grows downwards instead of widening the form.
    for (int c = first; c <= last; ++c) {
        auto* label = new QLabel(Q("гр." + std::to_string(c) + "  " + BookHeadingInLine(c)), box);
        label->setWordWrap(true);
        label->setFixedWidth(230);
        auto* edit = new QLineEdit(box);
        // The object name is "column" plus the number, for example "column12", so a field can be
        // found by name.
        edit->setObjectName(QString("column%1").arg(c));
        // Column 3, the name, gets the wide field.
        edit->setMinimumWidth(c == 3 ? 260 : 120);
        label->setBuddy(edit);
        form->addRow(label, edit);
        fields[c - kBookFirstText] = edit;
    }
    return box;
}

} // namespace

// m_shownDate keeps the date the dialog opened with, so accept() can tell whether the user changed
// it.
CBookRowDialog::CBookRowDialog(const CBookRow& row, bool adding, const CVariantTree& books,
                               double workingDate, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_books(books), m_workingDate(workingDate), m_prompt(prompt),
      m_shownDate(row.date) {
    setWindowTitle(adding ? U("Добавить") : U("Изменить"));
    setObjectName("bookRowDialog");
    m_date = new CDatePicker(this);
    m_date->setObjectName("date");
    m_date->SetOleDate(row.date);

    // The groups of the form, as its heading has them.
    const auto& groups = BookGroups();
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto* dateRow = new QHBoxLayout;
    auto* dateLabel = new QLabel(Q("гр.2  " + BookHeadingInLine(2)), this);
    dateLabel->setBuddy(m_date);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    left->addLayout(dateRow);
    // The groups' headings are too long for a box's title: short titles,
    // the whole heading when the pointer rests on the box.
    auto group = [&](const char* title, const CBookGroup& g) {
        QGroupBox* box = ColumnBox(this, title, g.first, g.last, m_fields);
        box->setToolTip(Q(g.heading));
        return box;
    };
    // The name (column 3) and column 25 sit in untitled boxes of their own; the titled boxes take
    // their column ranges from BookGroups().
    left->addWidget(ColumnBox(this, {}, 3, 3, m_fields));
    left->addWidget(group("Приобретённые товары, работы, услуги", groups[0]));
    left->addWidget(group("Подлежащие реализации", groups[2]));
    left->addStretch();
    right->addWidget(group("Реализованные товары, работы, услуги", groups[3]));
    right->addWidget(ColumnBox(this, {}, 25, 25, m_fields));
    right->addStretch();

    // Every text column from kBookFirstText to kBookColumns starts with the row's text, the name
    // included as stored.
    for (int c = kBookFirstText; c <= kBookColumns; ++c)
        Field(c)->setText(Q(row.Text(c)));
    // The name is kept in the form of a name: trimmed, inner blanks one space.
    connect(Field(3), &QLineEdit::editingFinished, this,
            [this] { Field(3)->setText(Q(CollapseWhiteSpace(S(Field(3)->text())))); });

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(OkCancelButtons(this));
    m_date->setFocus();
}

void CBookRowDialog::accept() {
    // Check refuses a text that is no date and keeps the dialog open; a "no" to the unusual-date
    // question returns focus to the date.
    if (!m_date->Check(m_prompt))
        return;
    // The date the dialog opened with was already accepted once.
    const double date = m_date->OleDate();
    // Only the day counts: leaving the date as it was opened, or changing just its time part, asks
    // nothing.
    if (DateOnly(date) != DateOnly(m_shownDate) &&
        !ConfirmUnusualDate(m_books, date, m_workingDate, m_prompt,
                            "Записать строку книги с этой датой?")) {
        m_date->setFocus();
        return;
    }
    QDialog::accept();
}

CBookRow CBookRowDialog::Row() const {
    CBookRow row;
    row.date = m_date->OleDate();
    for (int c = kBookFirstText; c <= kBookColumns; ++c)
        row.Text(c) = S(Field(c)->text());
    // Normalised again here, so the result doesn't depend on whether editingFinished fired before
    // OK.
    row.Text(3) = CollapseWhiteSpace(row.Text(3));
    return row;
}

CBookPasteDialog::CBookPasteDialog(double date, IPrompt& prompt, QWidget* parent)
    : CPasteDateDialog(date, prompt, "Вставка записей",
                       "Присвоить вставляемым из буфера обмена записям?", "новую дату", parent) {}

CBookPrintDialog::CBookPrintDialog(const CBookPrintChoice& choice, const std::vector<int>& years,
                                   QWidget* parent)
    : QDialog(parent), m_years(years) {
    setWindowTitle(U("Параментры печати книги доходов и расходов"));
    setObjectName("bookPrintDialog");
    m_month = new QComboBox(this);
    m_month->setObjectName("month");
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(Q(BookMonthName(m)));
    // A saved month out of range is clamped: 0 selects January, 13 selects December.
    m_month->setCurrentIndex(std::clamp(choice.month, 1, 12) - 1);
    m_year = new QComboBox(this);
    m_year->setObjectName("year");
    for (int y : m_years)
        m_year->addItem(QString::number(y));
    const auto at = std::find(m_years.begin(), m_years.end(), choice.year);
    // A saved year missing from the list selects the last year offered.
    m_year->setCurrentIndex(at == m_years.end() ? m_year->count() - 1
                                                : static_cast<int>(at - m_years.begin()));
    m_header = new QLineEdit(Q(choice.header), this);
    m_header->setObjectName("header");
    m_firstSheet = new QLineEdit(QString::number(choice.firstSheet), this);
    m_firstSheet->setObjectName("firstSheet");
    // Up to six digits only; an empty field is allowed while typing and is handled in Choice().
    m_firstSheet->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), m_firstSheet));
    m_firstSheet->setMaximumWidth(80);

    auto* form = new QFormLayout;
    form->addRow(U("&Месяц"), m_month);
    form->addRow(U("&Год"), m_year);
    form->addRow(U("&Верхний колонтитул"), m_header);
    auto* sheetLabel =
        new QLabel(U("&Нумерацию листов книги доходов и расходов начать с номера"), this);
    sheetLabel->setBuddy(m_firstSheet);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(sheetLabel);
    sheetRow->addWidget(m_firstSheet);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(sheetRow);
    layout->addWidget(OkCancelButtons(this));
    setMinimumWidth(460);
}

CBookPrintChoice CBookPrintDialog::Choice() const {
    CBookPrintChoice choice;
    // Index 0 .. 11 becomes month 1 .. 12; for the year, max(0, …) maps an empty year box (index
    // -1) to the first print year, and index 2, for example, gives kBookFirstPrintYear + 2.
    choice.month = m_month->currentIndex() + 1;
    // The list runs year by year from the first: the position gives the year.
    choice.year = kBookFirstPrintYear + std::max(0, m_year->currentIndex());
    choice.header = S(m_header->text());
    const int first = IntOfDigits(S(m_firstSheet->text()));
    // Any value not above zero, such as an empty field or "0", becomes sheet 1.
    choice.firstSheet = first > 0 ? first : 1;
    return choice;
}
