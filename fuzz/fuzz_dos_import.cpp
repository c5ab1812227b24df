// libFuzzer target: any bytes after a DOS signature must import whole or be
// refused with an empty store and a reason, and imported books must survive
// being written and read back as a ".vek" file.
#include "document/vek_doc.h"
#include "store/dos_import.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Most inputs would fail the signature check; put one in front so the
    // fuzzer spends its time in the sections.
    std::string bytes("Zorna 024 2000", 15);
    bytes.resize(kDosHeaderSize, '\0');
    bytes.append(reinterpret_cast<const char*>(data), size);
    if (!IsDosFile(bytes))
        std::abort();
    CVariantTree books;
    std::string error;
    if (!ImportDosFile(bytes, books, error)) {
        if (books.GetSize() != 0 || error.empty())
            std::abort();
        return 0;
    }
    std::string file = BooksFileBytes(books);
    CByteReader in(file);
    in.ansiString();
    CVariantTree back;
    if (!back.Load(in) || back.GetSize() != books.GetSize())
        std::abort();
    return 0;
}
