// The skeletons of new page files: written when an entry is added to one of
// the lists of pages and its file does not exist yet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbered as the file suffixes: N.1.htm, N.2.htm, N.3.htm, N.4.htm, and the
// journal description N.1.txt.
enum class PageTemplateKind {
    DocumentPage = 1,
    DataSetPage = 2,
    ReportDialogPage = 3,
    ReportPage = 4,
    JournalDescription = 5,
};

// The template for the entry `name` (inserted verbatim) as UTF-8 text, every
// line followed by CR LF.
std::string PageTemplateText(PageTemplateKind kind, std::string_view name);

// Writes the template as the program's Windows-1251 text file.
bool WritePageTemplate(const std::string& path, PageTemplateKind kind, std::string_view name);

// "1", "2", "3", "4" or "txt" (the file suffix) to a kind.
std::optional<PageTemplateKind> PageTemplateKindOfText(std::string_view text);
