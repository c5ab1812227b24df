// vektool deliver SOURCE OUT DATE: the pages that come with the program, from
// their readable sources to the files of the program folder.
//
// SOURCE holds "catalogue.txt", which lists the entries of the three lists in
// menu order, and one folder per entry named after it with the entry's page
// files named by their suffix ("1.htm" and "1.txt" of a document journal,
// "2.htm" of a data set, "3.htm" and "4.htm" of a report). Every ".htm" file
// at the top of SOURCE (the help files) is delivered under its own name.
// What several pages share (their scripts' common procedures, the style of
// their forms) is written once, in a file of SOURCE that a source names on a
// line of its own:
//     <!--#include file="shared/document.vbs"-->
// The line is replaced by that file's lines (which may name others in turn),
// so every delivered page is whole, and its seal covers what it took in.
// Sources are UTF-8 with any line ends; the delivered files are Windows-1251
// with CR LF, every page sealed with its integrity sum, the catalogue written
// as "htmlist", and each file last modified at 03:00 local time on DATE
// (YYYY-MM-DD), the mark by which the lists tell a page as delivered.
#include "html/page_catalogue.h"
#include "html/page_text.h"
#include "store/bytes.h"
#include "store/codepage.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "store/trim.h"
#include "tools/tool_command.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

struct CDeliverError {
    std::string text;
};

[[noreturn]] void Fail(const std::string& text) {
    throw CDeliverError{text};
}

std::string ReadSource(const fs::path& path) {
    std::string bytes;
    if (!ReadWholeFile(path.string(), bytes))
        Fail("cannot read " + path.string());
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    // A character the code page cannot hold would turn into "?" in the
    // delivered file: refuse it here, where the author can mend it.
    if (AnsiSafe(bytes) != bytes) {
        std::istringstream lines(bytes);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n)
            if (AnsiSafe(line) != line)
                Fail(path.string() + ":" + std::to_string(n) +
                     ": a character Windows-1251 cannot hold");
    }
    return bytes;
}

// The name of the file a line includes, or "" for any other line.
std::string IncludedName(std::string_view line) {
    constexpr std::string_view kOpen = "<!--#include file=\"", kClose = "\"-->";
    const std::string_view t = Trim(line, blank::kWhite);
    if (!t.starts_with(kOpen) || !t.ends_with(kClose) || t.size() <= kOpen.size() + kClose.size())
        return {};
    return std::string(t.substr(kOpen.size(), t.size() - kOpen.size() - kClose.size()));
}

// The lines of a source, each ending with CR LF, with the files it includes
// in their place; `chain` is the files being read, to refuse an include that
// comes back to one of them.
void AppendLines(const fs::path& from, const fs::path& root, std::vector<fs::path>& chain,
                 std::string& text) {
    const std::string source = ReadSource(from);
    std::istringstream lines(source);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string name = IncludedName(line);
        if (name.empty()) {
            text += line + "\r\n";
            continue;
        }
        const std::string where = from.string() + ":" + std::to_string(number) + ": ";
        const fs::path named = fs::u8path(name);
        bool outside = named.is_absolute();
        for (const fs::path& part : named)
            outside = outside || part == "..";
        if (outside)
            Fail(where + "an included file is named from the top of the sources, not " + name);
        const fs::path included = (root / named).lexically_normal();
        for (const fs::path& open : chain)
            if (open == included)
                Fail(where + name + " includes itself");
        if (!fs::is_regular_file(included))
            Fail(where + "no file " + name + " to include");
        chain.push_back(included);
        AppendLines(included, root, chain, text);
        chain.pop_back();
    }
}

// Writes the text as a delivered file; a page is sealed first and must then
// pass the check as the program reads it back. Included files are named from
// `root`.
void Deliver(const fs::path& from, const fs::path& to, const fs::path& root, bool seal,
             std::vector<fs::path>& written) {
    // The lines as the program reads them back, each ending with CR LF: the
    // integrity sum counts the line ends of the body too.
    std::string text;
    std::vector<fs::path> chain{from.lexically_normal()};
    AppendLines(from, root, chain, text);
    if (seal && !SealPage(text))
        Fail(from.string() + " has no </BODY>");
    if (!WriteTextFile(to.string(), text))
        Fail("cannot write " + to.string());
    if (seal) {
        std::string back;
        if (!ReadTextFile(to.string(), back) || !PassesIntegrityCheck(back))
            Fail(from.string() + ": the sealed page does not pass its check (is its body inside "
                                 "<BODY ...> and </BODY> in capitals?)");
    }
    written.push_back(to);
}

const std::string_view kSections[] = {"[Реквизиты]", "[Журналы документов]", "[Отчёты]"};
const PageListKind kSectionLists[] = {PageListKind::DataSets, PageListKind::DocJournals,
                                      PageListKind::Reports};

class CCatalogueBuilder {
public:
    CCatalogueBuilder(fs::path source, fs::path out)
        : m_source(std::move(source)), m_out(std::move(out)) {}

