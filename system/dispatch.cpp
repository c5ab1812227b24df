#include "system/dispatch.h"

#include "store/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// ASCII only: bytes outside 'A'-'Z', including those of UTF-8 letters, are unchanged. Names
// therefore match case-insensitively only in Latin letters.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Empty counts as 0. Strings are read only in currency form, so digits past the fourth decimal
// place are not kept. Types not listed give false.
bool ToDouble(const CVariant& in, double& out) {
    switch (in.type()) {
    case VT_EMPTY:
        out = 0;
        return true;
    case VT_I2:
        out = in.i2();
        return true;
    case VT_I4:
        out = in.i4();
        return true;
    case VT_UI1:
        out = in.ui1();
        return true;
    case VT_R4:
        out = in.r4();
        return true;
    case VT_R8:
        out = in.r8();
        return true;
    case VT_DATE:
        out = in.date();
        return true;
    case VT_CY:
        out = CurrencyToDouble(in.cy());
        return true;
    // True is -1, the variant convention for booleans.
    case VT_BOOL:
        out = in.boolean() ? -1 : 0;
        return true;
    case VT_BSTR: {
        Currency c;
        if (!ParseCurrency(in.str(), c))
            return false;
        out = CurrencyToDouble(c);
        return true;
    }
    default:
        return false;
    }
}

// "05.01.2004", "5.1.2004" or "2004-01-05", optionally followed by " hh:mm[:ss]".
bool ParseDateText(std::string_view s, double& out) {
    int a = 0, b = 0, c = 0, h = 0, m = 0, sec = 0;
    char sep1 = 0, sep2 = 0;
    std::string text(s);
    // %c takes the separator, and n counts the fields filled. "05.01.2004 10:30" gives n=7: day 5,
    // month 1, year 2004, at 10:30:00. "2004-01-05" gives n=5 with the year first. Text after the
    // date that does not read as a time is not examined.
    int n =
        std::sscanf(text.c_str(), " %d%c%d%c%d %d:%d:%d", &a, &sep1, &b, &sep2, &c, &h, &m, &sec);
    // Mixed separators, such as "05.01-2004", are rejected.
    if (n < 5 || sep1 != sep2 || (sep1 != '.' && sep1 != '-' && sep1 != '/'))
        return false;
    DateParts p;
    if (sep1 == '-') {
        p.year = a, p.month = b, p.day = c;
    } else {
        p.day = a, p.month = b, p.year = c;
    }
    if (n >= 7) {
        p.hour = h, p.minute = m, p.second = n >= 8 ? sec : 0;
    }
    return EncodeDateTime(p, out);
}

// raw holds the value times 10000. Negating in unsigned arithmetic keeps the most negative raw
// value from overflowing. For example, raw -12500 gives "-1", then fraction 2500, "2500", trimmed
// to "25": "-1,25".
std::string CurrencyText(Currency c) {
    // The plain decimal form a Russian locale gives: comma, no trailing zeros.
    int64_t raw = c.raw;
    uint64_t mag = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    std::string s = (raw < 0 ? "-" : "") + std::to_string(mag / 10000);
    unsigned frac = static_cast<unsigned>(mag % 10000);
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04u", frac);
        std::string f = buf;
        while (f.back() == '0')
            f.pop_back();
        s += "," + f;
    }
    return s;
}

// Up to 15 significant digits, with every '.' turned to ','. For example, 0.1 gives "0,1"; an
// exponent form such as "1e+20" keeps its letters.
std::string DoubleText(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    std::string s = buf;
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// Empty when the value is not a decodable date. A time is added only when not midnight, with the
// hour unpadded: " 9:05:00".
std::string DateTimeText(double d) {
    DateParts p;
    if (!DecodeDate(d, p))
        return {};
    if (!p.hour && !p.minute && !p.second)
        return DateText(d);
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d:%02d:%02d", p.hour, p.minute, p.second);
    return DateText(d) + buf;
}

bool ToText(const CVariant& in, std::string& out) {
    switch (in.type()) {
    case VT_EMPTY:
        out.clear();
        return true;
    case VT_BSTR:
        out = in.str();
        return true;
    case VT_I2:
        out = std::to_string(in.i2());
        return true;
    case VT_I4:
        out = std::to_string(in.i4());
        return true;
    case VT_UI1:
        out = std::to_string(in.ui1());
        return true;
    case VT_CY:
        out = CurrencyText(in.cy());
        return true;
    case VT_R4:
        out = DoubleText(in.r4());
        return true;
    case VT_R8:
        out = DoubleText(in.r8());
        return true;
    // A date that cannot be decoded gives empty text and a failed conversion.
    case VT_DATE:
        out = DateTimeText(in.date());
        return !out.empty();
    case VT_BOOL:
        out = in.boolean() ? "True" : "False";
        return true;
    default:
        return false;
    }
}

} // namespace

