// The four file forms that carry a store: a set of books (".vek"), the
// template "standard", the catalogue "htmlist" and the exchange file.
#pragma once

#include "store/safe_file.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>

enum class StoreFileKind { Books, Template, Catalogue, Exchange };

struct StoreFileInfo {
    StoreFileKind kind = StoreFileKind::Catalogue;
    std::string leading;  // the leading string of a set of books or a template
    int32_t returned = 0; // the two flags of an exchange file
    int32_t changed = 0;
};

// Reads a whole file into `bytes`; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Recognises which form `bytes` holds (the first whose layout reads the bytes
// exactly to their end) and loads its store. False when no form fits.
bool LoadAnyStoreFile(std::string_view bytes, CVariantTree& tree, StoreFileInfo& info);

std::string_view StoreFileKindName(StoreFileKind kind);
