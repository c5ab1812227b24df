// vektool lists [PROGRAMDIR]: the three lists of pages of a program folder's
// catalogue "htmlist", one tab-separated line per entry:
//     LIST  INDEX  KIND  NAME  COUNT  [FILE  present|missing]...
// LIST is reports, datasets or docjournals; KIND is report, folder, separator
// or entry (a data set or a document journal); COUNT is a folder's number of
// entries (0 otherwise); the files are those the entry owns.
#include "html/page_catalogue.h"
#include "store/store_file.h"
#include "system/registry.h"
#include "tools/tool_command.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* KindText(PageEntryKind kind) {
    switch (kind) {
    case PageEntryKind::Separator:
        return "separator";
    case PageEntryKind::Folder:
        return "folder";
    case PageEntryKind::Report:
        return "report";
    case PageEntryKind::Entry:
        break;
    }
    return "entry";
}

int ListsCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: vektool lists [PROGRAMDIR]\n");
        return 2;
    }
    const std::string dir =
        !args.empty() ? args[0]
                      : CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir")
                            .value_or(std::string());
    if (dir.empty()) {
        std::fprintf(stderr, "vektool: no program folder given and none in the settings\n");
        return 2;
    }
    const std::string path = (std::filesystem::path(dir) / "htmlist").string();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "vektool: cannot read %s\n", path.c_str());
        return 1;
    }
    CVariantTree catalogue;
    CByteReader in(bytes);
    if (!catalogue.Load(in) || in.remaining() != 0) {
        std::fprintf(stderr, "vektool: %s is damaged\n", path.c_str());
        return 1;
    }
    const std::pair<PageListKind, const char*> lists[] = {
        {PageListKind::Reports, "reports"},
        {PageListKind::DataSets, "datasets"},
        {PageListKind::DocJournals, "docjournals"},
    };
    for (const auto& [kind, label] : lists) {
        const CPageCatalogue list(kind, catalogue, dir);
        for (int pos = 0; pos < list.Count(); ++pos) {
            std::printf("%s\t%d\t%s\t%s\t%d", label, pos, KindText(list.KindAt(pos)),
                        list.NameAt(pos).c_str(), list.MenuAt(pos));
            for (const std::string& file : list.FilesAt(pos)) {
                std::error_code ec;
                const bool present = std::filesystem::exists(file, ec);
                std::printf("\t%s\t%s", std::filesystem::path(file).filename().c_str(),
                            present ? "present" : "missing");
            }
            std::printf("\n");
        }
    }
    return 0;
}

VEKTOOL_COMMAND(
    "lists",
    "lists [PROGRAMDIR]   the reports, data sets and document journals of the\n"
    "            catalogue \"htmlist\" (the settings' \"ProgramDir\" when no folder is\n"
    "            given), one tab-separated line per entry: list, index, kind,\n"
    "            name, count, then each owned file and whether it is present",
    ListsCommand);

} // namespace
