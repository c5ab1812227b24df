// The road from the current entry of a list of pages to its page on screen,
// as far as it needs no browser: the files of the entry, whether they can be
// read, the integrity check of delivered pages, and the keys of the books a
// document page reads to know which document it shows. The browser views do
// the rest (hand the books over, the report dialog, the navigation).
#pragma once

#include "document/app_state.h"
#include "store/prompt.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>

// The two pages of a report.
struct CReportPages {
    std::string name;
    std::string dialogPage; // N.3.htm
    std::string reportPage; // N.4.htm
};

// The report at `index` of the catalogue: both pages must open for reading
// and the report page pass its integrity check. False when the user was told
// why not.
bool PrepareReport(const CAppState& app, const CVariantTree& catalogue, int index, IPrompt& prompt,
                   CReportPages& out);

// The data set at `index`: its page N.2.htm must open for reading.
bool PrepareDataSet(const CAppState& app, const CVariantTree& catalogue, int index, IPrompt& prompt,
                    std::string& page);

// The document at position `document` of the document journal at `journal`:
// its page N.1.htm must open for reading and pass its integrity check. Then
// "_CurrentDoc" gets the journal identifier (second line of N.1.txt, "" when
// it cannot be read) and "_CurrentDocDocIndex" the key of the document, so
// that the page's control knows what it shows.
struct CDocumentPage {
    std::string page;      // N.1.htm
    std::string journalId; // the documents are the list "_D." journalId
};
bool PrepareDocument(const CAppState& app, const CVariantTree& catalogue, CVariantTree& books,
                     int journal, int document, IPrompt& prompt, CDocumentPage& out);

// The key of the document at `pos` of a journal as decimal text ("" when
// there is no document there), and how many documents the journal has.
std::string DocumentKey(const CVariantTree& books, std::string_view journalId, int pos);
int DocumentCount(const CVariantTree& books, std::string_view journalId);

// The source editor's modes, numbered as the suffixes of the files they open.
enum class SourceMode : int {
    DocumentPage = 1, // N.1.htm of the current document journal
    DataSetPage = 2,  // N.2.htm of the current data set
    DialogPage = 3,   // N.3.htm of the current report
    ReportPage = 4,   // N.4.htm of the current report
    Description = 5,  // N.1.txt of the current document journal
};
// The file that mode opens for the current entries ("" when the entry owns
// no files).
std::string SourceFilePath(const CAppState& app, const CVariantTree& catalogue, SourceMode mode);
