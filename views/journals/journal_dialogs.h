// The small dialogs of the journal screen: the new date of pasted operations,
// the comment of a filtered printout, find, and the operation filter.
#pragma once

#include "journals/op_filter.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>

class CDatePicker;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class CVekDoc;
struct CAppState;

// "Присвоить вставляемым из буфера обмена операциям новую дату?": "&Да"
// accepts with the date (a typed text that is no date is refused through
// `prompt`), "&Нет" rejects. The question is the dialog's text, not its
// title, where a window manager would cut it. Other lists ask it in their
// own words: a `title`, the `question` and a `label` before the date.
class CPasteDateDialog : public QDialog {
    Q_OBJECT
public:
    CPasteDateDialog(double date, IPrompt& prompt, QWidget* parent = nullptr);
    CPasteDateDialog(double date, IPrompt& prompt, const std::string& title,
                     const std::string& question, const std::string& label,
                     QWidget* parent = nullptr);
    CDatePicker* DateEdit() const { return m_date; }
    double Date() const;
    void accept() override;

private:
    CDatePicker* m_date;
    IPrompt& m_prompt;
};

// "Комментарий": one line, blanks normalised.
class CCommentDialog : public QDialog {
    Q_OBJECT
public:
    CCommentDialog(const std::string& text, QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_edit; }
    std::string Text() const;

private:
    QLineEdit* m_edit;
};

// The modeless find dialog: text, match case, direction; "Найти далее" calls
// `findNext`.
class CJournalFindDialog : public QDialog {
    Q_OBJECT
public:
    CJournalFindDialog(const std::string& text, bool down, bool matchCase,
                       QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_edit; }
    std::string Text() const;
    bool Down() const;
    bool MatchCase() const;
    QPushButton* FindButton() const { return m_find; }

    // Shows the modeless dialog of a view (or leaves the one already open):
    // it starts from the last search, keeps what the user asks for in the
    // view's `text`, `down` and `matchCase`, and then runs `findNext`.
    static void Open(QWidget* view, QPointer<CJournalFindDialog>& dialog, std::string& text,
                     bool& down, bool& matchCase, std::function<void()> findNext);

signals:
    void findNext();

private:
    QLineEdit* m_edit;
    QCheckBox* m_case;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QPushButton* m_find;
};

// "Фильтр операций".
class COperFilterDialog : public QDialog {
    Q_OBJECT
public:
    using AccountPicker = std::function<bool(QWidget* parent, std::string& code)>;

    COperFilterDialog(COperFilter& filter, const CVekDoc& doc, const CAppState& app, int journal,
                      IPrompt& prompt, AccountPicker picker = nullptr, QWidget* parent = nullptr);

    QCheckBox* TypesCheck() const { return m_check[0]; }
    QListWidget* TypeList() const { return m_types; }
    QCheckBox* Check(int i) const { return m_check[i]; } // 0 types .. 6 maximum
    CDatePicker* FromEdit() const { return m_from; }
    CDatePicker* ToEdit() const { return m_to; }
    QLineEdit* DebitEdit() const { return m_debit; }
    QLineEdit* CreditEdit() const { return m_credit; }
    QLineEdit* MinEdit() const { return m_min; }
    QLineEdit* MaxEdit() const { return m_max; }
    QPushButton* CancelFilterButton() const { return m_cancelFilter; }

    void accept() override; // "Установить фильтр"

private:
    void UpdateEnabled();
    void Pick(QLineEdit* edit);

    COperFilter& m_filter;
    const CVekDoc& m_doc;
    const CAppState& m_app;
    IPrompt& m_prompt;
    AccountPicker m_picker;
    QCheckBox* m_check[7];
    QListWidget* m_types;
    CDatePicker* m_from;
    CDatePicker* m_to;
    QLineEdit* m_debit;
    QLineEdit* m_credit;
    QPushButton* m_pickDebit;
    QPushButton* m_pickCredit;
    QLineEdit* m_min;
    QLineEdit* m_max;
    QPushButton* m_cancelFilter;
};
