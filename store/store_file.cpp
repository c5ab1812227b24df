/*
 * Reads a file whole and works out which of the four store forms its bytes carry. ReadWholeFile
 * supplies the bytes. LoadAnyStoreFile then tries each layout in turn, each time with a fresh
 * reader over the same bytes and the same tree, and takes the first that loads and uses up every
 * byte. StoreFileKindName gives the short name of the kind it found.
 */
#include "store/store_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // One read of the size the file says it has; the loop only matters for
    // files that report no size (pipes, /proc) or change while being read.
    std::string data;
    // A size of zero starts with an empty string, so every byte then arrives through `more` and is
    // appended.
    data.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
    size_t have = 0;
    char more[65536];
    for (;;) {
        // Into the string while it has room, then a small buffer to see the end.
        const bool room = have < data.size();
        char* to = room ? data.data() + have : more;
        const ssize_t n = ::read(fd, to, room ? data.size() - have : sizeof more);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        // Once the string is full, appended bytes grow it and `have` follows its size, so `room`
        // stays false from then on.
        if (room)
            have += static_cast<size_t>(n);
        else {
            data.append(more, static_cast<size_t>(n));
            have = data.size();
        }
    }
    ::close(fd);
    // Drops the unfilled tail when the file shrank while being read: fstat says 1000 bytes, the
    // reads return 600 and then 0, and 600 bytes are kept.
    data.resize(have);
    // `bytes` changes only on success; every failure returns before this point.
    bytes.swap(data);
    return true;
}

namespace {

bool LoadExactly(CByteReader& in, CVariantTree& tree) {
    // A layout counts only if no byte is left over, which tells apart forms that differ only in
    // their leading fields.
    return tree.Load(in) && in.remaining() == 0;
}

} // namespace

bool LoadAnyStoreFile(std::string_view bytes, CVariantTree& tree, StoreFileInfo& info) {
    {
        CByteReader in(bytes);
        std::string leading = in.ansiString();
        // The form with a leading string is tried first, the bare tree second and the two exchange
        // flags last; the first that fits wins.
        if (in.ok() && LoadExactly(in, tree)) {
            // Only the exact string "Zorna 3.0" means books; any other leading string is taken as
            // a template.
            info.kind = leading == "Zorna 3.0" ? StoreFileKind::Books : StoreFileKind::Template;
            info.leading = leading;
            return true;
        }
    }
    {
        CByteReader in(bytes);
        if (LoadExactly(in, tree)) {
            info.kind = StoreFileKind::Catalogue;
            return true;
        }
    }
    {
        CByteReader in(bytes);
        // The exchange form puts two 32-bit flags in front of the tree.
        int32_t returned = in.i32();
        int32_t changed = in.i32();
        if (in.ok() && LoadExactly(in, tree)) {
            info.kind = StoreFileKind::Exchange;
            info.returned = returned;
            info.changed = changed;
            return true;
        }
    }
    // Empties the tree so that nothing from the last failed attempt stays in it.
    tree.RemoveAll();
    return false;
}

std::string_view StoreFileKindName(StoreFileKind kind) {
    switch (kind) {
    case StoreFileKind::Books:
        return "books";
    case StoreFileKind::Template:
        return "template";
    case StoreFileKind::Catalogue:
        return "catalogue";
    case StoreFileKind::Exchange:
        return "exchange";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}
