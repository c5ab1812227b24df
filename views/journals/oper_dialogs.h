// The dialogs of the operation-types view: COperTypeDialog (name, document,
// "За период") and CPostingTypeDialog (name, debit and credit accounts with
// their pickers, coefficient). Each shows its form, rewrites a field as it
// loses the focus and lets COperTypes check the form on OK; a refusal keeps
// the dialog open with the focus on the offending field.
#pragma once

#include "journals/oper_types.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class COperTypeDialog : public QDialog {
    Q_OBJECT
public:
    COperTypeDialog(const COperTypes& rules, COperTypeForm& form, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* DocEdit() const { return m_doc; }
    QCheckBox* PeriodCheck() const { return m_period; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const COperTypes& m_rules;
    COperTypeForm& m_form;
    QLineEdit* m_name;
    QLineEdit* m_doc;
    QCheckBox* m_period;
};

class CPostingTypeDialog : public QDialog {
    Q_OBJECT
public:
    CPostingTypeDialog(const COperTypes& rules, int type, CPostingTypeForm& form,
                       QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* DebitEdit() const { return m_debit; }
    QLineEdit* CreditEdit() const { return m_credit; }
    QLineEdit* FactorEdit() const { return m_factor; }
    QPushButton* DebitPicker() const { return m_pickDebit; }
    QPushButton* CreditPicker() const { return m_pickCredit; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Normalise(QObject* field);
    // The account picker on the account typed in `edit`; the pick goes back
    // into it and the focus to the next field.
    void Pick(QLineEdit* edit, QWidget* next);

    const COperTypes& m_rules;
    int m_type;
    CPostingTypeForm& m_form;
    QLineEdit* m_name;
    QLineEdit* m_debit;
    QLineEdit* m_credit;
    QLineEdit* m_factor;
    QPushButton* m_pickDebit;
    QPushButton* m_pickCredit;
};
