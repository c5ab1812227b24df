#include "linectl/ole_color.h"

#include "store/trim.h"
#include "system/dispatch.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The standard values of the system colours, by their numbers; 0 for the one
// number that names none (25).
constexpr std::array<uint32_t, 31> kSystemColors = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application workspace
    0x3399FF, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x434E54, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // tooltip text
    0xFFFFE1, // tooltip background
    0,        // (none)
    0x0066CC, // hot-tracked item
    0xB9D1EA, // gradient of the active caption
    0xD7E4F2, // gradient of the inactive caption
    0x3399FF, // highlighted menu item
    0xF0F0F0, // menu bar
};

// The twenty colours of the default palette.
constexpr std::array<uint32_t, 20> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
    0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// 0x00BBGGRR as 0xRRGGBB.
uint32_t FromBgr(uint32_t bgr) {
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

} // namespace

std::optional<std::string> TranslateOleColor(uint32_t oleColor) {
    const uint32_t kind = oleColor >> 24;
    switch (kind) {
    case 0x00:
    case 0x02: // the palette holds every colour
        return Hex(FromBgr(oleColor & 0xFFFFFF));
    case 0x01:
        if ((oleColor & 0xFFFF) < kPalette.size() && (oleColor & 0xFF0000) == 0)
            return Hex(kPalette[oleColor & 0xFFFF]);
        return std::nullopt;
    case 0x80: {
        const uint32_t index = oleColor & 0xFFFFFF;
        if (index < kSystemColors.size() && index != 25)
            return Hex(kSystemColors[index]);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<uint32_t> OleColorOf(const CVariant& value) {
    int64_t number = 0;
    if (value.type() == VT_BSTR) {
        std::string_view text = value.str();
        text = Trim(text, blank::kSpace);
        int base = 10;
        if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
            text.remove_prefix(2);
            if (!text.empty() && text.back() == '&')
                text.remove_suffix(1);
            base = 16;
            if (text.empty() || text.front() == '-' || text.size() > 8)
                return std::nullopt;
        }
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number, base);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    } else {
        CVariant real;
        if (!ChangeVariantType(value, VT_R8, real))
            return std::nullopt;
        const double d = real.r8();
        if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 4294967295.0)
            return std::nullopt;
        number = static_cast<int64_t>(d);
    }
    if (number < -2147483648LL || number > 0xFFFFFFFFLL)
        return std::nullopt;
    return static_cast<uint32_t>(number);
}
