#include "store/variant.h"

#include "store/codepage.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// Days from 1 March of year 0 arithmetic (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t kOleEpoch = -25569;         // 30 December 1899 counted from 1 January 1970
constexpr double kMinDate = -657434.0;        // 1 January 100
constexpr double kMaxDate = 2958465.99999999; // 31 December 9999, end of day

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

double RoundHalfEven(double x) {
    // nearbyint follows the current rounding mode; the program never changes it
    // from round-to-nearest-even.
    return std::nearbyint(x);
}

} // namespace

bool EncodeDateTime(const DateParts& p, double& date) {
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysIn(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59)
        return false;
    const double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - kOleEpoch);
    const double time = (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
    date = days >= 0 ? days + time : days - time;
    return true;
}

bool EncodeDate(int year, int month, int day, double& date) {
    DateParts p;
    p.year = year;
    p.month = month;
    p.day = day;
    return EncodeDateTime(p, date);
}

double MakeDate(int year, int month, int day) {
    double d = 0;
    return EncodeDate(year, month, day, d) ? d : 0;
}

bool DecodeDate(double date, DateParts& p) {
    if (!(date >= kMinDate && date <= kMaxDate))
        return false;
    double whole = std::trunc(date);
    int64_t secs = static_cast<int64_t>(std::llround(std::fabs(date - whole) * 86400.0));
    int64_t day = static_cast<int64_t>(whole);
    if (secs >= 86400) {
        secs -= 86400;
        day += 1;
    }
    CivilFromDays(day + kOleEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    // 30 December 1899 was a Saturday.
    p.dayOfWeek = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
    return true;
}

double DateOnly(double date) {
    DateParts p;
    double out = 0;
    if (DecodeDate(date, p) && EncodeDate(p.year, p.month, p.day, out))
        return out;
    return std::trunc(date);
}

CVariant CVariant::Date(double d) {
    CVariant v;
    v.m_type = VT_DATE;
    v.m_u.r8 = d;
    return v;
}
CVariant CVariant::Double(double d) {
    CVariant v;
    v.m_type = VT_R8;
    v.m_u.r8 = d;
    return v;
}
CVariant CVariant::Single(float f) {
    CVariant v;
    v.m_type = VT_R4;
    v.m_u.r4 = f;
    return v;
}
CVariant CVariant::Short(int16_t i) {
    CVariant v;
    v.m_type = VT_I2;
    v.m_u.i2 = i;
    return v;
}
CVariant CVariant::Bool(bool b) {
    CVariant v;
    v.m_type = VT_BOOL;
    v.m_u.b = b;
    return v;
}
CVariant CVariant::Byte(uint8_t b) {
    CVariant v;
    v.m_type = VT_UI1;
    v.m_u.ui1 = b;
    return v;
}
CVariant CVariant::Error(int32_t code) {
    CVariant v;
    v.m_type = VT_ERROR;
    v.m_u.i4 = code;
    return v;
}

bool operator==(const CVariant& a, const CVariant& b) {
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_I2:
        return a.m_u.i2 == b.m_u.i2;
    case VT_I4:
    case VT_ERROR:
        return a.m_u.i4 == b.m_u.i4;
    case VT_R4:
        return a.m_u.r4 == b.m_u.r4;
    case VT_R8:
    case VT_DATE:
        return a.m_u.r8 == b.m_u.r8;
    case VT_CY:
        return a.m_u.cy == b.m_u.cy;
    case VT_BSTR:
        return a.m_str == b.m_str;
    case VT_BOOL:
        return a.m_u.b == b.m_u.b;
    case VT_UI1:
        return a.m_u.ui1 == b.m_u.ui1;
    }
    return false;
}

int VarToInt(const CVariant& v) {
    return v.type() == VT_I4 ? v.i4() : 0;
}

std::string VarToString(const CVariant& v) {
    return v.type() == VT_BSTR ? AnsiSafe(v.str()) : std::string();
}

Currency VarToCurrency(const CVariant& v) {
    return v.type() == VT_CY ? v.cy() : Currency{};
}

