/*
 * Sets the date of the books' initial state: the picker opens at the stored date and the month
 * slider moves it. OK runs the picker's own check and then SetBeginDate; either refusal keeps the
 * dialog open, the second with the focus back on the date.
 */
#include "views/journals/begin_date_dialog.h"

#include "document/vek_doc.h"
#include "journals/book_dates.h"
#include "store/schema.h"
#include "widgets/date_picker.h"
#include "widgets/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CBeginDateDialog::CBeginDateDialog(CVekDoc& doc, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt) {
    setWindowTitle(QString::fromUtf8("Дата начального состояния счетов"));
    m_date = new CDatePicker(this);
    m_date->SetOleDate(VarToDate(doc.Books().GetProperty(schema::kDate0)));
    m_month = new CMonthSlider(m_date, FirstDayOfMonth, this);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_date);
    row->addWidget(m_month, 1);
    layout->addLayout(row);
    layout->addWidget(OkCancelButtons(this));
    setMinimumWidth(340);
}

void CBeginDateDialog::accept() {
    if (!m_date->Check(m_prompt))
        return;
    if (!SetBeginDate(m_doc, m_prompt, m_date->OleDate())) {
        m_date->setFocus();
        return;
    }
    QDialog::accept();
}
