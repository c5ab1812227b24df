#include "store/bytes.h"

#include "store/codepage.h"

#include <cstring>

const unsigned char* CByteReader::take(size_t n) {
    if (!m_ok || n > m_left) {
        m_ok = false;
        return nullptr;
    }
    const unsigned char* p = m_p;
    m_p += n;
    m_left -= n;
    m_pos += n;
    return p;
}

uint8_t CByteReader::u8() {
    const unsigned char* p = take(1);
    return p ? p[0] : 0;
}

uint16_t CByteReader::u16() {
    const unsigned char* p = take(2);
    return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
}

uint32_t CByteReader::u32() {
    const unsigned char* p = take(4);
    if (!p)
        return 0;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t CByteReader::u64() {
    uint64_t lo = u32();
    uint64_t hi = u32();
    return lo | (hi << 32);
}

double CByteReader::f64() {
    uint64_t bits = u64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

float CByteReader::f32() {
    uint32_t bits = u32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string CByteReader::bytes(size_t n) {
    const unsigned char* p = take(n);
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

std::string_view CByteReader::rawAnsiStringView(std::string& scratch) {
    bool wide = false;
    uint64_t len = u8();
    if (len == 0xFF) {
        len = u16();
        if (len == 0xFFFE) {
            wide = true;
            len = u8();
            if (len == 0xFF) {
                len = u16();
                if (len == 0xFFFF)
                    len = u32();
            }
        } else if (len == 0xFFFF) {
            len = u32();
        }
    }
    if (!m_ok)
        return {};
    if (!wide) {
        const unsigned char* p = take(static_cast<size_t>(len));
        return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(len))
                 : std::string_view();
    }
    if (len > m_left / 2) {
        m_ok = false;
        return {};
    }
    const unsigned char* p = take(static_cast<size_t>(len) * 2);
    scratch = Utf8ToAnsi(Utf16LeToUtf8(p, static_cast<size_t>(len)));
    return scratch;
}

std::string CByteReader::rawAnsiString() {
    std::string scratch;
    return std::string(rawAnsiStringView(scratch));
}

std::string CByteReader::ansiString() {
    return AnsiToUtf8(rawAnsiString());
}

CVariant CByteReader::variant() {
    uint16_t type = u16();
    if (!m_ok)
        return {};
    switch (type) {
    case VT_EMPTY:
        return {};
    case VT_NULL:
        return CVariant::Null();
    case VT_I2:
        return CVariant::Short(static_cast<int16_t>(u16()));
    case VT_I4:
        return CVariant(i32());
    case VT_R4:
        return CVariant::Single(f32());
    case VT_R8:
        return CVariant::Double(f64());
    case VT_CY: {
        uint64_t lo = u32();
        uint64_t hi = u32();
        return CVariant(Currency{static_cast<int64_t>(lo | (hi << 32))});
    }
    case VT_DATE:
        return CVariant::Date(f64());
    case VT_BSTR: {
        uint32_t count = u32();
        if (!m_ok || (count & 1) || count > m_left) {
            m_ok = false;
            return {};
        }
        const unsigned char* p = take(count);
        return CVariant(Utf16LeToUtf8(p, count / 2));
    }
    case VT_ERROR:
        return CVariant::Error(i32());
    case VT_BOOL:
        return CVariant::Bool(u16() != 0);
    case VT_UI1:
        return CVariant::Byte(u8());
    default:
        m_ok = false;
        return {};
    }
}

void CByteWriter::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void CByteWriter::u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
}

void CByteWriter::u64(uint64_t v) {
    u32(static_cast<uint32_t>(v));
    u32(static_cast<uint32_t>(v >> 32));
}

void CByteWriter::f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}

void CByteWriter::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void CByteWriter::rawAnsiString(std::string_view s) {
    const size_t len = s.size();
    if (len < 255) {
        u8(static_cast<uint8_t>(len));
    } else if (len < 0xFFFE) {
        u8(0xFF);
        u16(static_cast<uint16_t>(len));
    } else {
        u8(0xFF);
        u16(0xFFFF);
        u32(static_cast<uint32_t>(len));
    }
    bytes(s);
}

void CByteWriter::ansiString(std::string_view utf8) {
    rawAnsiString(Utf8ToAnsi(utf8));
}

void CByteWriter::variant(const CVariant& v) {
    u16(v.type());
    switch (v.type()) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
        u16(static_cast<uint16_t>(v.i2()));
        break;
    case VT_I4:
        i32(v.i4());
        break;
    case VT_R4:
        f32(v.r4());
        break;
    case VT_R8:
        f64(v.r8());
        break;
    case VT_CY:
        u64(static_cast<uint64_t>(v.cy().raw));
        break;
    case VT_DATE:
        f64(v.date());
        break;
    case VT_BSTR: {
        std::u16string w = Utf8ToUtf16(v.str());
        u32(static_cast<uint32_t>(w.size() * 2));
        for (char16_t c : w)
            u16(c);
        break;
    }
    case VT_ERROR:
        i32(v.error());
        break;
    case VT_BOOL:
        u16(v.boolean() ? 0xFFFF : 0);
        break;
    case VT_UI1:
        u8(v.ui1());
        break;
    }
}
