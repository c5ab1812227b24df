/*
 * A scriptable line control. A dispatch table maps member names to ids and to lambdas for the
 * properties Side, Print and BackColor and the methods GetVer, GetVer2 and AboutBox, while
 * PutProperty converts and stores property values by name. BoxPicture turns the stored state into
 * an SVG: a background, plus black lines along the left and top edges as Side asks.
 */
#include "linectl/vek_line_ctrl.h"

#include "linectl/ole_color.h"

namespace {

using Args = std::vector<CVariant>;

// These ids are shared by the table entries and PutProperty's switch; -501 is the standard OLE
// dispatch id of BackColor.
constexpr int kIdSide = 1;
constexpr int kIdPrint = 2;
constexpr int kIdBackColor = -501;

// The value a script reads while the background is the container's: the
// system's window colour.
constexpr uint32_t kContainerBackColor = 0x80000005;

// Only program numbers 1 and 2 have a version. The text is split at its first comma, the part
// before going to GetVer and the part after to GetVer2; without a comma GetVer gets the whole text
// and GetVer2 nothing.
std::string VersionPart(int32_t prog, bool afterComma) {
    if (prog != 1 && prog != 2)
        return {};
    const std::string_view text = kVekLineVersionText;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return afterComma ? std::string() : std::string(text);
    return std::string(afterComma ? text.substr(comma + 1) : text.substr(0, comma));
}

// One SVG rectangle at the origin. Sizes are passed as text so that "100%" and pixel counts are
// handled alike.
std::string Rect(std::string_view width, std::string_view height, std::string_view fill) {
    return "<rect x=\"0\" y=\"0\" width=\"" + std::string(width) + "\" height=\"" +
           std::string(height) + "\" fill=\"" + std::string(fill) + "\"/>";
}

} // namespace

CVekLineCtrl::CVekLineCtrl(IControlSite& site) : m_site(site) {
    const VarType S = VT_BSTR, I = VT_I4, N = VT_EMPTY;
    m_table.Add(kIdSide, "Side", {}, S, [this](const Args&) { return CVariant(m_side); });
    m_table.Add(kIdPrint, "Print", {}, I, [this](const Args&) { return CVariant(m_print); });
    m_table.Add(kIdBackColor, "BackColor", {}, I, [this](const Args&) {
        // While unset, BackColor reads the container value 0x80000005, which as int32_t is
        // -2147483643. OleColorOf accepts that negative number, so writing back what was read
        // works.
        return CVariant(static_cast<int32_t>(m_backColor.value_or(kContainerBackColor)));
    });
    m_table.Add(4, "GetVer", {I}, S, [](const Args& a) { return CVariant(GetVer(a[0].i4())); });
    m_table.Add(5, "GetVer2", {I}, S, [](const Args& a) { return CVariant(GetVer2(a[0].i4())); });
    m_table.Add(-552, "AboutBox", {}, N, [this](const Args&) {
        m_site.Prompt().Show("VekLine Control, Version 3.2", MsgButtons::Ok, MsgIcon::Information);
        return CVariant();
    });
}

std::optional<int> CVekLineCtrl::GetIdOfName(std::string_view name) const {
    return m_table.IdOfName(name);
}

DispStatus CVekLineCtrl::Invoke(int dispId, const std::vector<CVariant>& args, CVariant& result) {
    return m_table.Invoke(dispId, args, result);
}

DispStatus CVekLineCtrl::PutProperty(std::string_view name, const CVariant& value) {
    const std::optional<int> id = m_table.IdOfName(name);
    CVariant converted;
    // A name missing from the table maps to 0, which no case matches, so it is reported as
    // unknown, as are the method names.
    switch (id.value_or(0)) {
    case kIdSide:
        // A failed conversion returns before the assignment, so the old value stays.
        if (!ChangeVariantType(value, VT_BSTR, converted))
            return DispStatus::TypeMismatch;
        m_side = converted.str();
        return DispStatus::Ok;
    case kIdPrint:
        if (!ChangeVariantType(value, VT_I4, converted))
            return DispStatus::TypeMismatch;
        m_print = converted.i4();
        return DispStatus::Ok;
    case kIdBackColor:
        // BackColor takes numbers or "&H..." text through OleColorOf; anything else is a type
        // mismatch.
        if (auto color = OleColorOf(value)) {
            m_backColor = *color;
            return DispStatus::Ok;
        }
        return DispStatus::TypeMismatch;
    }
    return DispStatus::UnknownMember;
}

// The box as the page shows and prints it; one unit is one CSS pixel. The
// lines lie inside the box along its edges, so that the box's neighbours
// never cover half of them.
std::string CVekLineCtrl::BoxPicture() const {
    // Print above 0 selects the print look: a white background and lines m_print units wide, so
    // Print 3 draws 3-pixel lines. Otherwise lines are 1 wide over the set background colour.
    const bool printLook = m_print > 0;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" "
                      "shape-rendering=\"crispEdges\">";
    if (printLook) {
        svg += Rect("100%", "100%", "#ffffff");
    } else if (m_backColor) {
        // A colour that TranslateOleColor cannot name draws no background, leaving the page's own.
        if (auto fill = TranslateOleColor(*m_backColor))
            svg += Rect("100%", "100%", *fill);
    }
    const std::string width = printLook ? std::to_string(m_print) : "1";
    // Only 'L' and 'T' in Side draw lines; other letters are ignored.
    if (m_side.find('L') != std::string::npos)
        svg += Rect(width, "100%", "#000000");
    if (m_side.find('T') != std::string::npos)
        svg += Rect("100%", width, "#000000");
    return svg + "</svg>";
}

std::string CVekLineCtrl::GetVer(int32_t prog) {
    return VersionPart(prog, false);
}

std::string CVekLineCtrl::GetVer2(int32_t prog) {
    return VersionPart(prog, true);
}
