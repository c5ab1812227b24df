// A fresh folder for one test, removed with everything in it afterwards;
// optionally the registry is moved into it for the test's duration.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class CTempFolder {
public:
    explicit CTempFolder(bool ownRegistry = true) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vektest-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        if (ownRegistry) {
            const char* old = std::getenv("XDG_CONFIG_HOME");
            m_hadConfig = old != nullptr;
            if (old)
                m_oldConfig = old;
            ::setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
            m_ownRegistry = true;
        }
    }
    ~CTempFolder() {
        if (m_ownRegistry) {
            if (m_hadConfig)
                ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
            else
                ::unsetenv("XDG_CONFIG_HOME");
        }
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
    std::string m_oldConfig;
    bool m_hadConfig = false;
    bool m_ownRegistry = false;
};