    void Line(std::string_view raw, int number) {
        const std::string line(Trim(raw, blank::kWhite));
        if (line.empty() || line[0] == '#')
            return;
        const std::string where = "catalogue.txt:" + std::to_string(number) + ": ";
        if (line[0] == '[') {
            for (int i = 0; i < 3; ++i)
                if (line == kSections[i]) {
                    m_list = kSectionLists[i];
                    m_inSection = true;
                    return;
                }
            Fail(where + "unknown section " + line);
        }
        if (!m_inSection)
            Fail(where + "an entry before the first section");
        const CPageListTraits& traits = PageListTraits(m_list);
        if (m_list == PageListKind::Reports && line == "-") {
            Append(traits, "", 0);
            return;
        }
        if (m_list == PageListKind::Reports && line.rfind("Папка", 0) == 0) {
            // "Папка | NAME | K"
            std::vector<std::string> parts;
            std::stringstream in(line);
            std::string part;
            while (std::getline(in, part, '|'))
                parts.emplace_back(Trim(part, blank::kWhite));
            int count = parts.size() == 3 ? std::atoi(parts[2].c_str()) : 0;
            if (parts.size() != 3 || parts[1].empty() || count <= 0)
                Fail(where + "a folder is \"Папка | NAME | COUNT\" with a count above 0");
            Unique(traits, parts[1], where);
            Append(traits, parts[1], count);
            return;
        }
        Unique(traits, line, where);
        const fs::path folder = m_source / fs::u8path(line);
        std::set<std::string> expected;
        for (const CPageFile& file : traits.files) {
            const std::string suffix(file.suffix.substr(1));
            expected.insert(suffix);
            Deliver(folder / suffix, m_out / fs::u8path(line + std::string(file.suffix)), m_source,
                    suffix.ends_with(".htm"), m_written);
        }
        // A misnamed file in the folder would silently not be delivered.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (!expected.contains(entry.path().filename().string()))
                Fail(where + "the folder holds " + entry.path().filename().string() +
                     ", which is none of its page files");
        Append(traits, line, 0);
    }

    void Finish() {
        CByteWriter bytes;
        m_catalogue.Store(bytes);
        const fs::path path = m_out / "htmlist";
        if (!WriteFileAtomically(path.string(), bytes.buffer()))
            Fail("cannot write " + path.string());
        m_written.push_back(path);
    }

    std::vector<fs::path>& Written() { return m_written; }

private:
    void Unique(const CPageListTraits& traits, const std::string& name, const std::string& where) {
        if (!m_names[static_cast<int>(m_list)].insert(name).second)
            Fail(where + "\"" + name + "\" is listed twice in " + std::string(traits.list));
    }
    void Append(const CPageListTraits& traits, const std::string& name, int menu) {
        const int pos = m_catalogue.AppendItem(traits.list);
        m_catalogue.SetField(CVariant(name), traits.list, pos, traits.nameField);
        if (m_list == PageListKind::Reports)
            m_catalogue.SetField(CVariant(static_cast<int32_t>(menu)), traits.list, pos,
                                 schema::kMenu);
    }

    fs::path m_source, m_out;
    PageListKind m_list = PageListKind::DataSets;
    bool m_inSection = false;
    std::set<std::string> m_names[3];
    CVariantTree m_catalogue;
    std::vector<fs::path> m_written;
};

// 03:00 local time on the day "YYYY-MM-DD".
time_t ThreeOClock(const std::string& date) {
    std::tm tm{};
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday) != 3)
        Fail("the date is YYYY-MM-DD, not " + date);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_hour = 3;
    tm.tm_isdst = -1;
    const time_t when = std::mktime(&tm);
    if (when == static_cast<time_t>(-1))
        Fail("no such day " + date);
    return when;
}

int DeliverCommand(const std::vector<std::string>& args) {
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vektool deliver SOURCE OUT DATE\n");
        return 2;
    }
    try {
        const time_t stamp = ThreeOClock(args[2]);
        const fs::path source = fs::u8path(args[0]);
        const fs::path out = fs::u8path(args[1]);
        std::error_code ec;
        fs::create_directories(out, ec);
        std::ifstream in(source / "catalogue.txt");
        if (!in)
            Fail("cannot read " + (source / "catalogue.txt").string());
        CCatalogueBuilder builder(source, out);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            builder.Line(line, number);
        builder.Finish();
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.is_regular_file() && entry.path().extension() == ".htm")
                Deliver(entry.path(), out / entry.path().filename(), source, false,
                        builder.Written());
        for (const fs::path& file : builder.Written()) {
            const utimbuf times{stamp, stamp};
            if (::utime(file.c_str(), &times) != 0)
                Fail("cannot set the time of " + file.string());
        }
    } catch (const CDeliverError& e) {
        std::fprintf(stderr, "vektool: %s\n", e.text.c_str());
        return 1;
    }
    return 0;
}

VEKTOOL_COMMAND("deliver",
                "deliver SOURCE OUT DATE   the delivered pages: the entries of\n"
                "            SOURCE/catalogue.txt from their folders and the help files at\n"
                "            the top of SOURCE, as Windows-1251 files with CR LF into OUT,\n"
                "            pages sealed, the catalogue as OUT/htmlist, every file dated\n"
                "            03:00 local time on DATE (YYYY-MM-DD)",
                DeliverCommand);

} // namespace
