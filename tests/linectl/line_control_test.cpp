/*
 * Tests CVekLineCtrl through its dispatch surface: named calls and property reads through
 * InvokeByName, assignments through PutProperty, the OLE colour parsing and translation it uses,
 * the SVG picture it draws for its box, and registration and creation through the control
 * registry. CSite gives each control a scripted prompt and empty Beep and Pause. Call wraps
 * InvokeByName and fails the test on any status other than Ok.
 */
#include "linectl/ole_color.h"
#include "linectl/vek_line_ctrl.h"

#include "system/control_registry.h"
#include "system/registry.h"

#include "../common/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct CSite : IControlSite {
    CScriptedPrompt prompt;
    IPrompt& Prompt() override { return prompt; }
    void Beep() override {}
    void Pause(int) override {}
};

// Returns the result even when the status is not Ok, so a failure shows both here and as a wrong
// value at the caller.
CVariant Call(IDispatchControl& c, const char* name, const std::vector<CVariant>& args = {}) {
    CVariant r;
    EXPECT_EQ(c.InvokeByName(name, args, r), DispStatus::Ok) << name;
    return r;
}

// GetVer and GetVer2 take a program number. 1 and 2, including 2 passed as text, give the same two
// parts, and other numbers give empty texts. The "getver2" call shows that names match whatever
// their case.
TEST(LineControl, TellsTheVersionTextInTwoParts) {
    CSite site;
    CVekLineCtrl line(site);
    struct Case {
        CVariant prog;
        const char* ver;
        const char* ver2;
    } cases[] = {
        {CVariant(1), "2005 года", " релиз 4 от 04.04.2005 г."},
        {CVariant(2), "2005 года", " релиз 4 от 04.04.2005 г."},
        {CVariant("2"), "2005 года", " релиз 4 от 04.04.2005 г."}, // as a script may pass it
        {CVariant(3), "", ""},
        {CVariant(0), "", ""},
        {CVariant(-1), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(line, "GetVer", {c.prog}), CVariant(c.ver)) << c.prog.str();
        EXPECT_EQ(Call(line, "getver2", {c.prog}), CVariant(c.ver2)) << c.prog.str();
    }
    CVariant r;
    // A missing argument and a non-numeric text are reported as statuses instead of a result.
    EXPECT_EQ(line.InvokeByName("GetVer", {}, r), DispStatus::BadParamCount);
    EXPECT_EQ(line.InvokeByName("GetVer", {CVariant("один")}, r), DispStatus::TypeMismatch);
    // The dispatch ids looked up by name are pinned to these values.
    EXPECT_EQ(line.GetIdOfName("GetVer"), 4);
    EXPECT_EQ(line.GetIdOfName("GetVer2"), 5);
    EXPECT_EQ(line.GetIdOfName("AboutBox"), -552);
    EXPECT_EQ(line.GetIdOfName("BackColor"), -501);

    // AboutBox reports through the site's prompt, which records exactly one message.
    Call(line, "AboutBox");
    ASSERT_EQ(site.prompt.messages.size(), 1u);
    EXPECT_EQ(site.prompt.messages[0].text, "VekLine Control, Version 3.2");
}

TEST(LineControl, PropertiesComeFromParamsAndAssignments) {
    CSite site;
    CVekLineCtrl line(site);
    // The defaults.
    EXPECT_EQ(Call(line, "Side"), CVariant("LT"));
    EXPECT_EQ(Call(line, "Print"), CVariant(0));
    // Read through dispatch, BackColor reports 0x80000005 by default, while the C++ accessor stays
    // empty until a colour is assigned.
    EXPECT_EQ(Call(line, "BackColor"), CVariant(static_cast<int32_t>(0x80000005)));
    EXPECT_FALSE(line.BackColor());

    // PARAM values are texts; scripts assign numbers.
    EXPECT_EQ(line.PutProperty("side", CVariant("T")), DispStatus::Ok);
    EXPECT_EQ(line.PutProperty("Print", CVariant("2")), DispStatus::Ok);
    EXPECT_EQ(line.PutProperty("BackColor", CVariant("&H0000FF00&")), DispStatus::Ok);
    EXPECT_EQ(Call(line, "Side"), CVariant("T"));
    EXPECT_EQ(Call(line, "Print"), CVariant(2));
    EXPECT_EQ(Call(line, "BackColor"), CVariant(0x00FF00));
    EXPECT_EQ(line.PutProperty("BackColor", CVariant(static_cast<int32_t>(0x8000000F))),
              DispStatus::Ok);
    EXPECT_EQ(line.BackColor(), 0x8000000Fu);
    EXPECT_EQ(line.PutProperty("Print", CVariant::Double(-3)), DispStatus::Ok);
    EXPECT_EQ(line.Print(), -3);

    // What does not fit leaves the property as it was.
    EXPECT_EQ(line.PutProperty("Print", CVariant("толстая")), DispStatus::TypeMismatch);
    EXPECT_EQ(line.PutProperty("BackColor", CVariant("красный")), DispStatus::TypeMismatch);
    // 5e9 does not fit in 32 bits, so it is refused like the words.
    EXPECT_EQ(line.PutProperty("BackColor", CVariant::Double(5e9)), DispStatus::TypeMismatch);
    EXPECT_EQ(line.Print(), -3);
    EXPECT_EQ(line.BackColor(), 0x8000000Fu);
    // PARAMs the control does not keep (the extent a page editor writes).
    EXPECT_EQ(line.PutProperty("_ExtentX", CVariant("2646")), DispStatus::UnknownMember);
}

