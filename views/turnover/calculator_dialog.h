// "Калькулятор": an expression over numbers and the turnover functions of the
// open books, and its result or the numbered message of what is wrong with
// it. The expression is kept by the application between openings.
#pragma once

#include "turnover/expr_evaluator.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class CVekDoc;
struct CAppState;

class CCalculatorDlg : public QDialog {
    Q_OBJECT
public:
    CCalculatorDlg(CAppState& app, CVekDoc& doc, QWidget* parent = nullptr);

    QLineEdit* ExpressionEdit() const { return m_expression; }
    QLineEdit* ResultEdit() const { return m_result; }
    QPushButton* CalculateButton() const { return m_calculate; }

    // "Вычислить": the expression without blanks, then its value.
    void Calculate();

    void done(int result) override;

private:
    void RemoveBlanks();

    CAppState& m_app;
    CExprEvaluator m_evaluator;
    QLineEdit* m_expression;
    QLineEdit* m_result;
    QPushButton* m_calculate;
};
