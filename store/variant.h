// The value of one entry of the books: an OLE-style variant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Variant type codes, as written in the stream form.
enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UI1 = 17,
};

// Money: a signed 64-bit count of ten-thousandths. Arithmetic is exact.
struct Currency {
    int64_t raw = 0;

    static constexpr int64_t kScale = 10000;
    static constexpr Currency FromRaw(int64_t r) { return Currency{r}; }
    static constexpr Currency FromUnits(int64_t units) { return Currency{units * kScale}; }

    constexpr Currency& operator+=(Currency o) {
        raw += o.raw;
        return *this;
    }
    constexpr Currency& operator-=(Currency o) {
        raw -= o.raw;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return Currency{a.raw + b.raw}; }
    friend constexpr Currency operator-(Currency a, Currency b) { return Currency{a.raw - b.raw}; }
    friend constexpr Currency operator-(Currency a) { return Currency{-a.raw}; }
    friend constexpr auto operator<=>(Currency, Currency) = default;
};

// OLE date: days since 30 December 1899, the time of day in the fraction.
// Before that day the integer part counts back while the fraction still counts
// forward (-1.25 is 29 December 1899, 06:00).
struct DateParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0; // 1 = Sunday .. 7 = Saturday
};

// Valid OLE dates run from 1 January 100 to 31 December 9999.
bool EncodeDate(int year, int month, int day, double& date);
bool EncodeDateTime(const DateParts& parts, double& date);
bool DecodeDate(double date, DateParts& parts);
// The day of an OLE date with the time of day dropped.
double DateOnly(double date);
double MakeDate(int year, int month, int day); // 0 when the day does not exist

class CVariant {
public:
    CVariant() = default;
    static CVariant Null() {
        CVariant v;
        v.m_type = VT_NULL;
        return v;
    }
    CVariant(int32_t i) : m_type(VT_I4) { m_u.i4 = i; }
    CVariant(Currency c) : m_type(VT_CY) { m_u.cy = c.raw; }
    CVariant(std::string s) : m_type(VT_BSTR), m_str(std::move(s)) {}
    CVariant(std::string_view s) : m_type(VT_BSTR), m_str(s) {}
    CVariant(const char* s) : m_type(VT_BSTR), m_str(s) {}
    static CVariant Date(double d);
    static CVariant Double(double d);
    static CVariant Single(float f);
    static CVariant Short(int16_t i);
    static CVariant Bool(bool b);
    static CVariant Byte(uint8_t b);
    static CVariant Error(int32_t code);

    VarType type() const { return m_type; }
    bool isNull() const { return m_type == VT_NULL; }
    bool isEmpty() const { return m_type == VT_EMPTY; }

    // Raw payloads; each is meaningful only for its own type.
    int32_t i4() const { return m_u.i4; }
    int16_t i2() const { return m_u.i2; }
    float r4() const { return m_u.r4; }
    double r8() const { return m_u.r8; }
    Currency cy() const { return Currency{m_u.cy}; }
    double date() const { return m_u.r8; }
    bool boolean() const { return m_u.b; }
    uint8_t ui1() const { return m_u.ui1; }
    int32_t error() const { return m_u.i4; }
    // String payload in UTF-8 (lone UTF-16 surrogates kept as three-byte sequences).
    const std::string& str() const { return m_str; }

    friend bool operator==(const CVariant& a, const CVariant& b);

private:
    VarType m_type = VT_EMPTY;
    union {
        int16_t i2;
        int32_t i4;
        float r4;
        double r8;
        int64_t cy;
        bool b;
        uint8_t ui1;
    } m_u{};
    std::string m_str;
};

// Readers of stored values, each with its fallback for any other type.
int VarToInt(const CVariant& v);            // VT_I4 only, else 0
std::string VarToString(const CVariant& v); // VT_BSTR as Windows-1251 would hold it, else ""
Currency VarToCurrency(const CVariant& v);  // VT_CY only, else 0
double VarToDate(const CVariant& v);        // VT_DATE without the time, else 1 January 2001
double CurrencyToDouble(Currency c);
// Rounds half to even on the fourth decimal; out of range (or not a number) gives 0.
Currency DoubleToCurrency(double d);
// Parses the plain decimal form ("-12.5", "3,25", leading and trailing blanks
// allowed) the way the variant conversion reads a currency; false when the
// text is not a number or out of range.
bool ParseCurrency(std::string_view text, Currency& out);
// Text of an OLE number-to-integer conversion: a decimal number (either
// separator), rounded half to even; false when not a number or beyond 32 bits.
bool ParseInt32(std::string_view text, int32_t& out);