// When the high byte is zero or 0x02, the low three bytes are reversed into #rrggbb, so 0x000000FF
// gives #ff0000. Values with 0x80 or 0x01 in the high byte are looked up. Some of them give no
// colour, as 0x7F000000 does.
TEST(LineControl, OleColorsTranslateAsTheContainerDoes) {
    struct Case {
        uint32_t ole;
        const char* rgb; // nullptr: no colour
    } cases[] = {
        {0x000000FF, "#ff0000"}, {0x00FF0000, "#0000ff"}, {0x00C0FFC0, "#c0ffc0"},
        {0x02123456, "#563412"}, {0x80000005, "#ffffff"}, {0x8000000F, "#f0f0f0"},
        {0x80000018, "#ffffe1"}, {0x80000019, nullptr},   {0x80000100, nullptr},
        {0x01000009, "#a6caf0"}, {0x01000014, nullptr},   {0x7F000000, nullptr},
    };
    for (const Case& c : cases) {
        auto rgb = TranslateOleColor(c.ole);
        if (c.rgb)
            EXPECT_EQ(rgb, std::string(c.rgb)) << std::hex << c.ole;
        else
            EXPECT_FALSE(rgb) << std::hex << c.ole;
    }
    // Text is read as a decimal number, where -2147483643 wraps to 0x80000005, or as &H hex with
    // an optional trailing & and surrounding spaces. An empty &H, nine hex digits, a value above
    // 32 bits, trailing units and the empty text give no value.
    struct Text {
        const char* text;
        std::optional<uint32_t> ole;
    } texts[] = {
        {"16777215", 0xFFFFFF}, {"-2147483643", 0x80000005},   {"&H80000005", 0x80000005},
        {" &hff& ", 0xFF},      {"4294967295", 0xFFFFFFFF},    {"4294967296", std::nullopt},
        {"&H", std::nullopt},   {"&H123456789", std::nullopt}, {"12px", std::nullopt},
        {"", std::nullopt},
    };
    for (const Text& t : texts)
        EXPECT_EQ(OleColorOf(CVariant(t.text)), t.ole) << t.text;
}

