/*
 * Asks whether pasted documents should take a new date and numbers counted from a given one.
 * Accepting checks only the date field, the number field admits digits alone, and the caller reads
 * Date and FirstNumber after the dialog closes.
 */
#include "views/html/doc_paste_dialog.h"

#include "widgets/date_picker.h"
#include "widgets/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

CDocPasteDialog::CDocPasteDialog(double date, const std::string& firstNumber, IPrompt& prompt,
                                 QWidget* parent)
    : QDialog(parent), m_date(new CDatePicker(this)), m_number(new QLineEdit(Q(firstNumber), this)),
      m_proposed(firstNumber), m_prompt(prompt) {
    setObjectName("docPasteDialog");
    setWindowTitle(QString::fromUtf8("Присвоить вставляемым из буфера обмена документам?"));
    m_date->setObjectName("date");
    m_date->SetOleDate(date);
    m_number->setObjectName("firstNumber");
    // Up to 18 digits; the empty text also passes, and FirstNumber turns it into the proposed
    // number.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,18}"), m_number));
    auto* dateLabel = new QLabel(QString::fromUtf8("новую &дату"), this);
    dateLabel->setBuddy(m_date);
    auto* numberLabel = new QLabel(QString::fromUtf8("и новые &номера начиная с номера"), this);
    numberLabel->setBuddy(m_number);
    auto* yes = new QPushButton(QString::fromUtf8("Да"), this);
    auto* no = new QPushButton(QString::fromUtf8("Нет"), this);
    yes->setObjectName("yes");
    no->setObjectName("no");
    // Enter in either field presses "Да".
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(dateLabel, 0, 0);
    layout->addWidget(m_date, 0, 1);
    layout->addWidget(yes, 0, 2);
    layout->addWidget(numberLabel, 1, 0);
    layout->addWidget(m_number, 1, 1);
    layout->addWidget(no, 1, 2);
    m_date->setFocus();
}

void CDocPasteDialog::accept() {
    // A text that is no date keeps the dialog open.
    if (!m_date->Check(m_prompt))
        return;
    QDialog::accept();
}

double CDocPasteDialog::Date() const {
    return m_date->OleDate();
}

// A cleared field yields the number the dialog was opened with: proposed "15", field emptied,
// result "15".
std::string CDocPasteDialog::FirstNumber() const {
    const std::string typed = S(m_number->text());
    return typed.empty() ? m_proposed : typed;
}
