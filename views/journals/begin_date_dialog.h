// "Дата начального состояния счетов": a date picker and a month slider. OK
// writes "_Date0" after its checks; a refusal keeps the dialog open.
#pragma once

#include <QDialog>

class CDatePicker;
class CMonthSlider;
class CVekDoc;
class IPrompt;

class CBeginDateDialog : public QDialog {
    Q_OBJECT
public:
    CBeginDateDialog(CVekDoc& doc, IPrompt& prompt, QWidget* parent = nullptr);

    CDatePicker* Picker() const { return m_date; }
    CMonthSlider* Slider() const { return m_month; }

    void accept() override;

private:
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    CDatePicker* m_date;
    CMonthSlider* m_month;
};
