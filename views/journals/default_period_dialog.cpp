/*
 * Edits the document's default reporting period. Both pickers start from the dates stored in the
 * books, and each is paired with a month slider. OK hands the two dates to SetDefaultPeriod, which
 * decides, using the edition flag, whether they are written.
 */
#include "views/journals/default_period_dialog.h"

#include "document/vek_doc.h"
#include "journals/book_dates.h"
#include "store/schema.h"
#include "widgets/date_picker.h"
#include "widgets/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDefaultPeriodDialog::CDefaultPeriodDialog(CVekDoc& doc, bool firstEdition, IPrompt& prompt,
                                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_firstEdition(firstEdition), m_prompt(prompt) {
    setWindowTitle(QString::fromUtf8("Отчётный период по умолчанию"));
    m_start = new CDatePicker(this);
    m_end = new CDatePicker(this);
    m_start->SetOleDate(VarToDate(doc.Books().GetProperty(schema::kDate1)));
    m_end->SetOleDate(VarToDate(doc.Books().GetProperty(schema::kDate2)));
    // The start slider is given FirstDayOfMonth and the end slider LastDayOfMonth, each tied to
    // its own picker.
    m_startMonth = new CMonthSlider(m_start, FirstDayOfMonth, this);
    m_endMonth = new CMonthSlider(m_end, LastDayOfMonth, this);

    auto* layout = new QVBoxLayout(this);
    auto group = [&](const char* title, CDatePicker* picker, CMonthSlider* slider) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(picker, 0, 0);
        grid->addWidget(slider, 0, 1);
        grid->setColumnStretch(1, 1);
        layout->addWidget(box);
    };
    group("Начало", m_start, m_startMonth);
    group("Конец", m_end, m_endMonth);
    layout->addWidget(OkCancelButtons(this));
    setMinimumWidth(360);
}

void CDefaultPeriodDialog::accept() {
    // The start is checked first; a bad start text stops before the end is looked at.
    if (!m_start->Check(m_prompt) || !m_end->Check(m_prompt))
        return;
    // A refusal by SetDefaultPeriod keeps the dialog open with focus on the start date.
    if (!SetDefaultPeriod(m_doc, m_firstEdition, m_prompt, m_start->OleDate(), m_end->OleDate())) {
        m_start->setFocus();
        return;
    }
    QDialog::accept();
}