double VarToDate(const CVariant& v) {
    if (v.type() == VT_DATE)
        return DateOnly(v.date());
    return MakeDate(2001, 1, 1);
}

double CurrencyToDouble(Currency c) {
    return static_cast<double>(c.raw) / Currency::kScale;
}

Currency DoubleToCurrency(double d) {
    if (!(d >= -922337203685477.5807 && d < 922337203685477.5807))
        return Currency{};
    double scaled = RoundHalfEven(d * Currency::kScale);
    if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18))
        return Currency{};
    return Currency{static_cast<int64_t>(scaled)};
}

namespace {

struct Decimal {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    int exponent = 0;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads [blanks][sign]digits[(,|.)digits][e[sign]digits][blanks].
bool ParseDecimal(std::string_view t, Decimal& d) {
    size_t i = 0, n = t.size();
    while (i < n && IsBlank(t[i]))
        ++i;
    if (i < n && (t[i] == '-' || t[i] == '+'))
        d.negative = t[i++] == '-';
    while (i < n && t[i] >= '0' && t[i] <= '9')
        d.intDigits += t[i++];
    if (i < n && (t[i] == ',' || t[i] == '.')) {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            d.fracDigits += t[i++];
    }
    if (d.intDigits.empty() && d.fracDigits.empty())
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < n && (t[i] == '-' || t[i] == '+'))
            neg = t[i++] == '-';
        if (i >= n || t[i] < '0' || t[i] > '9')
            return false;
        int e = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            if (e < 10000)
                e = e * 10 + (t[i] - '0');
            ++i;
        }
        d.exponent = neg ? -e : e;
    }
    while (i < n && IsBlank(t[i]))
        ++i;
    return i == n;
}

// The decimal scaled by 10^scale, rounded half to even; false on overflow.
bool ScaledValue(const Decimal& d, int scale, int64_t limit, int64_t& out) {
    std::string digits = d.intDigits + d.fracDigits;
    int pointPos = static_cast<int>(d.intDigits.size()) + d.exponent + scale;
    // Keep digits [0, pointPos) as the integer; the rest decides rounding.
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out = 0;
        return true;
    }
    unsigned __int128 value = 0;
    const unsigned __int128 cap = static_cast<unsigned __int128>(limit) + 1;
    int keep = std::max(0, std::min(pointPos, static_cast<int>(digits.size())));
    if (pointPos > static_cast<int>(digits.size()) + 30)
        return false;
    for (int i = 0; i < keep; ++i) {
        value = value * 10 + static_cast<unsigned>(digits[i] - '0');
        if (value > cap)
            return false;
    }
    for (int i = static_cast<int>(digits.size()); i < pointPos; ++i) {
        value *= 10;
        if (value > cap)
            return false;
    }
    // Rounding on the discarded part.
    if (pointPos >= 0 && keep < static_cast<int>(digits.size())) {
        char next = digits[keep];
        bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        bool roundUp = next > '5' || (next == '5' && (restNonZero || (value & 1)));
        if (roundUp)
            value += 1;
    } else if (pointPos < 0) {
        value = 0; // far below one unit
    }
    if (d.negative ? value > cap : value > static_cast<unsigned __int128>(limit))
        return false;
    out = d.negative ? -static_cast<int64_t>(value - 1) - 1 : static_cast<int64_t>(value);
    if (value == 0)
        out = 0;
    return true;
}

} // namespace

bool ParseCurrency(std::string_view text, Currency& out) {
    Decimal d;
    if (!ParseDecimal(text, d))
        return false;
    int64_t v = 0;
    if (!ScaledValue(d, 4, std::numeric_limits<int64_t>::max(), v))
        return false;
    out = Currency{v};
    return true;
}

bool ParseInt32(std::string_view text, int32_t& out) {
    Decimal d;
    if (!ParseDecimal(text, d))
        return false;
    int64_t v = 0;
    if (!ScaledValue(d, 0, std::numeric_limits<int32_t>::max(), v))
        return false;
    out = static_cast<int32_t>(v);
    return true;
}
