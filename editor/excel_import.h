// Import of a printed form drawn in a spreadsheet and saved as HTML (an
// "HTML-Excel" file) into a page: the sheet's table cut into pages by row
// ranges, field markers "&&name.class;" turned into inputs or images, the
// sheet's styles, and for a report page the script that loads and saves the
// fields. Also the comment lines for computed fields of a row (F12).
//
// Texts are UTF-8 with CR LF line ends; positions are byte offsets into them.
#pragma once

#include "store/prompt.h"

#include <string>
#include <string_view>
#include <vector>

// The folder the import's default file is in.
extern const char* const kDefaultExcelFolder; // "C:\DuroRar\Excel\"

struct ExcelImportParams {
    std::string file;       // the HTML-Excel file
    std::string ranges;     // "2-42; 44-84; 86-136;"
    int orientation = 0;    // 0 portrait, 1 landscape
    std::string reportId;   // prefix of the report's parameter names
    std::string left = "0"; // extra shift of every page, in millimetres
    std::string top = "0";
    bool operator==(const ExcelImportParams&) const = default;
};

// The import dialog's OK needs a file and ranges: the first of the two that is
// empty, to put the focus on.
enum class ImportField { None, File, Ranges };
ImportField FirstEmptyImportField(const ExcelImportParams& params);

// The parameters stored in the page's comment "<!--Страницы...:...-->", and
// the default file: `folder` + the page's title + ".htm". A page without the
// comment gives empty ranges and identifier, portrait, and shifts of 0.
ExcelImportParams ReadImportParams(std::string_view page,
                                   std::string_view folder = kDefaultExcelFolder);
// What the parameter comment holds after its ":".
std::string ImportParamsText(const ExcelImportParams& params);

// The rows of each page: pieces "a-b" each ended by ";" (a piece not ended by
// ";" is ignored).
struct PageRows {
    int first = 0;
    int last = 0;
    bool operator==(const PageRows&) const = default;
};
std::vector<PageRows> ParsePageRanges(std::string_view ranges);

// Reads an HTML file saved by a spreadsheet: lines joined with CR LF, decoded
// from UTF-8 when the file says so (or starts with a byte order mark) and from
// Windows-1251 otherwise.
bool ReadSpreadsheetHtml(const std::string& path, std::string& utf8);

// Stop messages (stop icon).
extern const char* const kMsgNoStyleTags;
extern const char* const kMsgNoTable;
extern const char* const kMsgNoSemicolon;
extern const char* const kMsgNoPoint;
extern const char* const kMsgUnknownFieldClass; // %s: the class
extern const char* const kMsgNoLoadSection;
extern const char* const kMsgNoSaveSection;
extern const char* const kMsgNoChangeSection;
extern const char* const kMsgNoBodyOrObject;
extern const char* const kMsgCannotOpenFile; // %s: the path

struct ImportOutcome {
    bool completed = false; // false: stopped with a message
    bool changed = false;   // the page was changed (also by a stopped import)
    size_t caret = 0;       // just after the last replaced part
};

// Imports `sheet` (the HTML-Excel file's text) into `page`. The parts of the
// page are replaced one after another (styles, title, parameter comment, script
// sections of a report page, body); a stop shows its message and leaves the
// replacements made so far in place. `reportPage`: the page is a report page,
// whose script sections load and save the fields.
ImportOutcome ImportSpreadsheet(std::string& page, const ExcelImportParams& params,
                                std::string_view sheet, bool reportPage, IPrompt& prompt);
// The same, reading params.file first.
ImportOutcome ImportSpreadsheetFile(std::string& page, const ExcelImportParams& params,
                                    bool reportPage, IPrompt& prompt);

// The input classes and image classes a field marker may name.
bool IsInputClass(std::string_view cls);
bool IsImageClass(std::string_view cls);

// The row range and the column of the comment insertion, kept between uses.
struct RowCommentParams {
    int first = 2;
    int last = 2;
    int column = 1;
};

// F12: for rows first..last of an imported page, a VBScript comment line with
// the text of the row's cell in `column` (from 1), then a line that blanks each
// field of the row, from that cell on, that is not saved in the books.
// Trimmed of line ends at both ends.
std::string RowComments(std::string_view page, int first, int last, int column);
