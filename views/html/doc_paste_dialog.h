// CDocPasteDialog: "Присвоить вставляемым из буфера обмена документам?" —
// "новую дату" (a date picker) "и новые номера начиная с номера" (digits).
// "Да" accepts: the pasted documents take the date and the numbers; "Нет"
// keeps theirs; "Да" with a text that is no date in the date field is
// refused there.
#pragma once

#include <QDialog>

#include <string>

class CDatePicker;
class IPrompt;
class QLineEdit;

class CDocPasteDialog : public QDialog {
    Q_OBJECT
public:
    CDocPasteDialog(double date, const std::string& firstNumber, IPrompt& prompt,
                    QWidget* parent = nullptr);

    CDatePicker* DateEdit() const { return m_date; }
    QLineEdit* NumberEdit() const { return m_number; }
    double Date() const;
    // The first number; the proposed one when the field was left empty.
    std::string FirstNumber() const;
    void accept() override;

private:
    CDatePicker* m_date;
    QLineEdit* m_number;
    std::string m_proposed;
    IPrompt& m_prompt;
};
