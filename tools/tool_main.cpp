#include "tools/tool_command.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

std::vector<CToolCommand>& Commands() {
    static std::vector<CToolCommand> commands;
    return commands;
}

void Usage(FILE* out) {
    std::fprintf(out, "usage: vektool COMMAND [ARGS]\n");
    for (const auto& c : ToolCommands()) {
        std::string usage = c.usage;
        size_t pos = 0;
        while (pos <= usage.size()) {
            size_t nl = usage.find('\n', pos);
            std::string line = usage.substr(pos, nl == std::string::npos ? nl : nl - pos);
            std::fprintf(out, "  %s%s\n", pos == 0 ? "vektool " : "        ", line.c_str());
            if (nl == std::string::npos)
                break;
            pos = nl + 1;
        }
    }
}

} // namespace

CToolCommandRegistrar::CToolCommandRegistrar(const CToolCommand& command) {
    Commands().push_back(command);
}

const std::vector<CToolCommand>& ToolCommands() {
    return Commands();
}

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(stdout);
        return 0;
    }
    std::string name = argv[1];
    for (const auto& c : ToolCommands()) {
        if (name != c.name)
            continue;
        // Books beyond what the program can compute (sums outside the range
        // of currency) are reported like any other failure, never an abort.
        try {
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const std::overflow_error& e) {
            std::fprintf(stderr, "vektool %s: amount beyond the range of currency (%s)\n",
                         name.c_str(), e.what());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vektool %s: %s\n", name.c_str(), e.what());
        }
        return 1;
    }
    std::fprintf(stderr, "vektool: unknown command \"%s\"\n", name.c_str());
    Usage(stderr);
    return 2;
}
