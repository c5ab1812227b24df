#include "pagectl/amount_text.h"

#include "store/codepage.h"
#include "store/format.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

const char* const kHundreds[2][10] = {{"", "сто ", "двести ", "триста ", "четыреста ", "пятьсот ",
                                       "шестьсот ", "семьсот ", "восемьсот ", "девятьсот "},
                                      {"", "ста ", "двухсот ", "трёхсот ", "четырехсот ",
                                       "пятисот ", "шестисот ", "семисот ", "восьмисот ",
                                       "девятисот "}};
const char* const kTens[2][10] = {{"", "", "двадцать ", "тридцать ", "сорок ", "пятьдесят ",
                                   "шестьдесят ", "семьдесят ", "восемьдесят ", "девяносто "},
                                  {"", "", "двадцати ", "тридцати ", "сорока ", "пятидесяти ",
                                   "шестидесяти ", "семидесяти ", "восьмидесяти ", "девяноста "}};
const char* const kTeens[2][10] = {
    {"десять ", "одиннадцать ", "двенадцать ", "тринадцать ", "четырнадцать ", "пятнадцать ",
     "шестнадцать ", "семнадцать ", "восемнадцать ", "девятнадцать "},
    {"десяти ", "одиннадцати ", "двенадцати ", "тринадцати ", "четырнадцати ", "пятнадцати ",
     "шестнадцати ", "семнадцати ", "восемнадцати ", "девятнадцати "}};
// Units by case; one and two by gender.
const char* const kUnits[2][10] = {
    {"", "один ", "два ", "три ", "четыре ", "пять ", "шесть ", "семь ", "восемь ", "девять "},
    {"", "одного ", "двух ", "трех ", "четырех ", "пяти ", "шести ", "семи ", "восьми ",
     "девяти "}};
const char* const kFeminineUnits[2][3] = {{"", "одна ", "две "}, {"", "одной ", "двух "}};

const char* const kMonths[12] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                 "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

// The words of 1..999 (each with a trailing blank) and its class: the last
// two digits when they are 10..19, else the last digit.
std::string Words(int n, bool feminine, bool genitive, int& cls) {
    int g = genitive ? 1 : 0;
    std::string out = kHundreds[g][n / 100 % 10];
    int lastTwo = n % 100;
    if (lastTwo >= 10 && lastTwo <= 19) {
        out += kTeens[g][lastTwo - 10];
        cls = lastTwo;
        return out;
    }
    out += kTens[g][lastTwo / 10];
    int unit = n % 10;
    out += feminine && unit <= 2 ? kFeminineUnits[g][unit] : kUnits[g][unit];
    cls = unit;
    return out;
}

// What Sum writes for a text that is no amount it can show.
constexpr const char* kBadSum = "***";

const char* Noun(int cls, const char* one, const char* few, const char* many) {
    if (cls == 1)
        return one;
    if (cls >= 2 && cls <= 4)
        return few;
    return many;
}

std::string Capitalized(const std::string& text) {
    size_t pos = 0;
    char32_t c = NextCodePoint(text, pos);
    if ((c >= U'а' && c <= U'я') || (c >= U'a' && c <= U'z'))
        c -= 0x20;
    else if (c == U'ё')
        c = U'Ё';
    std::string first;
    AppendUtf8(first, c);
    return first + text.substr(pos);
}

std::string Digits(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// The amount's magnitude laid out as "000 000 000 000 000,00", kopecks
// rounded as the money formatter rounds them. Any magnitude of a currency
// (plus one unit of rounding) has at most fifteen digits of rubles.
std::string Laid(uint64_t magnitude) {
    uint64_t rubles = magnitude / 10000;
    unsigned kopecks = static_cast<unsigned>(magnitude % 10000 / 100);
    if (magnitude % 100 >= 50 && ++kopecks == 100) {
        kopecks = 0;
        ++rubles;
    }
    std::string digits = std::to_string(rubles);
    digits.insert(0, 15 - std::min<size_t>(digits.size(), 15), '0');
    std::string t;
    for (size_t i = 0; i < 15; i += 3)
        t += (i ? " " : "") + digits.substr(i, 3);
    char buf[8];
    std::snprintf(buf, sizeof buf, ",%02u", kopecks);
    return t + buf;
}

} // namespace

std::string CYToStr(Currency amount, const AmountStyle& style) {
    bool negative = amount.raw < 0;
    uint64_t mag = negative ? 0 - static_cast<uint64_t>(amount.raw) : amount.raw;
    // Each scale keeps the characters up to its unit and rounds on the digit after it.
    static const struct {
        size_t keep, roundAt;
        uint64_t unit;
    } kScales[] = {
        {22, 0, 0}, {19, 20, 10000ULL}, {15, 16, 1000ULL * 10000}, {11, 12, 1000000ULL * 10000}};
    const auto& sc = kScales[style.scale >= 0 && style.scale <= 3 ? style.scale : 0];
    std::string t = Laid(mag);
    if (sc.unit && t[sc.roundAt] >= '5') {
        mag += sc.unit;
        t = Laid(mag);
    }
    t.resize(sc.keep);
    size_t first = t.find_first_not_of("0 ");
    if (first == std::string::npos)
        return style.empty;
    t.erase(0, first);
    if (t.front() == ',')
        t.insert(t.begin(), '0');
    if (negative)
        t.insert(t.begin(), '-');
    size_t comma = t.find(',');
    if (comma != std::string::npos)
        t.replace(comma, 1, style.delimiter);
    return t;
}

