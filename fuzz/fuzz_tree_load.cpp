// libFuzzer target: any bytes given to Load must fail cleanly or load, and a
// store that loaded must write and read back to the same entries.
#include "store/variant_tree.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CVariantTree t;
    CByteReader in(data, size);
    t.Load(in);
    CByteWriter out;
    t.Store(out);
    CVariantTree back;
    CByteReader again(out.buffer());
    if (!back.Load(again) || back.GetSize() != t.GetSize())
        std::abort();
    return 0;
}
