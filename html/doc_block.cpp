#include "html/doc_block.h"

#include "store/bytes.h"

namespace {

// The whole block in one layout, to its last byte.
bool ReadInLayout(std::string_view bytes, bool oneColumn, CDocBlock& out) {
    CByteReader in(bytes);
    out = {};
    out.oneColumn = oneColumn;
    const uint32_t count = in.u32();
    for (uint32_t i = 0; in.ok() && i < count; ++i) {
        CDocBlock::Document d;
        if (!oneColumn) {
            d.date = in.f64();
            d.number = in.ansiString();
        }
        d.comment = in.ansiString();
        const uint32_t params = in.u32();
        // Every value takes one byte at least: a count beyond the bytes left
        // is damage, not a reason to wait for them.
        if (!in.ok() || params > in.remaining())
            return false;
        for (uint32_t p = 0; in.ok() && p < params; ++p)
            d.params.push_back(in.ansiString());
        out.documents.push_back(std::move(d));
    }
    return in.ok() && in.remaining() == 0;
}

} // namespace

std::string WriteDocBlock(const CDocBlock& block) {
    CByteWriter out;
    out.u32(static_cast<uint32_t>(block.documents.size()));
    for (const CDocBlock::Document& d : block.documents) {
        if (!block.oneColumn) {
            out.f64(d.date);
            out.ansiString(d.number);
        }
        out.ansiString(d.comment);
        out.u32(static_cast<uint32_t>(d.params.size()));
        for (const std::string& value : d.params)
            out.ansiString(value);
    }
    return out.buffer();
}

bool ReadDocBlock(std::string_view bytes, bool oneColumn, CDocBlock& out) {
    if (ReadInLayout(bytes, oneColumn, out) || ReadInLayout(bytes, !oneColumn, out))
        return true;
    out = {};
    return false;
}
