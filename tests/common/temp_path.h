// A file name in the temporary folder that no other test process uses:
// ctest runs the cases of one test program as parallel processes.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

inline std::string TestTempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vek" + std::to_string(::getpid()) + "-" + name))
        .string();
}
