/*
 * Describes the three page lists and reads their entries from a catalogue tree. PageListTraits
 * hands out one shared description per list, and CPageCatalogue keeps it by reference along with
 * the tree and the program folder; every reader goes through that description's list name and name
 * field. The kind of a report entry comes from its name and menu count. Only reports and plain
 * entries map to file paths, which AsDelivered then checks by modification time through
 * ModifiedAtThreeOClock.
 */
#include "html/page_catalogue.h"

#include "store/schema.h"

#include <ctime>

#include <sys/stat.h>

const CPageListTraits& PageListTraits(PageListKind kind) {
    // Function-local statics are built once, on the first call, and live to the end of the
    // program, so the reference CPageCatalogue keeps stays valid.
    static const CPageListTraits reports{
        PageListKind::Reports,
        schema::kAccList,
        schema::kAcc,
        {{".3.htm", PageTemplateKind::ReportDialogPage}, {".4.htm", PageTemplateKind::ReportPage}},
        "CF_VEK_ACCLIST",
        "Список отчётов",
        "Отчёт"};
    static const CPageListTraits dataSets{PageListKind::DataSets,
                                          schema::kDataList,
                                          schema::kData,
                                          {{".2.htm", PageTemplateKind::DataSetPage}},
                                          "CF_VEK_DATALIST",
                                          "Список реквизитов",
                                          "Реквизиты"};
    static const CPageListTraits docJournals{PageListKind::DocJournals,
                                             schema::kDocList,
                                             schema::kDoc,
                                             {{".1.htm", PageTemplateKind::DocumentPage},
                                              {".1.txt", PageTemplateKind::JournalDescription}},
                                             "CF_VEK_DOCLIST",
                                             "Список журналов документов",
                                             "Журнал документов"};
    switch (kind) {
    case PageListKind::Reports:
        return reports;
    case PageListKind::DataSets:
        return dataSets;
    case PageListKind::DocJournals:
        break;
    }
    // DocJournals, and any value outside the enum, gets the document journal list.
    return docJournals;
}

CPageCatalogue::CPageCatalogue(PageListKind kind, const CVariantTree& catalogue,
                               std::string programDir)
    : m_traits(PageListTraits(kind)), m_catalogue(catalogue), m_programDir(std::move(programDir)) {
    // Ending the folder with "/" lets FilePath join folder and name directly: "prog", "Sales" and
    // ".3.htm" give "prog/Sales.3.htm".
    if (m_programDir.empty() || m_programDir.back() != '/')
        m_programDir += '/';
}

int CPageCatalogue::Count() const {
    return m_catalogue.GetCount(m_traits.list);
}

std::string CPageCatalogue::NameAt(int pos) const {
    return VarToString(m_catalogue.GetField(m_traits.list, pos, m_traits.nameField));
}

int CPageCatalogue::MenuAt(int pos) const {
    // The field is read only for reports.
    if (Kind() != PageListKind::Reports)
        return 0;
    return VarToInt(m_catalogue.GetField(m_traits.list, pos, schema::kMenu));
}

PageEntryKind CPageCatalogue::KindAt(int pos) const {
    if (Kind() != PageListKind::Reports)
        return PageEntryKind::Entry;
    // An empty name is a separator, whatever its count.
    if (NameAt(pos).empty())
        return PageEntryKind::Separator;
    return MenuAt(pos) > 0 ? PageEntryKind::Folder : PageEntryKind::Report;
}

bool CPageCatalogue::OwnsFiles(int pos) const {
    const PageEntryKind kind = KindAt(pos);
    if (kind != PageEntryKind::Report && kind != PageEntryKind::Entry)
        return false;
    // A name the program never makes (a catalogue written elsewhere) must not
    // reach files outside the program folder or other than the entry's own.
    const std::string name = NameAt(pos);
    // An embedded NUL would cut the path short once it is passed on as a C string.
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string CPageCatalogue::FilePath(std::string_view name, const CPageFile& file) const {
    return m_programDir + std::string(name) + std::string(file.suffix);
}

std::vector<std::string> CPageCatalogue::FilesAt(int pos) const {
    std::vector<std::string> paths;
    if (!OwnsFiles(pos))
        return paths;
    const std::string name = NameAt(pos);
    for (const CPageFile& file : m_traits.files)
        paths.push_back(FilePath(name, file));
    return paths;
}

bool CPageCatalogue::AsDelivered(int pos) const {
    if (KindAt(pos) != PageEntryKind::Report)
        return false;
    // Every owned file must carry the mark, and a missing file makes the result false.
    for (const std::string& path : FilesAt(pos))
        if (!ModifiedAtThreeOClock(path))
            return false;
    return true;
}

std::vector<std::string> CPageCatalogue::Names() const {
    std::vector<std::string> names;
    names.reserve(Count());
    for (int pos = 0; pos < Count(); ++pos)
        names.push_back(NameAt(pos));
    return names;
}

bool ModifiedAtThreeOClock(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // The time is taken in the local zone, and seconds are not checked: 03:00:59 counts, 03:01:00
    // does not.
    std::tm local{};
    const std::time_t t = st.st_mtime;
    if (!::localtime_r(&t, &local))
        return false;
    return local.tm_hour == 3 && local.tm_min == 0;
}
