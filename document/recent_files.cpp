/*
 * Holds the recent-file list in memory. Load and Save move the whole list to and from the user's
 * settings as File1 to File4, while Add and Remove change only the memory copy until Save.
 */
#include "document/recent_files.h"

#include "system/registry.h"

#include <algorithm>
#include <filesystem>

namespace {

// A path that cannot be made absolute is kept as given. Otherwise "./a/../b.vek" run from /home/u
// becomes /home/u/b.vek, so two spellings of one file compare equal.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    const auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}

} // namespace

void CRecentFiles::Load() {
    m_files.clear();
    for (size_t i = 1; i <= kSize; ++i) {
        const auto value =
            CRegistry::GetString(RegRoot::CurrentUser, kRecentFilesKey, "File" + std::to_string(i));
        if (value && !value->empty() &&
            std::find(m_files.begin(), m_files.end(), *value) == m_files.end())
            m_files.push_back(*value);
    }
}

void CRecentFiles::Save() const {
    for (size_t i = 1; i <= kSize; ++i) {
        const std::string name = "File" + std::to_string(i);
        if (i <= m_files.size())
            CRegistry::SetString(RegRoot::CurrentUser, kRecentFilesKey, name, m_files[i - 1]);
        else
            CRegistry::DeleteValue(RegRoot::CurrentUser, kRecentFilesKey, name);
    }
}

void CRecentFiles::Add(const std::string& path) {
    const std::string abs = Absolute(path);
    m_files.erase(std::remove(m_files.begin(), m_files.end(), abs), m_files.end());
    // With [A, B, C, D], Add(C) gives [C, A, B, D]. Add(E) then makes five entries, and the resize
    // drops D.
    m_files.insert(m_files.begin(), abs);
    if (m_files.size() > kSize)
        m_files.resize(kSize);
}

void CRecentFiles::Remove(const std::string& path) {
    const std::string abs = Absolute(path);
    m_files.erase(std::remove(m_files.begin(), m_files.end(), abs), m_files.end());
}
