// vektool generate: writes a generated set of books.
#include "tools/books_generator.h"
#include "tools/tool_command.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool PositiveNumber(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

int Generate(const std::vector<std::string>& args) {
    CGeneratorSettings settings;
    std::string out;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        if (args[i] == "--operations" && i + 1 < args.size())
            ok = PositiveNumber(args[++i], settings.operations);
        else if (args[i] == "--accounts" && i + 1 < args.size())
            ok = PositiveNumber(args[++i], settings.accounts) && settings.accounts > 0;
        else if (args[i] == "--journals" && i + 1 < args.size())
            ok = PositiveNumber(args[++i], settings.journals) && settings.journals > 0;
        else if (out.empty() && !args[i].starts_with("--"))
            out = args[i];
        else
            ok = false;
    }
    if (!ok || out.empty()) {
        std::fprintf(stderr, "usage: vektool generate --operations N [--accounts M] "
                             "[--journals J] OUT.vek\n");
        return 2;
    }
    CVariantTree books;
    GenerateBooks(settings, books);
    if (!WriteBooksFile(out, books)) {
        std::fprintf(stderr, "vektool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

VEKTOOL_COMMAND("generate",
                "generate --operations N [--accounts M] [--journals J] OUT.vek\n"
                "            write a generated set of books (the same for the same numbers):\n"
                "            M chart lines (500), J journals (5), N operations over a year",
                Generate);

} // namespace
