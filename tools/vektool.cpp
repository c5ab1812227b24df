// vektool: command-line access to the files of the books.
//
// `vektool dump FILE` prints every entry of a store file as sorted
// "key = type:value" lines in UTF-8; the other subcommands live in their own
// files (see tool_command.h).
#include "store/codepage.h"
#include "store/format.h"
#include "store/store_file.h"
#include "tools/tool_command.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string DateText(double d) {
    DateParts p;
    if (!DecodeDate(d, p))
        return "invalid(" + std::to_string(d) + ")";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    std::string s = buf;
    if (p.hour || p.minute || p.second) {
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", p.hour, p.minute, p.second);
        s += buf;
    }
    return s;
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string ValueText(const CVariant& v) {
    char buf[64];
    switch (v.type()) {
    case VT_EMPTY:
        return "empty";
    case VT_NULL:
        return "null";
    case VT_I2:
        return "i2:" + std::to_string(v.i2());
    case VT_I4:
        return "i4:" + std::to_string(v.i4());
    case VT_R4:
        std::snprintf(buf, sizeof buf, "r4:%.9g", static_cast<double>(v.r4()));
        return buf;
    case VT_R8:
        std::snprintf(buf, sizeof buf, "r8:%.17g", v.r8());
        return buf;
    case VT_CY: {
        int64_t raw = v.cy().raw;
        uint64_t mag = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
        std::snprintf(buf, sizeof buf, "cy:%s%llu.%04llu", raw < 0 ? "-" : "",
                      static_cast<unsigned long long>(mag / 10000),
                      static_cast<unsigned long long>(mag % 10000));
        return buf;
    }
    case VT_DATE:
        return "date:" + DateText(v.date());
    case VT_BSTR:
        return "str:" + Quoted(v.str());
    case VT_ERROR:
        return "error:" + std::to_string(v.error());
    case VT_BOOL:
        return std::string("bool:") + (v.boolean() ? "true" : "false");
    case VT_UI1:
        return "ui1:" + std::to_string(v.ui1());
    }
    return "?";
}

int Dump(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "vektool: cannot read %s\n", path.c_str());
        return 2;
    }
    CVariantTree tree;
    StoreFileInfo info;
    if (!LoadAnyStoreFile(bytes, tree, info)) {
        std::fprintf(stderr, "vektool: %s is damaged or is not a file of the books\n",
                     path.c_str());
        return 1;
    }
    std::printf("# %s: %s", path.c_str(), std::string(StoreFileKindName(info.kind)).c_str());
    if (info.kind == StoreFileKind::Books || info.kind == StoreFileKind::Template)
        std::printf(", leading string %s", Quoted(info.leading).c_str());
    if (info.kind == StoreFileKind::Exchange)
        std::printf(", returned %d, changed %d", info.returned, info.changed);
    std::printf(", %zu entries\n", tree.GetSize());
    std::vector<std::pair<std::string, std::string>> lines;
    tree.ForEach([&](std::string_view key, const CVariant& v) {
        lines.emplace_back(std::string(key), ValueText(v));
    });
    std::sort(lines.begin(), lines.end());
    for (const auto& [key, value] : lines)
        std::printf("%s = %s\n", AnsiToUtf8(key).c_str(), value.c_str());
    return 0;
}

int DumpCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vektool dump FILE\n");
        return 2;
    }
    return Dump(args[0]);
}

VEKTOOL_COMMAND("dump",
                "dump FILE   print the entries of a store file (books, template,\n"
                "            catalogue or exchange file) as sorted key = type:value lines",
                DumpCommand);

} // namespace
