/*
 * Keeps both roots of the registry as "[key]" lines followed by quoted name=value lines in one
 * text file. Every query parses the whole file through ReadKeys into Key records and searches
 * them; every change goes through Change, which takes an flock on a separate lock file, rereads
 * the file, lets a lambda edit the records and writes the file anew only when the lambda reports a
 * change. Key paths are first put in NormalKey form with the root's name in front, and names are
 * matched through Folded, so their case is kept as first written but ignored when searching.
 */
#include "system/registry.h"

#include "store/codepage.h"
#include "store/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER";
constexpr std::string_view kMachineRoot = "HKEY_LOCAL_MACHINE";

struct Value {
    std::string name;
    std::string data;
};

struct Key {
    std::string path; // with its root, as first written
    std::vector<Value> values;
};

using Keys = std::vector<Key>;

// Case folding for names: ASCII and Cyrillic letters; everything else is
// compared as it is.
std::string Folded(std::string_view utf8) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = NextCodePoint(utf8, pos);
        // Capital A to Z and А to Я lie 0x20 below their small letters, and Ё sits apart and is
        // mapped by hand, so "KEY" and "key" or "ЁЛКА" and "ёлка" fold alike, while a letter such
        // as "É" keeps its case.
        if ((c >= U'A' && c <= U'Z') || (c >= U'\u0410' && c <= U'\u042F'))
            c += 0x20;
        else if (c == U'\u0401') // Ё
            c = U'\u0451';
        AppendUtf8(out, c);
    }
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

// "a\\b\" becomes "a\b": parts are separated by one "\" without empty parts.
std::string NormalKey(RegRoot root, std::string_view key) {
    std::string out(root == RegRoot::CurrentUser ? kUserRoot : kMachineRoot);
    size_t i = 0;
    while (i < key.size()) {
        while (i < key.size() && key[i] == '\\')
            ++i;
        size_t end = key.find('\\', i);
        if (end == std::string_view::npos)
            end = key.size();
        if (end > i) {
            out += '\\';
            out.append(key.substr(i, end - i));
        }
        i = end;
    }
    return out;
}

bool IsUnder(std::string_view path, std::string_view parent) {
    // The "\" right after the prefix keeps "R\Ab" from counting as under "R\A", and the size test
    // keeps a path from being under itself.
    return path.size() > parent.size() && path[parent.size()] == '\\' &&
           SameName(path.substr(0, parent.size()), parent);
}

// Escaping keeps every name and value on one line of the file, so a line break or quote inside the
// text cannot end a line or a quoted text early; ReadQuoted undoes it.
std::string Escaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reads a quoted text starting at `pos` (at the opening quote); false when
// the line is damaged.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (++pos >= line.size())
                return false;
            switch (line[pos]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '0':
                out += '\0';
                break;
            // Any other escaped character stands for itself, which decodes the escaped backslash
            // and quote that Escaped writes.
            default:
                out += line[pos];
            }
        } else {
            out += c;
        }
    }
    // Running off the line without a closing quote means the line is damaged.
    return false;
}

std::string KeyLine(std::string_view path) {
    return "[" + Escaped(path) + "]";
}

// The file is a list of "[key]" lines, each followed by its "name"="value"
// lines. Damaged lines are skipped, so one bad line never loses the rest.
Keys Parse(const std::string& text) {
    Keys keys;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A line ending in "\r\n" reads the same as one ending in "\n".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            std::string path = line.substr(1, line.size() - 2);
            std::string unescaped;
            size_t pos = 0;
            // The key path is unescaped by wrapping it in quotes and reusing ReadQuoted; since pos
            // must land at the end, a bare quote inside the brackets rejects the line.
            std::string quoted = "\"" + path + "\"";
            if (ReadQuoted(quoted, pos, unescaped) && pos == quoted.size())
                keys.push_back({unescaped, {}});
            continue;
        }
        // Value lines before the first key, blank lines and other text are passed over.
        if (keys.empty() || line.empty() || line[0] != '"')
            continue;
        size_t pos = 0;
        Value v;
        if (!ReadQuoted(line, pos, v.name) || pos >= line.size() || line[pos] != '=')
            continue;
        ++pos;
        // Nothing may follow the value's closing quote.
        if (!ReadQuoted(line, pos, v.data) || pos != line.size())
            continue;
        keys.back().values.push_back(std::move(v));
    }
    return keys;
}

std::string Print(const Keys& keys) {
    std::string out;
    for (const Key& k : keys) {
        out += KeyLine(k.path) + "\n";
        for (const Value& v : k.values)
            out += "\"" + Escaped(v.name) + "\"=\"" + Escaped(v.data) + "\"\n";
        // Parse skips this blank line; it only separates keys for a reader of the file.
        out += "\n";
    }
    return out;
}

Keys ReadKeys() {
    std::ifstream in(CRegistry::FilePath(), std::ios::binary);
    // A missing or unreadable file reads as an empty registry.
    if (!in)
        return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}

