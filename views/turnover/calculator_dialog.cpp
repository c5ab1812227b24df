/*
 * Evaluates an expression typed by the user against the document's turnover data and shows the
 * result in a read-only field. The expression starts from app.calculatorExpression. It is written
 * back after each calculation and on any close through done, so the dialog reopens with the last
 * text. Calculate is the default button, so Enter computes rather than closes.
 */
#include "views/turnover/calculator_dialog.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCalculatorDlg::CCalculatorDlg(CAppState& app, CVekDoc& doc, QWidget* parent)
    : QDialog(parent), m_app(app), m_evaluator(&doc.Turnover()) {
    setWindowTitle(QString::fromUtf8("Калькулятор"));
    m_expression = new QLineEdit(QString::fromStdString(app.calculatorExpression), this);
    m_result = new QLineEdit(this);
    m_result->setReadOnly(true);
    auto* expressionLabel = new QLabel(QString::fromUtf8("В&ыражение"), this);
    expressionLabel->setBuddy(m_expression);
    auto* resultLabel = new QLabel(QString::fromUtf8("&Результат"), this);
    resultLabel->setBuddy(m_result);
    m_calculate = new QPushButton(QString::fromUtf8("&Вычислить"), this);
    m_calculate->setDefault(true);
    // Enter in the expression runs Calculate; Close is not auto-default, so Enter never closes the
    // dialog.
    m_calculate->setAutoDefault(true);
    auto* close = new QPushButton(QString::fromUtf8("Закрыть"), this);
    close->setAutoDefault(false);
    connect(m_calculate, &QPushButton::clicked, this, [this] { Calculate(); });
    // Close goes through accept and thus done, which saves the expression.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Leaving the expression field strips its blanks.
    connect(m_expression, &QLineEdit::editingFinished, this, [this] { RemoveBlanks(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(expressionLabel, 0, 0);
    grid->addWidget(m_expression, 0, 1);
    grid->addWidget(resultLabel, 1, 0);
    grid->addWidget(m_result, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_calculate);
    buttons->addWidget(close);
    grid->addLayout(buttons, 2, 0, 1, 2);
    resize(480, sizeHint().height());
    m_expression->setFocus();
}

void CCalculatorDlg::RemoveBlanks() {
    const QString text =
        QString::fromStdString(RemoveWhiteSpace(m_expression->text().toStdString()));
    // The text is set only when it changed, so a field without blanks is not rewritten.
    if (text != m_expression->text())
        m_expression->setText(text);
}

void CCalculatorDlg::Calculate() {
    std::string expression = m_expression->text().toStdString();
    const std::string result = m_evaluator.Calculate(expression);
    // The expression is set back after the call, so whatever the evaluator leaves in it is what
    // the field shows and what is saved.
    m_expression->setText(QString::fromStdString(expression));
    m_result->setText(QString::fromStdString(result));
    m_app.calculatorExpression = expression;
}

void CCalculatorDlg::done(int result) {
    // done covers Close, Esc and the window's close alike, so the expression is kept whichever way
    // the dialog ends.
    m_app.calculatorExpression = m_expression->text().toStdString();
    QDialog::done(result);
}
