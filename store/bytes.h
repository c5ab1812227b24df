// Little-endian byte streams for the binary files of the books.
#pragma once

#include "store/variant.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads from a buffer it does not own. Any read past the end (or of a malformed
// record) sets the failure flag; later reads return zero values, so a caller can
// read a whole record and check `ok()` once.
class CByteReader {
public:
    CByteReader(const void* data, size_t size)
        : m_p(static_cast<const unsigned char*>(data)), m_left(size) {}
    explicit CByteReader(std::string_view bytes) : CByteReader(bytes.data(), bytes.size()) {}
    // The reader only points into the bytes: never at a temporary.
    explicit CByteReader(std::string&&) = delete;

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    size_t remaining() const { return m_left; }
    size_t position() const { return m_pos; }

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64();
    double f64();
    float f32();
    // `n` raw bytes; fails (returning "") when fewer remain.
    std::string bytes(size_t n);
    // Length-prefixed string (1-byte, 0xFF+16-bit or 0xFF+0xFFFF+32-bit length)
    // of Windows-1251 bytes, returned as UTF-8. The wide-string mark 0xFF 0xFFFE
    // is accepted and followed by a string of 16-bit characters.
    std::string ansiString();
    // The same, returning the raw Windows-1251 bytes.
    std::string rawAnsiString();
    // The same without a copy: a view into the buffer, or into `scratch` when
    // the string was written in the wide form.
    std::string_view rawAnsiStringView(std::string& scratch);
    // An OLE variant record: 16-bit type code, then its payload.
    CVariant variant();

private:
    const unsigned char* take(size_t n);

    const unsigned char* m_p;
    size_t m_left;
    size_t m_pos = 0;
    bool m_ok = true;
};

class CByteWriter {
public:
    void u8(uint8_t v) { m_buf.push_back(static_cast<char>(v)); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v);
    void f64(double v);
    void f32(float v);
    void bytes(std::string_view b) { m_buf.append(b); }
    // Length-prefixed string from UTF-8 text (written as Windows-1251).
    void ansiString(std::string_view utf8);
    // Length-prefixed string of bytes already in Windows-1251.
    void rawAnsiString(std::string_view ansi);
    void variant(const CVariant& v);

    std::string& buffer() { return m_buf; }
    const std::string& buffer() const { return m_buf; }

private:
    std::string m_buf;
};
