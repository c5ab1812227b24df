// The list of the 4 most recently used files, newest first, kept in the
// settings under "Software\Zorna\Vek\Recent File List" as "File1" .. "File4".
#pragma once

#include <string>
#include <vector>

class CRecentFiles {
public:
    static constexpr size_t kSize = 4;

    // Reads the list from the settings / writes it back.
    void Load();
    void Save() const;

    // Puts the file first (a file already listed moves up); the oldest falls
    // off the end. Paths are kept absolute.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::vector<std::string> m_files;
};

inline constexpr const char* kRecentFilesKey = "Software\\Zorna\\Vek\\Recent File List";
