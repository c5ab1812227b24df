// Files of the DOS program, version 2.4: recognising them and turning them
// into a set of books.
//
// The file is a 256-byte header holding a zero-terminated signature, then
// sections, each a 32-bit length and that many bytes: journals, dates, chart
// of accounts, initial balances, and for every journal its operations, an
// unused section and its operation types. Numbers are little-endian 16-bit,
// amounts and factors doubles, texts zero-terminated in code page 866.
#pragma once

#include "store/variant_tree.h"

#include <string>
#include <string_view>

inline constexpr size_t kDosHeaderSize = 256;

// Whether the first bytes of a file carry one of the DOS signatures ("Zorna
// 024 2000", "Zorna 024 1998", "Zorna 024" or "vek", each followed by a zero
// byte).
bool IsDosFile(std::string_view head);

// Builds the books of a DOS file in `out`, which is emptied first; every list
// is built with identifiers equal to positions. A file cut short, or whose
// counts run past their sections, is refused: the result is false, `out` is
// left empty and `error` says what was wrong (Russian, for the user).
bool ImportDosFile(std::string_view bytes, CVariantTree& out, std::string& error);

// A factor as the books hold it: "%12.10f" without trailing zeros and point,
// with a decimal comma (1.5 gives "1,5", 2 gives "2").
std::string DosFactorText(double factor);
