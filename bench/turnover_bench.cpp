// Speed of the turnover engine on generated books of 10,000, 100,000 and
// 1,000,000 operations: opening the file and the first main sheet as a user
// meets them (once, in a process that has done nothing else), then an
// analytic sheet, an account card, the page control's computation (the main
// sheet with every analytic sheet) and saving, each the best of a few runs on
// the open books; and the peak memory of opening and computing, and of the
// whole process with saving (which needs the file's bytes in memory once
// more).
//
//   turnover_bench [--sizes 10000,100000,1000000] [--repeat N] [--dir DIR]
//
// Each size is generated in one child process and measured in a freshly
// started one (the program runs itself again), so that no size sees a heap
// warmed by another or by the generator.
#include "store/schema.h"
#include "tools/books_generator.h"
#include "turnover/turnover.h"

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "bench/bench_timing.h"
#include <vector>

namespace {

Timing Seconds(const std::function<void()>& fn, int repeat) {
    return Best([] {}, fn, repeat);
}

template <class Fn> int InChild(Fn fn) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        const int rc = fn();
        std::fflush(stdout);
        std::_Exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The busiest line of the main sheet that takes postings itself (not an
// account line summing subaccounts), and the first line with analytic
// subaccounts.
void PickLines(const CVariantTree& books, const CVariantTree& results, int& cardAccount,
               int& analyticLine, int& analyticAccount) {
    using namespace schema;
    double busiest = -1;
    cardAccount = analyticLine = analyticAccount = -1;
    for (int p = 0; p < results.GetCount(kTurn); ++p) {
        const int account = VarToInt(results.GetField(kTurn, p, kCount12));
        const bool hasAnalytics = books.GetCount(AnalyticList(account)) > 0;
        if (hasAnalytics && analyticLine < 0) {
            analyticLine = results.GetItemId(kTurn, p);
            analyticAccount = account;
        }
        const int number = VarToInt(books.GetFieldById(kPlan, account, kCount1));
        const int sub = VarToInt(books.GetFieldById(kPlan, account, kCount2));
        bool rollsUp = false;
        if (sub == 0)
            for (int q = 0; q < books.GetCount(kPlan) && !rollsUp; ++q)
                rollsUp = VarToInt(books.GetField(kPlan, q, kCount1)) == number &&
                          VarToInt(books.GetField(kPlan, q, kCount2)) > 0;
        const double turnover = CurrencyToDouble(VarToCurrency(results.GetField(kTurn, p, kOD))) +
                                CurrencyToDouble(VarToCurrency(results.GetField(kTurn, p, kOC)));
        if (!rollsUp && turnover > busiest) {
            busiest = turnover;
            cardAccount = account;
        }
    }
}

int Measure(int operations, const std::string& path, int repeat) {
    // Opening and the first sheet only once: a second opening would reuse
    // the pages the first one freed and read faster than a user ever sees.
    CVariantTree books;
    const Timing open = Seconds(
        [&] {
            if (!ReadBooksFile(path, books))
                std::abort();
        },
        1);
    CVariantTree results;
    CTurnoverEngine engine(books, results);
    const Timing sheet = Seconds([&] { engine.ComputeTurnover(); }, 1);
    int cardAccount = 0, analyticLine = 0, analyticAccount = 0;
    PickLines(books, results, cardAccount, analyticLine, analyticAccount);
    const std::string key = std::to_string(analyticLine);
    const Timing analytic =
        Seconds([&] { engine.ComputeAnalyticTurnover(key, analyticAccount); }, repeat);
    const Timing card = Seconds([&] { engine.ComputeCard(cardAccount, true); }, repeat);
    // The page control's main computation: the sheet and every analytic sheet.
    CVariantTree pageResults;
    CTurnoverOptions pageOptions;
    pageOptions.periodFromResults = true;
    pageOptions.analyticSheetsOfAllLines = true;
    pageResults.SetProperty(books.GetProperty(schema::kDate1), schema::kDate1);
    pageResults.SetProperty(books.GetProperty(schema::kDate2), schema::kDate2);
    CTurnoverEngine pageEngine(books, pageResults, pageOptions);
    const Timing page = Seconds(
        [&] {
            pageEngine.SetRecalc();
            pageEngine.ComputeTurnover();
        },
        repeat);
    const int cardLines = results.GetCount(schema::kCard);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double peakComputing = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const std::string copy = path + ".saved";
    const Timing save = Seconds(
        [&] {
            if (!WriteBooksFile(copy, books))
                std::abort();
        },
        repeat);
    std::filesystem::remove(copy);

    // The peak of the whole process is read by the parent when it ends.
    std::printf("%9d wall  %7.3f  %7.3f  %8.3f  %8.3f  %7.3f  %7.3f  %7.3f  %7.1f  ", operations,
                open.wall, sheet.wall, open.wall + sheet.wall, analytic.wall, card.wall, page.wall,
                save.wall, peakComputing);
    std::printf("%7.1f  %5d  %7d\n", static_cast<double>(std::filesystem::file_size(path)) / 1e6,
                results.GetCount(schema::kTurn), cardLines);
    std::printf("%9s  cpu  %7.3f  %7.3f  %8.3f  %8.3f  %7.3f  %7.3f  %7.3f\n", "", open.cpu,
                sheet.cpu, open.cpu + sheet.cpu, analytic.cpu, card.cpu, page.cpu, save.cpu);
    return 0;
}

// Runs this program again to measure one size; returns the peak memory of
// that process in MB, or a negative number when it failed.
double MeasureInFreshProcess(const char* self, int operations, const std::string& path,
                             int repeat) {
    std::fflush(stdout);
    const std::string n = std::to_string(operations), r = std::to_string(repeat);
    pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, "--measure", n.c_str(), path.c_str(), r.c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--measure")
        return Measure(std::atoi(argv[2]), argv[3], std::max(1, std::atoi(argv[4])));
    std::vector<int> sizes = {10000, 100000, 1000000};
    int repeat = 3;
    std::string dir = std::filesystem::temp_directory_path().string();
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--sizes") {
            sizes.clear();
            std::stringstream list(argv[i + 1]);
            for (std::string item; std::getline(list, item, ',');)
                sizes.push_back(std::atoi(item.c_str()));
        } else if (arg == "--repeat") {
            repeat = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--dir") {
            dir = argv[i + 1];
        }
    }
    std::printf("seconds in a fresh process: open and sheet once, the rest best of %d; peak "
                "memory after computing and of the whole process with saving\n",
                repeat);
    std::printf("operations        open    sheet  open+sht  analytic     card  page ctl     save  "
                "peak MB  file MB  lines  card ln\n");
    for (int n : sizes) {
        const std::string path = dir + "/turnover_bench_" + std::to_string(n) + ".vek";
        if (InChild([&] {
                CVariantTree books;
                CGeneratorSettings settings;
                settings.operations = n;
                GenerateBooks(settings, books);
                return WriteBooksFile(path, books) ? 0 : 1;
            }) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        const double peak = MeasureInFreshProcess("/proc/self/exe", n, path, repeat);
        std::filesystem::remove(path);
        if (peak < 0) {
            std::fprintf(stderr, "measuring %d operations failed\n", n);
            return 1;
        }
        std::printf("%9s  whole process peak %.1f MB\n", "", peak);
    }
    return 0;
}
