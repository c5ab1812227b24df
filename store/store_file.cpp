#include "store/store_file.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

namespace {

bool LoadExactly(CByteReader& in, CVariantTree& tree) {
    return tree.Load(in) && in.remaining() == 0;
}

} // namespace

bool LoadAnyStoreFile(std::string_view bytes, CVariantTree& tree, StoreFileInfo& info) {
    {
        CByteReader in(bytes);
        std::string leading = in.ansiString();
        if (in.ok() && LoadExactly(in, tree)) {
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
        int32_t returned = in.i32();
        int32_t changed = in.i32();
        if (in.ok() && LoadExactly(in, tree)) {
            info.kind = StoreFileKind::Exchange;
            info.returned = returned;
            info.changed = changed;
            return true;
        }
    }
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
    return "";
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string target = path;
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    std::string temp = target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
