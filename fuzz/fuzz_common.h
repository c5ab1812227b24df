// What the fuzz targets share: a file in memory with a path that readers of
// files can open, a folder of their own for the files a reader writes, and
// small books to read blocks and expressions against.
#pragma once

#include "store/bytes.h"
#include "store/prompt.h"
#include "tests/store/books_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

// Bytes behind a path ("/proc/self/fd/N") for readers that take a file name.
class CMemFile {
public:
    CMemFile() : m_fd(::memfd_create("fuzz", 0)) {
        if (m_fd < 0)
            std::abort();
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~CMemFile() { ::close(m_fd); }
    const std::string& Fill(std::string_view bytes) {
        if (::ftruncate(m_fd, 0) != 0 ||
            ::pwrite(m_fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        return m_path;
    }
    const std::string& Path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};

// A fresh folder, also the home of the settings, for one fuzzing process.
inline const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/vekfuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
        return pattern;
    }();
    return folder;
}

// Books with a chart (accounts with and without analytic subaccounts), a
// journal with an operation type and postings, operations and balances.
inline CVariantTree SmallBooks() {
    CBooksBuilder b;
    const int a50 = b.Account(50, 0, "Касса");
    const int a51 = b.Account(51, 0, "Расчётный счёт");
    const int a60 = b.Account(60, 0, "Поставщики");
    const int a601 = b.Account(60, 1, "Поставщики в рублях");
    const int ivanov = b.Analytic(a60, "Иванов", "ООО «Иванов»");
    b.Analytic(a601, "Петров", "АО «Петров»");
    const int j = b.Journal("Журнал");
    const int t = b.OperType(j, "Оплата");
    b.Posting(j, t, a60, a51, "1");
    b.Posting(j, t, a50, a51, "18%");
    b.Operation(j, t, Currency::FromUnits(1200), {{a60, ivanov}});
    b.Balance(a51, Currency::FromUnits(5000), {});
    b.Balance(a60, {}, Currency::FromUnits(700), ivanov);
    (void)a601;
    return std::move(b.books);
}

inline std::string StoreBytes(const CVariantTree& t) {
    CByteWriter out;
    t.Store(out);
    return std::move(out.buffer());
}

} // namespace fuzz
