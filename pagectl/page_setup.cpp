#include "pagectl/page_setup.h"

#include "store/codepage.h"
#include "store/safe_file.h"
#include "store/variant.h"
#include "system/registry.h"

#include <cstdio>

namespace {

struct Margin {
    const char* name; // value in the browser's key
    const char* portrait;
    int portraitDefault;
    const char* landscape;
    int landscapeDefault;
};

const Margin kMargins[] = {
    {"margin_left", "margin_left1", 20, "margin_left2", 20},
    {"margin_right", "margin_right1", 5, "margin_right2", 5},
    {"margin_top", "margin_top1", 15, "margin_top2", 15},
    {"margin_bottom", "margin_bottom1", 18, "margin_bottom2", 5},
};

int Millimetres(const char* name, int fallback) {
    auto text = CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, name);
    int32_t mm = 0;
    // A value that is not a number counts as missing.
    return text && ParseInt32(*text, mm) ? mm : fallback;
}

} // namespace

void SetMargins(int orientation) {
    bool landscape = orientation == 2;
    CRegistry::SetString(RegRoot::CurrentUser, kPageSetupKey, "header", "");
    CRegistry::SetString(RegRoot::CurrentUser, kPageSetupKey, "footer", "");
    for (const Margin& m : kMargins) {
        int mm = landscape ? Millimetres(m.landscape, m.landscapeDefault)
                           : Millimetres(m.portrait, m.portraitDefault);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%7.5f", mm * 0.03937007874015748);
        CRegistry::SetString(RegRoot::CurrentUser, kPageSetupKey, m.name, buf);
    }
    CRegistry::SetString(RegRoot::CurrentUser, kPageSetupKey, "orientation", landscape ? "2" : "1");
}

bool WriteTxtFile(std::string_view text, const std::string& fileName) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Lines end with CR LF whether the script wrote LF or CR LF.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return WriteFileAtomically(fileName, Utf8ToAnsi(out));
}