// The picture of the box, drawn by the host over the OBJECT's box.
TEST(LineControl, DrawsTheLinesOfItsSidesInTheScreenOrThePrintLook) {
    // Print 0 fills the background with BackColor only when one is set, and draws one-pixel lines.
    // A positive Print always fills white and draws lines Print pixels thick. Print -1 draws
    // one-pixel lines with no fill. An L side comes out before a T side whatever their order, and
    // lowercase letters draw nothing.
    CSite site;
    struct Case {
        const char* side;
        const char* print;
        const char* back; // nullptr: the container's
        std::vector<std::string> rects;
    } cases[] = {
        {"LT", "0", "&H00C0FFC0", {"100%|100%|#c0ffc0", "1|100%|#000000", "100%|1|#000000"}},
        {"T", "2", "&H00C0FFC0", {"100%|100%|#ffffff", "100%|2|#000000"}},
        {"L", "5", nullptr, {"100%|100%|#ffffff", "5|100%|#000000"}},
        {"", "0", "&H000000FF", {"100%|100%|#ff0000"}},
        {"", "0", nullptr, {}},
        {"LT", "-1", nullptr, {"1|100%|#000000", "100%|1|#000000"}},
        {"lt", "0", nullptr, {}}, // the letters are capitals
        {"TL", "3", "&H80000019", {"100%|100%|#ffffff", "3|100%|#000000", "100%|3|#000000"}},
    };
    for (const Case& c : cases) {
        // A fresh control per case keeps properties from leaking between cases.
        CVekLineCtrl line(site);
        line.PutProperty("Side", CVariant(c.side));
        line.PutProperty("Print", CVariant(c.print));
        if (c.back)
            line.PutProperty("BackColor", CVariant(c.back));
        const std::string svg = line.BoxPicture();
        // rfind starting at 0 only matches at the start, so this checks that the picture begins
        // with the full-size svg element.
        ASSERT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" "
                            "height=\"100%\"",
                            0),
                  0u)
            << svg;
        std::vector<std::string> rects;
        // Each rect's attributes are looked up from its own start, and every rect must sit at 0,0.
        for (size_t at = svg.find("<rect "); at != std::string::npos;
             at = svg.find("<rect ", at + 1)) {
            auto attr = [&](const char* name) {
                size_t from = svg.find(std::string(name) + "=\"", at) + std::strlen(name) + 2;
                return svg.substr(from, svg.find('"', from) - from);
            };
            EXPECT_EQ(attr("x"), "0");
            EXPECT_EQ(attr("y"), "0");
            rects.push_back(attr("width") + "|" + attr("height") + "|" + attr("fill"));
        }
        EXPECT_EQ(rects, c.rects) << c.side << " " << c.print;
    }
}

// Registers the library at VEKLINE_PATH under the current user's classes. Then it checks the
// server path, the ProgId mapping, MiscStatus equal to the page control's, the type library, each
// safe-control category, and the dispatch interface and type library names.
TEST(LineControl, RegistersLikeThePageControlAndIsCreatedByItsClass) {
    CTempFolder temp;
    CSite site;
    std::string error;
    ASSERT_EQ(RegisterControlLibrary(VEKLINE_PATH, false, error), kRegOk) << error;
    const std::string cls = "Software\\Classes\\CLSID\\" + std::string(kVekLineClsid);
    EXPECT_EQ(ControlLibraryPath(kVekLineClsid), VEKLINE_PATH);
    EXPECT_EQ(ClsidOfProgId(kVekLineProgId), std::string(kVekLineClsid));
    EXPECT_EQ(CRegistry::GetString(RegRoot::CurrentUser, cls + "\\MiscStatus\\1", ""),
              std::to_string(kPageControlMiscStatus));
    EXPECT_EQ(CRegistry::GetString(RegRoot::CurrentUser, cls + "\\TypeLib", ""),
              std::string(kVekLineTypeLib));
    for (const auto& [catid, description] : SafeControlCategories())
        EXPECT_TRUE(
            CRegistry::KeyExists(RegRoot::CurrentUser, cls + "\\Implemented Categories\\" + catid));
    EXPECT_EQ(CRegistry::GetString(
                  RegRoot::CurrentUser,
                  "Software\\Classes\\Interface\\" + std::string(kVekLineDispatchIid), ""),
              "_DVekLine");
    EXPECT_EQ(CRegistry::GetString(
                  RegRoot::CurrentUser,
                  "Software\\Classes\\TypeLib\\" + std::string(kVekLineTypeLib) + "\\1.0", ""),
              std::string(kVekLineTypeLibName));

    // The CLSID and the ProgId must each create a working control that answers GetVer and draws a
    // picture.
    for (std::string_view name : {kVekLineClsid, kVekLineProgId}) {
        auto line = CreateControl(name, site, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(Call(*line, "GetVer", {CVariant(1)}), CVariant("2005 года"));
        EXPECT_NE(line->BoxPicture().find("<svg"), std::string::npos);
    }

    // The true flag unregisters, which removes the library path and the type library key.
    ASSERT_EQ(RegisterControlLibrary(VEKLINE_PATH, true, error), kRegOk);
    EXPECT_FALSE(ControlLibraryPath(kVekLineClsid));
    EXPECT_FALSE(CRegistry::KeyExists(RegRoot::CurrentUser, "Software\\Classes\\TypeLib\\" +
                                                                std::string(kVekLineTypeLib)));
}

} // namespace