// Lengths are compared first, so names of different lengths never match.
bool SameAsciiName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool ChangeVariantType(const CVariant& in, VarType to, CVariant& out) {
    // A value already of the target type is copied without any check.
    if (in.type() == to) {
        out = in;
        return true;
    }
    switch (to) {
    case VT_BSTR: {
        std::string s;
        if (!ToText(in, s))
            return false;
        out = CVariant(s);
        return true;
    }
    case VT_I4: {
        // Strings are read as integers directly, not through the numeric view; other types are
        // rounded, so 2.5 gives 2 and 3.5 gives 4.
        if (in.type() == VT_BSTR) {
            int32_t i = 0;
            if (!ParseInt32(in.str(), i))
                return false;
            out = CVariant(i);
            return true;
        }
        double d = 0;
        if (!ToDouble(in, d))
            return false;
        d = std::nearbyint(d); // half to even, as the variant conversion rounds
        // The negated comparison also rejects NaN.
        if (!(d >= -2147483648.0 && d <= 2147483647.0))
            return false;
        out = CVariant(static_cast<int32_t>(d));
        return true;
    }
    case VT_CY: {
        if (in.type() == VT_BSTR) {
            Currency c;
            if (!ParseCurrency(in.str(), c))
                return false;
            out = CVariant(c);
            return true;
        }
        double d = 0;
        // The bound keeps the value times 10000 inside 64 bits (about 9.22e18); NaN fails the
        // comparison too.
        if (!ToDouble(in, d) || !(std::fabs(d) < 922337203685477.0))
            return false;
        out = CVariant(DoubleToCurrency(d));
        return true;
    }
    case VT_DATE: {
        double d = 0;
        // A string is tried first as date text, then as a number in currency form. Either way the
        // result must decode as a date, or the conversion fails.
        if (in.type() == VT_BSTR) {
            if (!ParseDateText(in.str(), d) && !ToDouble(in, d))
                return false;
        } else if (!ToDouble(in, d)) {
            return false;
        }
        DateParts p;
        if (!DecodeDate(d, p))
            return false;
        out = CVariant::Date(d);
        return true;
    }
    case VT_R8: {
        double d = 0;
        if (!ToDouble(in, d))
            return false;
        out = CVariant::Double(d);
        return true;
    }
    // "true" and "false" match in any ASCII case. Other strings go through the numeric view, so
    // "0" gives false and "2" gives true.
    case VT_BOOL: {
        if (in.type() == VT_BSTR) {
            if (SameAsciiName(in.str(), "true")) {
                out = CVariant::Bool(true);
                return true;
            }
            if (SameAsciiName(in.str(), "false")) {
                out = CVariant::Bool(false);
                return true;
            }
        }
        double d = 0;
        if (!ToDouble(in, d))
            return false;
        out = CVariant::Bool(d != 0);
        return true;
    }
    case VT_EMPTY:
        out = CVariant();
        return true;
    default:
        return false;
    }
}

// Entries are kept in the order added, and duplicates are not checked: Find and IdOfName return
// the first match.
void CDispatchTable::Add(int id, std::string name, std::vector<VarType> params, VarType result,
                         Method method) {
    m_entries.push_back({id, std::move(name), std::move(params), result, std::move(method)});
}

std::optional<int> CDispatchTable::IdOfName(std::string_view name) const {
    for (const Entry& e : m_entries)
        if (SameAsciiName(e.name, name))
            return e.id;
    return std::nullopt;
}

const CDispatchTable::Entry* CDispatchTable::Find(int id) const {
    for (const Entry& e : m_entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

// Checks run in order: unknown id, argument count, then each argument's conversion. Any failure
// returns before the method is called.
DispStatus CDispatchTable::Invoke(int id, const std::vector<CVariant>& args,
                                  CVariant& result) const {
    const Entry* e = Find(id);
    if (!e)
        return DispStatus::UnknownMember;
    if (args.size() != e->params.size())
        return DispStatus::BadParamCount;
    std::vector<CVariant> converted(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        if (!ChangeVariantType(args[i], e->params[i], converted[i]))
            return DispStatus::TypeMismatch;
    // The method receives the converted arguments, not the originals.
    CVariant r = e->method(converted);
    // A declared result type of VT_EMPTY discards the method's value. A result that will not
    // convert is passed back as returned, and the status is still Ok.
    if (e->result == VT_EMPTY)
        result = CVariant();
    else if (!ChangeVariantType(r, e->result, result))
        result = r;
    return DispStatus::Ok;
}
