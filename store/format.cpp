#include "store/format.h"

#include "store/trim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWhite(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

std::string Digits(std::string_view s) {
    std::string out;
    for (char c : s)
        if (IsDigit(c))
            out += c;
    return out;
}

// Value of a digit string, saturating rather than overflowing.
int DigitsValue(std::string_view digits) {
    long long v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > 2147483647)
            return 2147483647;
    }
    return static_cast<int>(v);
}

std::string Number(int n, bool threeDigits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, threeDigits ? "%3.3d" : "%2.2d", n);
    return buf;
}

std::string Sub(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2.2d", n);
    return buf;
}

// Adds one to a decimal digit string.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Two fraction digits from any number of digits: pad, then round on the third
// digit (a carry of 100 goes into the integer part).
void RoundFraction(std::string& integer, std::string& fraction) {
    if (fraction.empty())
        fraction = "00";
    else if (fraction.size() == 1)
        fraction += '0';
    if (fraction.size() > 2) {
        char third = fraction[2];
        fraction.resize(2);
        if (third >= '5') {
            int two = (fraction[0] - '0') * 10 + (fraction[1] - '0') + 1;
            if (two == 100) {
                Increment(integer);
                fraction = "00";
            } else {
                fraction = {static_cast<char>('0' + two / 10), static_cast<char>('0' + two % 10)};
            }
        }
    }
}

// Read with from_chars, not strtod: the desktop program takes the C library's
// locale from the user's environment, and a Russian one reads "0.5" as 0.
double CommaDecimalValue(const std::string& normal) {
    std::string t = normal;
    for (char& c : t)
        if (c == ',')
            c = '.';
    double value = 0;
    if (std::from_chars(t.data(), t.data() + t.size(), value).ec == std::errc::result_out_of_range)
        return t.starts_with("0.") ? 0.0 : HUGE_VAL; // as strtod; the texts carry no sign
    return value;
}

} // namespace

std::string AccountCode(int number, int sub, bool threeDigits) {
    if (sub != 0)
        return Number(number, threeDigits) + "-" + Sub(sub);
    if (number == -2)
        return "xx-xx";
    if (number == -1)
        return "yy-yy";
    return Number(number, threeDigits);
}

std::string AccountCode(int number, int sub, std::string_view shortName, bool threeDigits) {
    if (shortName.empty())
        return AccountCode(number, sub, threeDigits);
    std::string code = Number(number, threeDigits);
    if (sub != 0)
        code += "-" + Sub(sub);
    code += "-";
    code += shortName;
    return code;
}

int CodeNumber(std::string_view code) {
    return DigitsValue(Digits(code.substr(0, code.find('-'))));
}

int CodeSubaccount(std::string_view code) {
    size_t dash = code.find('-');
    if (dash == std::string_view::npos)
        return 0;
    std::string_view rest = code.substr(dash + 1);
    rest = rest.substr(0, rest.find('-'));
    if (rest.empty() || !IsDigit(rest.front()))
        return 0;
    return DigitsValue(Digits(rest));
}

std::string CodeShortName(std::string_view code) {
    size_t dash = code.find('-');
    if (dash == std::string_view::npos)
        return {};
    std::string_view rest = code.substr(dash + 1);
    size_t second = rest.find('-');
    if (second != std::string_view::npos)
        rest = rest.substr(second + 1);
    if (rest.empty() || IsDigit(rest.front()))
        return {};
    return std::string(rest);
}

