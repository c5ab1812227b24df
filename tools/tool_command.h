// Subcommands of vektool. Each source file of the tool registers its own
// commands with a static VEKTOOL_COMMAND object, so adding a subcommand
// touches only its file and the tool's CMakeLists.txt.
#pragma once

#include <string>
#include <vector>

struct CToolCommand {
    const char* name;
    const char* usage; // one or more lines shown by "vektool" without arguments
    int (*run)(const std::vector<std::string>& args); // args after the command name
};

class CToolCommandRegistrar {
public:
    explicit CToolCommandRegistrar(const CToolCommand& command);
};

const std::vector<CToolCommand>& ToolCommands();

#define VEKTOOL_CONCAT2(a, b) a##b
#define VEKTOOL_CONCAT(a, b) VEKTOOL_CONCAT2(a, b)
#define VEKTOOL_COMMAND(name, usage, fn)                                                           \
    static const CToolCommandRegistrar VEKTOOL_CONCAT(vektoolCommand,                              \
                                                      __LINE__)(CToolCommand{name, usage, fn})
