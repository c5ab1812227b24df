// Points an environment variable elsewhere for the life of the object.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class CEnvFor {
public:
    CEnvFor(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~CEnvFor() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    CEnvFor(const CEnvFor&) = delete;
    CEnvFor& operator=(const CEnvFor&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
