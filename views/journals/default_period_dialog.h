// "Отчётный период по умолчанию": the start and end of the default reporting
// period, each with a date picker and a month slider. OK writes "_Date1" and
// "_Date2" after the checks of the edition; a refusal keeps the dialog open.
#pragma once

#include <QDialog>

class CDatePicker;
class CMonthSlider;
class CVekDoc;
class IPrompt;

class CDefaultPeriodDialog : public QDialog {
    Q_OBJECT
public:
    CDefaultPeriodDialog(CVekDoc& doc, bool firstEdition, IPrompt& prompt,
                         QWidget* parent = nullptr);

    CDatePicker* StartPicker() const { return m_start; }
    CDatePicker* EndPicker() const { return m_end; }
    CMonthSlider* StartSlider() const { return m_startMonth; }
    CMonthSlider* EndSlider() const { return m_endMonth; }

    void accept() override;

private:
    CVekDoc& m_doc;
    bool m_firstEdition;
    IPrompt& m_prompt;
    CDatePicker* m_start;
    CDatePicker* m_end;
    CMonthSlider* m_startMonth;
    CMonthSlider* m_endMonth;
};
