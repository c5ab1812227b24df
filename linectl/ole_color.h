// Colours as controls receive them: OLE colours, 0x00BBGGRR for a colour of
// its own, 0x800000nn for the system colour number nn, 0x01....nn for a
// palette entry and 0x02BBGGRR for the nearest palette colour.
#pragma once

#include "store/variant.h"

#include <cstdint>
#include <optional>
#include <string>

// The colour as "#rrggbb" after the container's palette: system colours take
// the system's standard values, palette entries the entries of the standard
// palette; nothing for a value that names no colour.
std::optional<std::string> TranslateOleColor(uint32_t oleColor);

// An OLE colour given as a number (a Long of a script, negative for the
// system colours) or as text: decimal, or hexadecimal as "&H80000005" (a
// trailing "&" allowed). Nothing for anything else or out of 32 bits.
std::optional<uint32_t> OleColorOf(const CVariant& value);
