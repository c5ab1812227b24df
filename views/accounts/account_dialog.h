// CAccountDialog: adds or changes one account of the chart or one analytic
// subaccount. It shows a CAccountForm, rewrites each field as it loses the
// focus and, on OK, lets CPlan check the form; a refused form keeps the
// dialog open with the focus on the code.
#pragma once

#include "accounts/plan.h"

#include <QDialog>

class QLineEdit;

class CAccountDialog : public QDialog {
    Q_OBJECT
public:
    CAccountDialog(const CPlan& plan, CAccountForm& form, QWidget* parent = nullptr);

    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* NameEdit() const { return m_name; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NormaliseCode();
    void NormaliseName();

    const CPlan& m_plan;
    CAccountForm& m_form;
    QLineEdit* m_code;
    QLineEdit* m_name;
};
