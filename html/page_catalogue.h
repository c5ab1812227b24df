// The three lists of pages of the catalogue "htmlist": reports ("_AccList"),
// data sets ("_DataList") and document journals ("_DocList"). What each list
// is (its keys, the page files an entry owns, its clipboard format and its
// screen texts) and how an entry reads: its name, its kind and its files.
//
// An entry named N owns files of the program folder: a report N.3.htm (its
// dialog page) and N.4.htm (the report page), a data set N.2.htm, a document
// journal N.1.htm (the document page) and N.1.txt (its description). Report
// entries come in three kinds: a separator has the empty name, a folder has
// a count K > 0 in "_Menu" and holds the K entries after it, a report has a
// name and the count 0.
#pragma once

#include "html/templates.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>
#include <vector>

enum class PageListKind { Reports, DataSets, DocJournals };

enum class PageEntryKind {
    Separator, // a report entry with the empty name
    Folder,    // a report entry with a count K > 0
    Report,
    Entry, // a data set or a document journal
};

struct CPageFile {
    std::string_view suffix; // ".3.htm"
    PageTemplateKind templateKind;
};

struct CPageListTraits {
    PageListKind kind;
    std::string_view list;      // "_AccList"
    std::string_view nameField; // "_Acc"
    std::vector<CPageFile> files;
    const char* format;     // the clipboard format "CF_VEK_ACCLIST"
    const char* caption;    // "Список отчётов"
    const char* nameColumn; // "Отчёт"
};

const CPageListTraits& PageListTraits(PageListKind kind);

// Reads one list of a catalogue; the files are looked up in `programDir`.
class CPageCatalogue {
public:
    CPageCatalogue(PageListKind kind, const CVariantTree& catalogue, std::string programDir);

    const CPageListTraits& Traits() const { return m_traits; }
    PageListKind Kind() const { return m_traits.kind; }
    int Count() const;
    std::string NameAt(int pos) const;
    // A report entry's count K (0 for a report or separator, and for the
    // other lists).
    int MenuAt(int pos) const;
    PageEntryKind KindAt(int pos) const;
    // Reports and the entries of the other lists own files; separators and
    // folders do not, nor an entry whose name holds a "/" (which no name
    // the program makes does).
    bool OwnsFiles(int pos) const;
    // The full path of the file `file` of an entry named `name`.
    std::string FilePath(std::string_view name, const CPageFile& file) const;
    // The full paths of the files the entry owns (none for a separator or a
    // folder), in the order of the list's files.
    std::vector<std::string> FilesAt(int pos) const;
    // A report whose files were both last changed at exactly 03:00 local
    // time, the mark of the files as they were delivered.
    bool AsDelivered(int pos) const;
    // Every name of the list, in list order.
    std::vector<std::string> Names() const;

protected:
    const CPageListTraits& m_traits;
    const CVariantTree& m_catalogue;
    std::string m_programDir;
};

// Whether a file was last modified at hour 3, minute 0 local time (false when
// it does not exist).
bool ModifiedAtThreeOClock(const std::string& path);
