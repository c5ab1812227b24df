// The calculator's expression evaluator: numbers, the four operators with
// multiplication and division first, round brackets, and the turnover
// functions of the books (SBD["60-1"], ST["60","51"], TSBD[] ...).
//
// It works by rewriting: the innermost bracketed group is evaluated and
// replaced by a placeholder "_n" until none is left, then the flat rest is
// evaluated. Failures leave a numbered message ("Ошибка #1." .. "Ошибка #8.").
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CTurnoverEngine;

class CExprEvaluator {
public:
    // `engine` answers the turnover functions; without one they give 0.
    explicit CExprEvaluator(CTurnoverEngine* engine = nullptr) : m_engine(engine) {}
    void SetEngine(CTurnoverEngine* engine) { m_engine = engine; }

    // False on failure, with the message in Error().
    bool Evaluate(std::string_view expression, double& result);
    const std::string& Error() const { return m_error; }

    // What the calculator does with its expression field: removes every
    // blank from `expression` (in place, as the field shows it afterwards),
    // evaluates it and returns the result text or the error message.
    std::string Calculate(std::string& expression);

private:
    bool Flat(std::string_view text, double& result);
    bool Operand(const std::string& operand, double& value);
    bool Function(const std::string& operand, double& value);
    bool Fail(std::string message);

    CTurnoverEngine* m_engine;
    std::string m_error;
    std::vector<double> m_groups;
};

// The calculator's form of a result: "%10.8lf" without trailing zeros and
// then without a trailing point (2.5, 3, -0.125).
std::string FormatCalculatorResult(double value);
