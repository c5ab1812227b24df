#include "turnover/expr_evaluator.h"

#include "store/format.h"
#include "turnover/turnover.h"

#include <charconv>
#include <cmath>

namespace {

bool IsOperator(char c) {
    return c == '*' || c == '+' || c == '/' || c == '-';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal reading of digits with at most one point (checked before);
// false for a number too large for a double. One too small is 0.
bool DecimalValue(const std::string& text, double& value) {
    value = 0;
    std::string padded = text;
    if (padded.empty() || padded.front() == '.')
        padded.insert(padded.begin(), '0');
    if (padded.back() == '.')
        padded.push_back('0');
    const auto r = std::from_chars(padded.data(), padded.data() + padded.size(), value);
    if (r.ec != std::errc::result_out_of_range)
        return true;
    value = 0;
    const std::string_view whole = std::string_view(padded).substr(0, padded.find('.'));
    return whole.find_first_not_of('0') == std::string_view::npos;
}

std::string TooLarge(std::string_view what) {
    return "Ошибка #9. " + std::string(what) + " - слишком большое число.";
}

std::string Unhash(std::string_view argument) {
    std::string out(argument);
    for (char& c : out)
        if (c == '#')
            c = '-';
    return out;
}

} // namespace

bool CExprEvaluator::Fail(std::string message) {
    m_error = std::move(message);
    return false;
}

bool CExprEvaluator::Evaluate(std::string_view expression, double& result) {
    m_error.clear();
    m_groups.clear();
    std::string e(expression);
    long open = 0, close = 0;
    for (char c : e) {
        open += c == '(';
        close += c == ')';
    }
    if (open > close)
        return Fail("Ошибка #1. Нет закрывающейся скобки в выражении " + e);
    if (close > open)
        return Fail("Ошибка #2. Нет открывающейся скобки в выражении " + e);

    for (;;) {
        const size_t right = e.find(')');
        if (right == std::string::npos)
            break;
        const size_t left = e.rfind('(', right);
        if (left == std::string::npos)
            break;
        // Brackets right after a name hold a function's arguments.
        if (left > 0 && std::string_view("(*+-/").find(e[left - 1]) == std::string_view::npos) {
            e[left] = '[';
            e[right] = ']';
            continue;
        }
        double value = 0;
        if (!Flat(std::string_view(e).substr(left + 1, right - left - 1), value))
            return false;
        m_groups.push_back(value);
        e.replace(left, right - left + 1, "_" + std::to_string(m_groups.size() - 1));
    }
    return Flat(e, result);
}

bool CExprEvaluator::Flat(std::string_view passed, double& result) {
    std::string t(passed);
    double sign = 1;
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (!t.empty() && t.front() == '-') {
        t.erase(0, 1);
        sign = -1;
    }
    if (t.empty())
        return Fail("Ошибка #3. Пустое выражение или пустое выражение в круглых скобках.");
    // A "-" inside quotes belongs to an account reference, not to arithmetic.
    bool quoted = false;
    for (char& c : t) {
        if (c == '"')
            quoted = !quoted;
        else if (quoted && c == '-')
            c = '#';
    }

    std::vector<std::string> operands;
    std::vector<char> operators;
    size_t at = 0;
    while (at < t.size()) {
        size_t end = at;
        while (end < t.size() && !IsOperator(t[end]))
            ++end;
        if (end == at)
            return Fail("Ошибка #4. В выражении " + std::string(passed) +
                        " найдена пустая лексема.");
        operands.push_back(t.substr(at, end - at));
        at = end;
        if (at < t.size())
            operators.push_back(t[at++]);
    }

    std::vector<double> values;
    for (const std::string& operand : operands) {
        double value = 0;
        if (!Operand(operand, value))
            return false;
        values.push_back(value);
    }
    if (values.size() != operators.size() + 1)
        return Fail("Ошибка #7. В выражении " + std::string(passed) +
                    " найдено несоответствие количества знаков и количества лексем.");

    values[0] *= sign;
    while (!operators.empty()) {
        size_t i = 0;
        while (i < operators.size() && operators[i] != '*' && operators[i] != '/')
            ++i;
        if (i == operators.size())
            i = 0;
        const double a = values[i], b = values[i + 1];
        switch (operators[i]) {
        case '*':
            values[i] = a * b;
            break;
        case '/':
            if (std::fabs(b) < 1e-6)
                return Fail("Ошибка #8. Деление на ноль.");
            values[i] = a / b;
            break;
        case '+':
            values[i] = a + b;
            break;
        default:
            values[i] = a - b;
            break;
        }
        // A result beyond the range of a double is an error, not "inf".
        if (!std::isfinite(values[i]))
            return Fail(TooLarge(passed));
        operators.erase(operators.begin() + static_cast<long>(i));
        values.erase(values.begin() + static_cast<long>(i) + 1);
    }
    result = values[0];
    return true;
}

bool CExprEvaluator::Operand(const std::string& operand, double& value) {
    const char first = operand.front();
    if (IsDigit(first) || first == '.' || first == ',') {
        std::string number = operand;
        int points = 0;
        bool valid = true;
        for (char& c : number) {
            if (c == ',')
                c = '.';
            if (c == '.')
                ++points;
            else if (!IsDigit(c))
                valid = false;
        }
        if (!valid || points > 1)
            return Fail("Ошибка #5. " + operand + " - неправильная запись числа.");
        if (!DecimalValue(number, value))
            return Fail(TooLarge(operand));
        return true;
    }
    if (first == '_') {
        // Only the groups reduced so far in this evaluation have a value.
        const std::string digits = operand.substr(1);
        if (!digits.empty() && IsDigitsOnly(digits) && digits.size() < 10) {
            const size_t slot = std::stoul(digits);
            if (slot < m_groups.size()) {
                value = m_groups[slot];
                return true;
            }
        }
        return Fail("Ошибка #6. " + operand + " - неизвестная лексема.");
    }
    return Function(operand, value);
}

bool CExprEvaluator::Function(const std::string& operand, double& value) {
    std::string text = operand;
    while (!text.empty() && (text.back() == ']' || text.back() == '"'))
        text.pop_back();
    const size_t quote = text.find('"');
    const std::string name = text.substr(0, quote);
    const size_t separator = text.find("\",\"");
    auto unknown = [&] { return Fail("Ошибка #6. " + operand + " - неизвестная лексема."); };
    auto result = [&](Currency amount) {
        value = CurrencyToDouble(amount);
        return true;
    };
    CTurnoverEngine* e = m_engine;

    if (quote == std::string::npos) {
        static const std::pair<const char*, TurnColumn> totals[] = {
            {"TSBD[", TurnColumn::SBD}, {"TSBC[", TurnColumn::SBC}, {"TRD[", TurnColumn::OD},
            {"TRC[", TurnColumn::OC},   {"TSED[", TurnColumn::SED}, {"TSEC[", TurnColumn::SEC}};
        for (const auto& [fn, column] : totals)
            if (name == fn)
                return result(e ? e->GetTotal(column) : Currency{});
        return unknown();
    }
    if (separator != std::string::npos) {
        if (name != "ST[")
            return unknown();
        const std::string debit = Unhash(text.substr(quote + 1, separator - quote - 1));
        const std::string credit = Unhash(text.substr(separator + 3));
        return result(e ? e->GetCorrTurnover(debit, credit) : Currency{});
    }
    static const std::pair<const char*, TurnColumn> accounts[] = {
        {"SBD[", TurnColumn::SBD}, {"SBC[", TurnColumn::SBC}, {"RD[", TurnColumn::OD},
        {"RC[", TurnColumn::OC},   {"SED[", TurnColumn::SED}, {"SEC[", TurnColumn::SEC}};
    for (const auto& [fn, column] : accounts)
        if (name == fn)
            return result(e ? e->GetAccountValue(Unhash(text.substr(quote + 1)), column)
                            : Currency{});
    return unknown();
}

std::string CExprEvaluator::Calculate(std::string& expression) {
    expression = RemoveWhiteSpace(expression);
    double value = 0;
    if (!Evaluate(expression, value))
        return m_error;
    return FormatCalculatorResult(value);
}

std::string FormatCalculatorResult(double value) {
    // Fixed notation of the largest double needs 309 digits and 8 decimals.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 8);
    std::string text(buf, res.ptr);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}
