// CVekLineCtrl: the control that forms printed from pages place where they
// need a ruling line (a signature line, a table border). It draws a line along
// the left and/or top edge of its box: thin over a background colour for the
// screen, or solid black of a chosen width on white for printing. It also
// tells page scripts the program's version text.
#pragma once

#include "system/dispatch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Identifiers that pages and the registry depend on.
inline constexpr std::string_view kVekLineClsid = "{441C8F33-B295-491C-B0DF-CC51F234ED04}";
inline constexpr std::string_view kVekLineProgId = "VEKLINE.VekLineCtrl.1";
inline constexpr std::string_view kVekLineTypeLib = "{FE608DED-EC1A-401E-BB09-A82005D28A1D}";
inline constexpr std::string_view kVekLineTypeLibName = "VEKLINELib";
inline constexpr std::string_view kVekLineDispatchIid = "{6E4199A1-D998-478B-B64A-C9A421392E18}";
inline constexpr std::string_view kVekLineEventsIid = "{6EB88DDB-B819-41DF-A8DB-9DA3CCFA9667}";

// The version text that GetVer and GetVer2 split at its first comma.
inline constexpr std::string_view kVekLineVersionText = "2005 года, релиз 4 от 04.04.2005 г.";

class CVekLineCtrl : public IDispatchControl {
public:
    explicit CVekLineCtrl(IControlSite& site);

    // IDispatchControl. The properties Side, Print and BackColor are read as
    // members without arguments and set by PutProperty (the OBJECT's PARAMs
    // and script assignments).
    std::optional<int> GetIdOfName(std::string_view name) const override;
    DispStatus Invoke(int dispId, const std::vector<CVariant>& args, CVariant& result) override;
    void Advise(IControlEvents*) override {} // the control has no events
    DispStatus PutProperty(std::string_view name, const CVariant& value) override;
    std::string BoxPicture() const override;

    // Which edges get a line: "L" in it for the left, "T" for the top.
    const std::string& Side() const { return m_side; }
    // 0 or less: the screen look; more: the print look with lines that wide.
    int32_t Print() const { return m_print; }
    // The background on screen as an OLE colour; nothing while it is the
    // container's (the page shows through).
    std::optional<uint32_t> BackColor() const { return m_backColor; }

    // For 1 or 2 the version text before (GetVer) or after (GetVer2) its first
    // comma; otherwise "".
    static std::string GetVer(int32_t prog);
    static std::string GetVer2(int32_t prog);

private:
    IControlSite& m_site;
    CDispatchTable m_table;
    std::string m_side = "LT";
    int32_t m_print = 0;
    std::optional<uint32_t> m_backColor;
};