bool IsDigitsOnly(std::string_view text) {
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

Currency ParseMoney(std::string_view text) {
    text = Trim(text, blank::kWhite);
    if (text.empty())
        return {};
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    size_t sep = text.find_last_of(",-.=");
    std::string integer, fraction;
    if (sep == std::string_view::npos) {
        integer = Digits(text);
    } else {
        integer = Digits(text.substr(0, sep));
        fraction = Digits(text.substr(sep + 1));
    }
    if (integer.empty())
        integer = "0";
    RoundFraction(integer, fraction);
    Currency value;
    if (!ParseCurrency(integer + "," + fraction, value))
        return {};
    return negative ? -value : value;
}

std::string FormatMoney(Currency amount) {
    bool negative = amount.raw < 0;
    // The magnitude of the most negative amount still fits unsigned.
    uint64_t mag = negative ? 0 - static_cast<uint64_t>(amount.raw) : amount.raw;
    std::string integer = std::to_string(mag / 10000);
    char frac[8];
    std::snprintf(frac, sizeof frac, "%04u", static_cast<unsigned>(mag % 10000));
    std::string fraction(frac);
    RoundFraction(integer, fraction);
    if (integer.size() < 19)
        integer.insert(0, 19 - integer.size(), ' ');
    std::string last = integer.substr(integer.size() - 15);
    std::string grouped;
    for (size_t i = 0; i < last.size(); i += 3) {
        if (i)
            grouped += ' ';
        grouped += last.substr(i, 3);
    }
    size_t first = grouped.find_first_not_of(' ');
    grouped = first == std::string::npos ? std::string() : grouped.substr(first);
    std::string text = (negative ? "-" : "") + grouped + "," + fraction;
    return text == "0,00" ? std::string() : text;
}

std::string NormalizeMoney(std::string_view text) {
    return FormatMoney(ParseMoney(text));
}

std::string NormalizeDecimal(std::string_view text) {
    std::string out;
    bool comma = false;
    for (char c : text) {
        if (IsDigit(c)) {
            out += c;
        } else if ((c == '.' || c == ',') && !comma) {
            comma = true;
            out += ',';
        }
    }
    if (comma) {
        while (!out.empty() && out.back() == '0')
            out.pop_back();
    }
    if (!out.empty() && out.back() == ',')
        out.pop_back();
    size_t lead = out.find_first_not_of('0');
    out = lead == std::string::npos ? std::string() : out.substr(lead);
    if (!out.empty() && out.front() == ',')
        out.insert(out.begin(), '0');
    if (out.empty())
        out = "0";
    return out;
}

Factor ParseFactor(std::string_view input) {
    std::string text = RemoveWhiteSpace(input);
    Factor f;
    if (!text.empty() && text.back() == '%') {
        std::string number = NormalizeDecimal(std::string_view(text).substr(0, text.size() - 1));
        f.value = CommaDecimalValue(number) / 100;
        f.text = number == "0" ? "0" : number + "%";
        return f;
    }
    size_t slash = text.find('/');
    if (slash != std::string::npos) {
        std::string num = NormalizeDecimal(std::string_view(text).substr(0, slash));
        std::string den = NormalizeDecimal(std::string_view(text).substr(slash + 1));
        if (den != "0") {
            f.text = num + "/" + den;
            f.value = CommaDecimalValue(num) / CommaDecimalValue(den);
        } else {
            f.text = num;
            f.value = CommaDecimalValue(num);
        }
        return f;
    }
    f.text = NormalizeDecimal(text);
    f.value = CommaDecimalValue(f.text);
    return f;
}

std::string RemoveBracketed(std::string_view text) {
    size_t open = text.find('[');
    if (open == std::string_view::npos)
        return std::string(text);
    size_t close = text.find(']', open);
    if (close == std::string_view::npos)
        return std::string(text);
    std::string out(text.substr(0, open));
    out += text.substr(close + 1);
    return out;
}

int IntOfText(std::string_view text) {
    int32_t v = 0;
    if (text.empty() || !ParseInt32(text, v))
        return 0;
    return v;
}

int IntOfDigits(std::string_view text) {
    return DigitsValue(Digits(text));
}

std::string TextOfInt(int n) {
    return std::to_string(n);
}

namespace {

// The text without its blanks: spaces, tabs and no-break spaces (U+00A0), any
// of which may separate groups of digits.
std::string WithoutBlanks(std::string_view text) {
    std::string compact;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t')
            continue;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        compact += text[i];
    }
    return compact;
}

// An optional "-", digits, and at most one of `separators` followed by
// digits; kopecks rounded on the third digit as the money parser does. One
// reading decides both whether the text is taken and what it is: forms the
// general number conversion also knows (exponents, a plus, hex) are refused
// rather than read as something else, and so is an amount beyond the range.
bool ReadAmount(std::string_view t, std::string_view separators, Currency& out) {
    const bool negative = !t.empty() && t.front() == '-';
    if (negative)
        t.remove_prefix(1);
    const size_t sep = t.find_last_of(separators);
    std::string integer(t.substr(0, sep));
    std::string fraction(sep == std::string_view::npos ? std::string_view{} : t.substr(sep + 1));
    const auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return IsDigit(c); });
    };
    if ((integer.empty() && fraction.empty()) || !digits(integer) || !digits(fraction))
        return false;
    if (integer.empty())
        integer = "0";
    RoundFraction(integer, fraction);
    // The sign goes in too: the most negative amount has no positive twin.
    return ParseCurrency((negative ? "-" : "") + integer + "," + fraction, out);
}

} // namespace

bool ParseAmount(std::string_view text, Currency& out) {
    const std::string compact = WithoutBlanks(text);
    out = Currency{};
    return compact.empty() || ReadAmount(compact, ",.", out);
}

bool ReadMoneyText(std::string_view text, Currency& out) {
    out = Currency{};
    return ReadAmount(WithoutBlanks(text), ",.-=", out);
}

std::string MoneyFieldText(std::string_view text) {
    if (WithoutBlanks(text).empty())
        return {};
    Currency amount;
    return ReadMoneyText(text, amount) ? FormatMoney(amount) : std::string(text);
}

std::string DateText(double date) {
    DateParts p;
    if (!DecodeDate(date, p))
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", p.day, p.month, p.year);
    return buf;
}

int DaysInMonth(int month, int year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return year % 4 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

std::string MonthName(int month) {
    static const char* const names[] = {"января",   "февраля", "марта",  "апреля",
                                        "мая",      "июня",    "июля",   "августа",
                                        "сентября", "октября", "ноября", "декабря"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

std::string CollapseWhiteSpace(std::string_view text) {
    std::string out;
    bool pending = false;
    for (char c : text) {
        if (IsWhite(c)) {
            pending = true;
            continue;
        }
        if (pending && !out.empty())
            out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

std::string CollapseSpacesInLines(std::string_view text) {
    std::string runs;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t'))
                ++i;
            runs += ' ';
        } else {
            runs += c;
        }
    }
    while (!runs.empty() && IsWhite(runs.back()))
        runs.pop_back();
    std::string out;
    for (size_t i = 0; i < runs.size(); ++i) {
        bool beforeBreak = runs[i] == ' ' && runs.compare(i + 1, 2, "\r\n") == 0;
        bool afterBreak = runs[i] == ' ' && i >= 2 && runs.compare(i - 2, 2, "\r\n") == 0;
        if (!beforeBreak && !afterBreak)
            out += runs[i];
    }
    return out;
}

std::string RemoveWhiteSpace(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!IsWhite(c))
            out += c;
    return out;
}

std::string FileNameOfText(std::string_view text) {
    std::string out;
    bool pending = false;
    for (char c : text) {
        if (IsWhite(c) || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            pending = true;
            continue;
        }
        if (pending && !out.empty())
            out += ' ';
        pending = false;
        out += c;
    }
    return out;
}
