// Runs the built vektool with arguments and collects its exit status and its
// standard output and error together.
#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

struct RunResult {
    int status;
    std::string out;
};

inline RunResult RunTool(const std::string& args) {
    std::string cmd = std::string(VEKTOOL_PATH) + " " + args + " 2>&1";
    RunResult r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}
