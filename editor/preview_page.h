// The page the source editor's preview shows: the page's own styles and body
// in a bare page with the print style sheet, without its scripts, so that
// the layout shows with the fields' identifiers as their values.
#pragma once

#include <string>
#include <string_view>

// The name of the preview page in the program folder.
extern const char* const kPreviewFileName; // "Test.htm"

std::string PreviewPage(std::string_view pageText);
