/*
 * Cuts a print font's face name at a character limit and builds paths inside the program folder.
 */
#include "document/app_state.h"

#include "store/codepage.h"

void CPrintFont::SetFaceName(std::string_view name) {
    size_t pos = 0;
    // Counts kMaxFaceName steps of NextCodePoint rather than bytes; the kept prefix ends wherever
    // the last step left pos.
    for (size_t n = 0; n < kMaxFaceName && pos < name.size(); ++n)
        NextCodePoint(name, pos);
    faceName = std::string(name.substr(0, pos));
}

std::string CAppState::ProgramFile(std::string_view name) const {
    std::string path = programDir;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}
