// The page files the source editor opens, in five modes numbered as their
// suffixes: 1 the document page "N.1.htm" of a document journal, 2 the page of
// a data set "N.2.htm", 3 the dialog page of a report "N.3.htm", 4 the report
// page "N.4.htm", 5 the description "N.1.txt" of a document journal. N is the
// current entry of the list the mode belongs to.
//
// Also what the editor remembers between openings: the caret in the two files
// of the entry opened last, so that going to the other file of the pair and
// back returns to where the user was.
#pragma once

#include "html/page_catalogue.h"
#include "html/page_show.h"

#include <cstddef>
#include <string>

bool IsSourceMode(int mode);

// The list whose current entry a mode edits.
PageListKind ListOfMode(SourceMode mode);
// ".1.htm", ".2.htm", ".3.htm", ".4.htm" or ".1.txt".
const char* SuffixOfMode(SourceMode mode);
// The editor's caption: the entry's name followed by " - исходный код отчёта"
// and its kin.
std::string SourceCaption(SourceMode mode, const std::string& name);
// A description is plain text; the other modes edit HTML.
inline bool IsHtmlMode(SourceMode mode) {
    return mode != SourceMode::Description;
}

// The other file of the pair: F7 goes from the document page to the
// description and from the report page to its dialog page, F8 the other way
// back. False when the mode has no such file (a data set has one file).
bool OtherFileOfPair(SourceMode mode, bool f7, SourceMode& other);

// The caret of the files of the entry opened last: one place for the document
// page, the data set and the report page, another for the report dialog and
// the description. Opening a file of another entry starts at the top.
class CCaretMemory {
public:
    // Where to put the caret in a file just opened (0: the top).
    size_t Opened(PageListKind list, const std::string& name, SourceMode mode);
    // The caret in the file being left.
    void Leaving(SourceMode mode, size_t caret);

private:
    static int Slot(SourceMode mode);
    bool m_any = false;
    PageListKind m_list = PageListKind::Reports;
    std::string m_name;
    size_t m_caret[2] = {0, 0};
};