bool MakeFolders(const std::string& folder) {
    // Creates each leading part of the path in turn, "/a/b/c" as "/a", "/a/b", "/a/b/c"; starting
    // at 1 skips the empty part before a leading "/", and a folder that already exists is no
    // failure.
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            std::string part = folder.substr(0, i);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

// Runs a change of the registry under the lock of its folder: read, change,
// write a new file and put it in place of the old one.
template <class F> bool Change(F change) {
    std::string folder = CRegistry::Folder();
    if (!MakeFolders(folder))
        return false;
    std::string lockPath = folder + "/registry.lock";
    // The lock sits on its own file rather than on the registry file, because each write puts a
    // new registry file in place while the lock file stays.
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return false;
    ::flock(lock, LOCK_EX);
    Keys keys = ReadKeys();
    bool changed = change(keys);
    bool ok = true;
    if (changed) {
        // An unchanged registry is not written, and Change then returns false, which DeleteValue
        // and DeleteKey report as nothing removed.
        ok = WriteFileAtomically(CRegistry::FilePath(), Print(keys));
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return ok && changed;
}

Key* FindKey(Keys& keys, std::string_view path) {
    for (Key& k : keys)
        if (SameName(k.path, path))
            return &k;
    return nullptr;
}

Key& EnsureKey(Keys& keys, const std::string& path) {
    if (Key* k = FindKey(keys, path))
        return *k;
    // The new key keeps its normalized path with the root; the returned reference holds until the
    // next push_back into keys.
    keys.push_back({path, {}});
    return keys.back();
}

} // namespace

std::string CRegistry::Folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // An empty XDG_CONFIG_HOME counts as unset, and without HOME the folder is relative to the
    // working directory.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/zorna-vek";
}

std::string CRegistry::FilePath() {
    return Folder() + "/registry";
}

std::optional<std::string> CRegistry::GetString(RegRoot root, std::string_view key,
                                                std::string_view name) {
    Keys keys = ReadKeys();
    Key* k = FindKey(keys, NormalKey(root, key));
    if (!k)
        return std::nullopt;
    // The first value whose name matches without regard to case is returned.
    for (const Value& v : k->values)
        if (SameName(v.name, name))
            return v.data;
    return std::nullopt;
}

bool CRegistry::SetString(RegRoot root, std::string_view key, std::string_view name,
                          std::string_view value) {
    std::string path = NormalKey(root, key);
    return Change([&](Keys& keys) {
        Key& k = EnsureKey(keys, path);
        for (Value& v : k.values) {
            if (SameName(v.name, name)) {
                // An existing value keeps its place and the first spelling of its name; only its
                // data changes.
                v.data = value;
                return true;
            }
        }
        k.values.push_back({std::string(name), std::string(value)});
        return true;
    });
}

bool CRegistry::CreateKey(RegRoot root, std::string_view key) {
    std::string path = NormalKey(root, key);
    // KeyExists also counts a key implied by a subkey, so when only "R\A\B" is stored, creating
    // "R\A" writes nothing and returns true.
    if (KeyExists(root, key))
        return true;
    return Change([&](Keys& keys) {
        EnsureKey(keys, path);
        return true;
    });
}

bool CRegistry::KeyExists(RegRoot root, std::string_view key) {
    Keys keys = ReadKeys();
    std::string path = NormalKey(root, key);
    for (const Key& k : keys)
        if (SameName(k.path, path) || IsUnder(k.path, path))
            return true;
    return false;
}

bool CRegistry::DeleteValue(RegRoot root, std::string_view key, std::string_view name) {
    std::string path = NormalKey(root, key);
    return Change([&](Keys& keys) {
        Key* k = FindKey(keys, path);
        if (!k)
            return false;
        for (auto it = k->values.begin(); it != k->values.end(); ++it) {
            if (SameName(it->name, name)) {
                k->values.erase(it);
                return true;
            }
        }
        return false;
    });
}

bool CRegistry::DeleteKey(RegRoot root, std::string_view key) {
    std::string path = NormalKey(root, key);
    // A normalized path without "\" is a root alone, as an empty key produces.
    if (path.find('\\') == std::string::npos)
        return false; // a root itself is never removed
    return Change([&](Keys& keys) {
        size_t before = keys.size();
        // Removes the key together with every key whose path lies below it.
        std::erase_if(
            keys, [&](const Key& k) { return SameName(k.path, path) || IsUnder(k.path, path); });
        return keys.size() != before;
    });
}

std::vector<std::string> CRegistry::ValueNames(RegRoot root, std::string_view key) {
    Keys keys = ReadKeys();
    std::vector<std::string> names;
    if (Key* k = FindKey(keys, NormalKey(root, key)))
        for (const Value& v : k->values)
            names.push_back(v.name);
    return names;
}

std::vector<std::string> CRegistry::SubKeys(RegRoot root, std::string_view key) {
    Keys keys = ReadKeys();
    std::string path = NormalKey(root, key);
    std::vector<std::string> names;
    for (const Key& k : keys) {
        if (!IsUnder(k.path, path))
            continue;
        // For "R\A" with stored keys "R\A\B\C" and "R\a\b", both yield "B" and "b", which match
        // without regard to case, so one name is listed, spelled as first met.
        std::string rest = k.path.substr(path.size() + 1);
        std::string first = rest.substr(0, rest.find('\\'));
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || SameName(n, first);
        if (!seen)
            names.push_back(first);
    }
    return names;
}
