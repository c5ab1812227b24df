#include "store/store_file.h"

#include <fstream>
#include <iterator>

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

namespace {

bool LoadExactly(CByteReader& in, CVariantTree& tree) {
    return tree.Load(in) && in.remaining() == 0;
}

} // namespace

bool LoadAnyStoreFile(std::string_view bytes, CVariantTree& tree, StoreFileInfo& info) {
    {
        CByteReader in(bytes);
        std::string leading = in.ansiString();
        if (in.ok() && LoadExactly(in, tree)) {
            info.kind = leading == "Zorna 3.0" ? StoreFileKind::Books : StoreFileKind::Template;
            info.leading = leading;
            return true;
        }
    }
    {
        CByteReader in(bytes);
        if (LoadExactly(in, tree)) {
            info.kind = StoreFileKind::Catalogue;
            return true;
        }
    }
    {
        CByteReader in(bytes);
        int32_t returned = in.i32();
        int32_t changed = in.i32();
        if (in.ok() && LoadExactly(in, tree)) {
            info.kind = StoreFileKind::Exchange;
            info.returned = returned;
            info.changed = changed;
            return true;
        }
    }
    tree.RemoveAll();
    return false;
}

std::string_view StoreFileKindName(StoreFileKind kind) {
    switch (kind) {
    case StoreFileKind::Books:
        return "books";
    case StoreFileKind::Template:
        return "template";
    case StoreFileKind::Catalogue:
        return "catalogue";
    case StoreFileKind::Exchange:
        return "exchange";
    }
    return "";
}