void SetCYToStr(AmountStyle& style, int scale, std::string_view empty, std::string_view delimiter) {
    style.scale = scale >= 0 && scale <= 3 ? scale : 0;
    style.empty = std::string(empty);
    style.delimiter = ",";
    if (!delimiter.empty()) {
        size_t pos = 0;
        char32_t c = NextCodePoint(delimiter, pos);
        if (!(c >= U'0' && c <= U'9') && c != U' ')
            style.delimiter = std::string(delimiter.substr(0, pos));
    }
}

Currency RoundCY(Currency amount, const AmountStyle& style) {
    if (!style.rounding)
        return amount;
    // Read back from the comma form: the page's delimiter or empty text need
    // not be something the money parser understands.
    AmountStyle plain = style;
    plain.empty = "";
    plain.delimiter = ",";
    std::string text = CYToStr(amount, plain);
    if (text.empty())
        return {};
    if (plain.scale == 2)
        text += " 000";
    else if (plain.scale == 3)
        text += " 000 000";
    // The largest amounts round up beyond the range.
    Currency rounded;
    if (!ReadMoneyText(text, rounded))
        throw std::overflow_error("RoundCY");
    return rounded;
}

bool ReadPageAmount(std::string_view text, Currency& out) {
    out = Currency{};
    // A text without a digit is the page's way of writing nothing ("", "-",
    // "нет", the empty text of its style): zero, as it always was.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    return ReadMoneyText(text, out);
}

Currency StrToCY(std::string_view text) {
    Currency amount;
    if (!ReadPageAmount(text, amount))
        throw std::overflow_error("StrToCY");
    return amount;
}

std::string Sum(std::string_view text, int space) {
    bool whole = text.find('=') != std::string_view::npos;
    Currency amount;
    if (!ReadPageAmount(text, amount))
        return whole ? kBadSum + std::string("=") : kBadSum + std::string("-**");
    std::string s = FormatMoney(amount);
    if (s.empty())
        return s;
    if (whole) {
        s.resize(s.size() - 3);
        s += '=';
    } else {
        s[s.size() - 3] = '-';
    }
    if (space == 0)
        s = RemoveWhiteSpace(s);
    return s;
}

std::string AbcSum(std::string_view text) {
    std::string s = Sum(text, 1);
    if (s.empty())
        return s;
    if (s.starts_with(kBadSum))
        return "Ошибочная денежная сумма";
    bool negative = s.front() == '-';
    bool hasKopecks = s.back() != '=';
    int kopecks = 0;
    std::string rubles;
    if (hasKopecks) {
        kopecks = std::stoi(s.substr(s.size() - 2));
        rubles = Digits(s.substr(0, s.size() - 3));
    } else {
        rubles = Digits(s.substr(0, s.size() - 1));
    }
    rubles.insert(0, 15 - rubles.size(), '0');

    static const char* const kGroups[4][3] = {{"триллион ", "триллиона ", "триллионов "},
                                              {"миллиард ", "миллиарда ", "миллиардов "},
                                              {"миллион ", "миллиона ", "миллионов "},
                                              {"тысяча ", "тысячи ", "тысяч "}};
    std::string out;
    bool any = rubles.find_first_not_of('0') != std::string::npos;
    for (int g = 0; any && g < 5; ++g) {
        int value = std::stoi(rubles.substr(static_cast<size_t>(g) * 3, 3));
        int cls = 0;
        if (g == 4) {
            if (value)
                out += Words(value, false, false, cls);
            out += Noun(cls, "рубль", "рубля", "рублей");
        } else if (value) {
            out += Words(value, g == 3, false, cls);
            out += Noun(cls, kGroups[g][0], kGroups[g][1], kGroups[g][2]);
        }
    }
    if (!any) {
        if (!hasKopecks || kopecks == 0)
            return {};
        out = "ноль рублей";
    }
    if (hasKopecks) {
        char buf[8];
        std::snprintf(buf, sizeof buf, " %2.2d", kopecks);
        out += buf;
        int last = kopecks % 10;
        bool teen = kopecks % 100 >= 10 && kopecks % 100 <= 19;
        out += teen ? " копеек" : Noun(last, " копейка", " копейки", " копеек");
    }
    // A negative amount (never on a payment document, but a script may pass
    // one) reads with a leading "Минус" rather than as words of its digits.
    return Capitalized(negative ? "минус " + out : out);
}

std::string AbcNumber(int number, int grammaticalCase, int gender) {
    if (number < 0 || number > 999)
        return std::to_string(number);
    if (number == 0)
        return "нет";
    int cls = 0;
    std::string out = Words(number, gender == 2, grammaticalCase == 2, cls);
    out.pop_back();
    return out;
}

std::string AbcDate(double date) {
    DateParts p;
    if (!DecodeDate(date, p))
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", p.day);
    return std::string(buf) + " " + GetAbcMonth(p.month) + " " + std::to_string(p.year) + " г.";
}

std::string GetAbcMonth(int month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string GetAbcMonth2(int month) {
    return MonthName(month);
}

std::string GetLastDay(int month, int year) {
    int days = DaysInMonth(month, year);
    if (days == 0)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%02d.%d", days, month, year);
    return buf;
}
