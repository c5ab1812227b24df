#include "editor/preview_page.h"

#include "html/page_text.h"

const char* const kPreviewFileName = "Test.htm";

std::string PreviewPage(std::string_view pageText) {
    // Authors write the tags in either case.
    auto content = [pageText](std::string_view open, std::string_view close) {
        const TextSpan span = FindTagContent(pageText, open, close, 0, true);
        return span.found ? pageText.substr(span.begin, span.size()) : std::string_view();
    };
    std::string page = "<HTML>\r\n<HEAD>\r\n<TITLE>Test</TITLE>\r\n"
                       "<link rel=stylesheet href=\"style14.css\" type=\"text/css\">\r\n<STYLE>";
    page += content("<STYLE", "</STYLE>");
    page += "</STYLE>\r\n</HEAD>\r\n<BODY bgcolor=lemonchiffon>";
    page += content("<BODY", "</BODY>");
    page += "</BODY>\r\n</HTML>\r\n";
    return page;
}
