/*
 * Edits one line of the initial balances: a code, typed or picked, and its debit and credit. When
 * the code field is left, the code is normalised and the amount fields are opened or shut by
 * CBeginBalances::AmountsAllowed. OK copies the fields into m_entry and lets CBeginBalances::Check
 * name the field to correct, if any; only then does the dialog close.
 */
#include "views/journals/begin_entry_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A shut field is also read-only; accept later reads whether the amounts are open from the debit
// field's enabled state.
void SetAmountsEnabled(QLineEdit* edit, bool on) {
    edit->setEnabled(on);
    edit->setReadOnly(!on);
}

} // namespace

CBeginEntryDialog::CBeginEntryDialog(const CBeginBalances& rules, CBeginEntry entry, int editing,
                                     Picker picker, QWidget* parent)
    : QDialog(parent), m_rules(rules), m_entry(std::move(entry)), m_editing(editing),
      m_picker(std::move(picker)) {
    setWindowTitle(QString::fromUtf8(editing < 0 ? "Добавить" : "Изменить"));
    m_code = new QLineEdit(Q(m_entry.code), this);
    m_pick = new QPushButton(QStringLiteral("..."), this);
    // Keeps the button from becoming the default one, so Enter presses OK rather than opening the
    // picker.
    m_pick->setAutoDefault(false);
    // Just wide enough for its three dots plus 16 pixels.
    m_pick->setFixedWidth(m_pick->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    m_debit = new QLineEdit(Q(m_entry.debit), this);
    m_credit = new QLineEdit(Q(m_entry.credit), this);
    m_debit->setAlignment(Qt::AlignRight);
    m_credit->setAlignment(Qt::AlignRight);

    auto* grid = new QGridLayout;
    auto label = [&](const char* text, QWidget* buddy, int row) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, 0);
    };
    label(rules.AccountLevel() ? "&Счёт" : "&Субсчёт", m_code, 0);
    grid->addWidget(m_code, 0, 1);
    grid->addWidget(m_pick, 0, 2);
    label("&Дебет", m_debit, 1);
    grid->addWidget(m_debit, 1, 1, 1, 2);
    label("&Кредит", m_credit, 2);
    grid->addWidget(m_credit, 2, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this));

    // The line of "Другие" keeps its subaccount: only its amounts change.
    m_code->setEnabled(m_entry.codeEnabled);
    m_code->setReadOnly(!m_entry.codeEnabled);
    // The picker button works only while the code may change and a picker was given.
    m_pick->setEnabled(m_entry.codeEnabled && m_picker != nullptr);
    SetAmountsEnabled(m_debit, m_entry.amountsEnabled);
    SetAmountsEnabled(m_credit, m_entry.amountsEnabled);
    connect(m_code, &QLineEdit::editingFinished, this, &CBeginEntryDialog::CodeLeft);
    connect(m_pick, &QPushButton::clicked, this, &CBeginEntryDialog::Pick);
    setMinimumWidth(320);
    (m_entry.codeEnabled ? m_code : m_debit)->setFocus();
}

void CBeginEntryDialog::CodeLeft() {
    if (!m_entry.codeEnabled)
        return;
    const std::string normal = m_rules.NormalizeCode(m_code->text().toStdString());
    // The text is set only when normalising changed it, so a field already in normal form is left
    // as typed.
    if (Q(normal) != m_code->text())
        m_code->setText(Q(normal));
    // The amounts of an account with analytic subaccounts are entered per
    // analytic subaccount.
    const bool amounts = m_rules.AmountsAllowed(normal);
    if (!amounts) {
        m_debit->clear();
        m_credit->clear();
    }
    SetAmountsEnabled(m_debit, amounts);
    SetAmountsEnabled(m_credit, amounts);
}

void CBeginEntryDialog::Pick() {
    if (!m_picker)
        return;
    // The picker starts from the normalised code; a cancelled pick changes nothing.
    std::string code = m_rules.NormalizeCode(m_code->text().toStdString());
    if (!m_picker(this, code))
        return;
    m_code->setText(Q(code));
    // setText does not finish editing, so CodeLeft is run here to make the amounts follow the
    // picked code; the focus then moves past the code field.
    CodeLeft();
    focusNextChild();
}

void CBeginEntryDialog::accept() {
    // Enter may press OK while the code field still has the focus.
    CodeLeft();
    m_entry.code = m_code->text().toStdString();
    m_entry.debit = m_debit->text().toStdString();
    m_entry.credit = m_credit->text().toStdString();
    // The entry carries whether the amounts were open, as CodeLeft just left the debit field.
    m_entry.amountsEnabled = m_debit->isEnabled();
    // Check gets `m_editing` (−1 when adding) and names the field to correct, or None; on a
    // refusal that field's text is selected and the dialog stays open.
    switch (m_rules.Check(m_entry, m_editing)) {
    case CBeginField::None:
        QDialog::accept();
        return;
    case CBeginField::Code:
        m_code->setFocus();
        m_code->selectAll();
        return;
    case CBeginField::Debit:
        m_debit->setFocus();
        m_debit->selectAll();
        return;
    case CBeginField::Credit:
        m_credit->setFocus();
        m_credit->selectAll();
        return;
    }
}
