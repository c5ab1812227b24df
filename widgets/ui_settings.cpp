/*
 * Named string settings go through one backend for the whole process: the reader and writer once
 * they are set, otherwise an in-memory map.
 */
#include "widgets/ui_settings.h"

#include <map>

namespace {

struct Backend {
    std::map<std::string, std::string> memory;
    std::function<std::string(const std::string&)> read;
    std::function<void(const std::string&, const std::string&)> write;
};

Backend& TheBackend() {
    static Backend b;
    return b;
}

} // namespace

std::string ReadUiSetting(const std::string& name) {
    Backend& b = TheBackend();
    // Reading and writing are checked separately, so a backend that sets only one of them leaves
    // the other on the map.
    if (b.read)
        return b.read(name);
    auto it = b.memory.find(name);
    // A name never written reads as an empty string.
    return it == b.memory.end() ? std::string() : it->second;
}

void WriteUiSetting(const std::string& name, const std::string& value) {
    Backend& b = TheBackend();
    if (b.write)
        b.write(name, value);
    else
        b.memory[name] = value;
}

void SetUiSettingsBackend(std::function<std::string(const std::string&)> read,
                          std::function<void(const std::string&, const std::string&)> write) {
    TheBackend().read = std::move(read);
    TheBackend().write = std::move(write);
}
