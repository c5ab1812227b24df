// "Добавить" / "Изменить" of the initial balances: the account (or, at the
// analytic level, the analytic subaccount) with its picker, and the debit and
// credit amounts. The rules come from CBeginBalances; the dialog shows them.
#pragma once

#include "journals/begin_balances.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class CBeginEntryDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the account picker on the typed code and, when the user picks
    // one, writes the code of the choice back; false when cancelled.
    using Picker = std::function<bool(QWidget* parent, std::string& code)>;

    // `editing` is the position of the row being changed, -1 to add.
    CBeginEntryDialog(const CBeginBalances& rules, CBeginEntry entry, int editing, Picker picker,
                      QWidget* parent = nullptr);

    const CBeginEntry& Entry() const { return m_entry; }

    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* DebitEdit() const { return m_debit; }
    QLineEdit* CreditEdit() const { return m_credit; }
    QPushButton* PickerButton() const { return m_pick; }

    void accept() override;

private:
    void CodeLeft();
    void Pick();

    const CBeginBalances& m_rules;
    CBeginEntry m_entry;
    int m_editing;
    Picker m_picker;
    QLineEdit* m_code;
    QLineEdit* m_debit;
    QLineEdit* m_credit;
    QPushButton* m_pick;
};
