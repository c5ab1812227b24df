// COperationDialog: "Добавить" / "Изменить" of an operation. The list of the
// journal's operation types, the postings the operation will produce, date,
// document, amount, period and year, comments and the analytic subaccounts
// chosen for the accounts that leave them open. The rules live in
// operation_rules.h; the dialog shows them.
#pragma once

#include "journals/operation_rules.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class CDatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct CAppState;

class COperationDialog : public QDialog {
    Q_OBJECT
public:
    // Picks an analytic subaccount of `account` (preselected `analytic`);
    // false when cancelled.
    using Picker = std::function<bool(QWidget* parent, int account, int& analytic)>;

    COperationDialog(const CVariantTree& books, const CAppState& app, int journal,
                     COperationData op, bool adding, IPrompt& prompt, Picker picker = nullptr,
                     QWidget* parent = nullptr);

    // The working date of the books: a date typed far from it is asked about
    // before OK stores it.
    void SetWorkingDate(double date) { m_workingDate = date; }

    // The operation as the user left it (valid after OK).
    const COperationData& Operation() const { return m_op; }

    QTreeWidget* TypeList() const { return m_types; }
    QTreeWidget* PostingList() const { return m_postings; }
    CDatePicker* DateEdit() const { return m_date; }
    QLineEdit* DocTypeEdit() const { return m_docType; }
    QLineEdit* DocEdit() const { return m_doc; }
    QLineEdit* SumEdit() const { return m_sum; }
    QComboBox* PeriodCombo() const { return m_period; }
    QComboBox* YearCombo() const { return m_year; }
    QLineEdit* CommentEdit() const { return m_comment2; }
    QLabel* ChoiceLabel(int i) const { return m_choiceLabel[i]; }
    QLineEdit* ChoiceEdit(int i) const { return m_choiceEdit[i]; }
    QPushButton* ChoiceButton(int i) const { return m_choiceButton[i]; }
    // What the 100 ms timer does: follow the selection of the type list.
    void FollowTypeSelection();
    // The operation type whose postings and choices the dialog shows now
    // (-1 for none).
    int ShownType() const { return m_shownType; }

    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int SelectedType() const;
    void TypeChanged();
    void RefreshPostings();
    void ChoiceLeft(int i);
    void PickChoice(int i);
    int ChoiceOf(int account) const; // -1 when none
    void SetChoice(int account, int analytic);

    const CVariantTree& m_books;
    const CAppState& m_app;
    int m_journal;
    COperationData m_op;
    IPrompt& m_prompt;
    Picker m_picker;
    int m_shownType = -2;
    std::vector<int> m_accounts; // accounts needing a choice, for the shown type
    QTimer m_timer;
    double m_workingDate = 0;

    QTreeWidget* m_types;
    QTreeWidget* m_postings;
    CDatePicker* m_date;
    QLineEdit* m_docType;
    QLineEdit* m_doc;
    QLineEdit* m_sum;
    QComboBox* m_period;
    QComboBox* m_year;
    QLineEdit* m_comment1;
    QLineEdit* m_comment2;
    QLabel* m_choiceLabel[2];
    QLineEdit* m_choiceEdit[2];
    QPushButton* m_choiceButton[2];
};
