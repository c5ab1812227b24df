#include "editor/excel_import.h"

#include "editor/elements.h"
#include "html/page_text.h"
#include "store/codepage.h"
#include "store/format.h"
#include "store/trim.h"

#include <algorithm>
#include <array>
#include <map>

const char* const kDefaultExcelFolder = "C:\\DuroRar\\Excel\\";

const char* const kMsgNoStyleTags = "Не найден один из тегов <STYLE> или </STYLE>";
const char* const kMsgNoTable = "Не найден тег <table...> в HTML-Excel файле";
const char* const kMsgNoSemicolon = "Не найден символ точка с запятой";
const char* const kMsgNoPoint = "Не найден символ точка";
const char* const kMsgUnknownFieldClass =
    "Не найден символ точка c запятой или неизвестный класс поля %s";
const char* const kMsgNoLoadSection = "Не найден один из тегов \"'Начало заполнения сохраняемых "
                                      "полей\" или \"'Конец заполнения сохраняемых полей\"";
const char* const kMsgNoSaveSection = "Не найден один из тегов \"'Начало сохранения сохраняемых "
                                      "полей\" или \"'Конец сохранения сохраняемых полей\"";
const char* const kMsgNoChangeSection =
    "Не найден один из тегов \"'Начало onchange-функций сохраняемых полей\" или \"'Конец "
    "onchange-функций сохраняемых полей\"";
const char* const kMsgNoBodyOrObject = "Не найден один из тегов <BODY...> или <OBJECT...>";
const char* const kMsgCannotOpenFile = "Нет возможности открыть файл \"%s\"";

namespace {

constexpr size_t npos = std::string::npos;
const char* const kParamsComment = "<!--Страницы";
const std::array<const char*, 4> kParamKeys = {
    "Ориентация:", "Идентификатор:", "Слева:", "Сверху:"};

int Number(std::string_view s) {
    s = Trim(s, blank::kWhite);
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
        if (n > 100000000)
            break;
    }
    return n;
}

// The base name of a path without its ".htm": the page's title after an
// import. For the default folder this is what is left after cutting the
// folder's 17 characters and the extension's 4.
std::string TitleOfFile(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    if (slash != npos)
        path.remove_prefix(slash + 1);
    if (path.size() >= 4 && FindNoCase(path, ".htm", path.size() - 4) != npos)
        path.remove_suffix(4);
    return std::string(path);
}

// Replaces part of the page and remembers where the caret goes.
class CPageEdit {
public:
    CPageEdit(std::string& page, ImportOutcome& outcome) : m_page(page), m_outcome(outcome) {}

    void Replace(size_t begin, size_t end, std::string_view with) {
        m_page.replace(begin, end - begin, with);
        m_outcome.changed = true;
        m_outcome.caret = begin + with.size();
    }

private:
    std::string& m_page;
    ImportOutcome& m_outcome;
};

// The table of the sheet: its opening tag, its column definitions and rows.
struct SheetTable {
    std::string_view tag;               // "<table ...>"
    std::string columns;                // the <col>/<colgroup> tags before the first row
    std::vector<std::string_view> rows; // "<tr ...>...</tr>", row 1 first
};

bool IsTagAt(std::string_view text, size_t at, std::string_view name) {
    if (FindNoCase(text.substr(at, name.size()), name) != 0)
        return false;
    size_t after = at + name.size();
    return after >= text.size() || text[after] == '>' || text[after] == ' ' ||
           text[after] == '\t' || text[after] == '\r' || text[after] == '\n';
}

size_t FindTag(std::string_view text, std::string_view name, size_t from) {
    for (size_t at = FindNoCase(text, name, from); at != npos; at = FindNoCase(text, name, at + 1))
        if (IsTagAt(text, at, name))
            return at;
    return npos;
}

bool ReadSheetTable(std::string_view sheet, SheetTable& table) {
    TextSpan body = FindTagContent(sheet, "<body", "</body>", 0, true);
    if (!body.found)
        return false;
    std::string_view b = sheet.substr(body.begin, body.size());
    size_t open = FindTag(b, "<table", 0);
    if (open == npos)
        return false;
    size_t gt = b.find('>', open);
    if (gt == npos)
        return false;
    table.tag = b.substr(open, gt + 1 - open);
    size_t tableEnd = FindNoCase(b, "</table>", gt);
    std::string_view inside = b.substr(gt + 1, (tableEnd == npos ? b.size() : tableEnd) - gt - 1);

    size_t pos = 0;
    while (true) {
        size_t tr = FindTag(inside, "<tr", pos);
        if (tr == npos)
            break;
        size_t close = FindNoCase(inside, "</tr>", tr);
        if (close == npos)
            break;
        table.rows.push_back(inside.substr(tr, close + 5 - tr));
        pos = close + 5;
    }

    // Column widths, which some spreadsheets give only here.
    std::string_view head = inside.substr(0, std::min(inside.size(), FindTag(inside, "<tr", 0)));
    for (size_t at = FindNoCase(head, "<col", 0); at != npos; at = FindNoCase(head, "<col", at)) {
        size_t end = head.find('>', at);
        if (end == npos)
            break;
        size_t close = FindNoCase(head, "</colgroup>", at);
        bool group = IsTagAt(head, at, "<colgroup");
        if (group && close != npos && close < FindNoCase(head, "<colgroup", end))
            end = close + 10;
        table.columns += head.substr(at, end + 1 - at);
        table.columns += "\r\n";
        at = end + 1;
    }
    return true;
}

const char* ImageAlign(std::string_view cls) {
    static const char* const aligns[3][3] = {
        {"left|top", "left|middle", "left|bottom"},
        {"top", "middle", "bottom"},
        {"right|top", "right|middle", "right|bottom"},
    };
    int h = cls[0] == 'l' ? 0 : cls[0] == 'm' ? 1 : 2;
    int v = cls[1] == 't' ? 0 : cls[1] == 'm' ? 1 : 2;
    return aligns[h][v];
}

bool IsSavedField(std::string_view cls) {
    return cls.size() < 2 || cls[1] != 'd';
}

struct ScriptLines {
    std::string load, save, change;
};

// Replaces the field markers of the new body; stops at the first bad one.
bool ReplaceMarkers(std::string& body, ScriptLines& script, const std::string& reportId,
                    IPrompt& prompt) {
    const std::string_view marker = "&amp;&amp;";
    size_t pos = 0;
    while ((pos = body.find(marker, pos)) != npos) {
        size_t from = pos + marker.size();
        // A marker is the plain text of one cell: its ";" comes before any tag.
        size_t semicolon = body.find_first_of(";<", from);
        if (semicolon == npos || body[semicolon] != ';') {
            prompt.Error(kMsgNoSemicolon);
            return false;
        }
        std::string_view inner = std::string_view(body).substr(from, semicolon - from);
        size_t point = inner.find('.');
        if (point == npos) {
            prompt.Error(kMsgNoPoint);
            return false;
        }
        std::string name(inner.substr(0, point));
        std::string cls(inner.substr(point + 1));
        std::string html;
        if (IsInputClass(cls)) {
            if (name.empty()) {
                html = "<INPUT class=" + cls + " value=\"-  \">";
            } else {
                html = "<INPUT class=" + cls + " id=" + name + " value=\"" + name + "\">";
                if (IsSavedField(cls)) {
                    script.load +=
                        "  " + name + ".value = p.GetParam(\"" + reportId + "." + name + "\")\r\n";
                    script.save +=
                        "  p.SetParam " + name + ".value, \"" + reportId + "." + name + "\"\r\n";
                    script.change +=
                        "Sub " + name + "_onchange\r\n  p.SetModifyFlag\r\nEnd Sub\r\n\r\n";
                }
            }
        } else if (IsImageClass(cls)) {
            html = std::string("<IMG align=") + ImageAlign(cls) + " src=" + name + "." +
                   cls.substr(2) + ">";
        } else {
            prompt.Error(FormatMessage(kMsgUnknownFieldClass, {cls}));
            return false;
        }
        body.replace(pos, semicolon + 1 - pos, html);
        pos += html.size();
    }
    return true;
}

// Puts `content` between the end of `open` and the start of `close`.
bool ReplaceSection(std::string& page, CPageEdit& edit, std::string_view open,
                    std::string_view close, const std::string& content) {
    size_t a = page.find(open);
    if (a == npos)
        return false;
    a += open.size();
    size_t b = page.find(close, a);
    if (b == npos)
        return false;
    edit.Replace(a, b, content);
    return true;
}

} // namespace

bool IsInputClass(std::string_view cls) {
    static const char* const classes[] = {"il",  "ic",  "ir",  "idl",  "idc",  "idr",
                                          "ibl", "ibc", "ibr", "idbl", "idbc", "idbr"};
    return std::find(std::begin(classes), std::end(classes), cls) != std::end(classes);
}

bool IsImageClass(std::string_view cls) {
    return cls.size() == 5 && std::string_view("lmr").find(cls[0]) != npos &&
           std::string_view("tmb").find(cls[1]) != npos &&
           (cls.substr(2) == "gif" || cls.substr(2) == "bmp");
}

ImportField FirstEmptyImportField(const ExcelImportParams& params) {
    if (Trim(params.file, blank::kWhite).empty())
        return ImportField::File;
    if (Trim(params.ranges, blank::kWhite).empty())
        return ImportField::Ranges;
    return ImportField::None;
}

std::vector<PageRows> ParsePageRanges(std::string_view ranges) {
    std::vector<PageRows> pages;
    size_t pos = 0;
    size_t semicolon;
    while ((semicolon = ranges.find(';', pos)) != npos) {
        std::string_view piece = Trim(ranges.substr(pos, semicolon - pos), blank::kWhite);
        pos = semicolon + 1;
        if (piece.empty())
            continue;
        size_t dash = piece.find('-');
        PageRows rows;
        rows.first = Number(piece.substr(0, dash));
        rows.last = dash == npos ? rows.first : Number(piece.substr(dash + 1));
        pages.push_back(rows);
    }
    return pages;
}

std::string ImportParamsText(const ExcelImportParams& p) {
    return p.ranges + kParamKeys[0] + std::to_string(p.orientation) + kParamKeys[1] + p.reportId +
           kParamKeys[2] + p.left + kParamKeys[3] + p.top;
}

ExcelImportParams ReadImportParams(std::string_view page, std::string_view folder) {
    ExcelImportParams p;
    TextSpan title = FindTagContent(page, "<TITLE", "</TITLE>");
    p.file = std::string(folder) +
             std::string(title.found ? page.substr(title.begin, title.size()) : "") + ".htm";
    size_t at = page.find(kParamsComment);
    if (at == npos)
        return p;
    size_t colon = page.find(':', at + std::string_view(kParamsComment).size());
    size_t end = colon == npos ? npos : page.find("-->", colon);
    if (end == npos)
        return p;
    std::string_view text = page.substr(colon + 1, end - colon - 1);
    // Each value runs to the next keyword, the last one to the end.
    std::array<std::string, 5> values;
    size_t from = 0;
    for (size_t i = 0; i <= kParamKeys.size(); ++i) {
        size_t next = i < kParamKeys.size() ? text.find(kParamKeys[i], from) : text.size();
        if (next == npos) {
            values[i] = std::string(text.substr(from));
            break;
        }
        values[i] = std::string(text.substr(from, next - from));
        if (i < kParamKeys.size())
            from = next + std::string_view(kParamKeys[i]).size();
    }
    p.ranges = values[0];
    p.orientation = Trim(values[1], blank::kWhite) == "1" ? 1 : 0;
    p.reportId = values[2];
    p.left = values[3];
    p.top = values[4];
    return p;
}

bool ReadSpreadsheetHtml(const std::string& path, std::string& utf8) {
    std::string bytes;
    if (!ReadTextFile(path, bytes)) // joined with CR LF, taken as Windows-1251
        return false;
    std::string raw = Utf8ToAnsi(bytes);
    bool bom = raw.starts_with("\xEF\xBB\xBF");
    size_t head = FindNoCase(raw, "</head>");
    std::string_view declared = std::string_view(raw).substr(0, head == npos ? raw.size() : head);
    bool isUtf8 = bom || FindNoCase(declared, "charset=utf-8") != npos ||
                  FindNoCase(declared, "charset=\"utf-8\"") != npos;
    if (isUtf8)
        utf8 = raw.substr(bom ? 3 : 0);
    else
        utf8 = std::move(bytes);
    return true;
}

ImportOutcome ImportSpreadsheet(std::string& page, const ExcelImportParams& params,
                                std::string_view sheet, bool reportPage, IPrompt& prompt) {
    ImportOutcome outcome;
    CPageEdit edit(page, outcome);
    std::vector<PageRows> pages = ParsePageRanges(params.ranges);

    // Styles of the sheet in place of the page's style block.
    TextSpan pageStyle = FindTagContent(page, "<STYLE", "</STYLE>");
    if (!pageStyle.found) {
        prompt.Error(kMsgNoStyleTags);
        return outcome;
    }
    TextSpan sheetStyle = FindTagContent(sheet, "<style", "</style>", 0, true);
    std::string style = "\r\n";
    if (sheetStyle.found)
        style += sheet.substr(sheetStyle.begin, sheetStyle.size());
    style += "\r\n";
    edit.Replace(pageStyle.begin, pageStyle.end, style);

    SheetTable table;
    if (!ReadSheetTable(sheet, table)) {
        prompt.Error(kMsgNoTable);
        return outcome;
    }

    // The new body: one page of the layout per range, the first row of the
    // sheet (its column heads and widths) repeated on every page.
    bool landscape = params.orientation == 1;
    std::string body = "\r\n\r\n";
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string x = std::to_string(i + 1);
        body += "<!--Начало страницы: " + x + "-->\r\n<DIV class=page" + (i == 0 ? "1" : "2") +
                (landscape ? "L" : "P") +
                ">\r\n<DIV style=\"position:absolute; left:" + params.left +
                "mm; top:" + params.top + "mm;\"><!--/Начало страницы-->\r\n\r\n";
        body += std::string(table.tag) + "\r\n" + table.columns + "\r\n";
        auto addRow = [&](int n) {
            body += " <!--" + std::to_string(n) + "-->\r\n ";
            body += table.rows[static_cast<size_t>(n - 1)];
            body += "\r\n\r\n";
        };
        if (!table.rows.empty())
            addRow(1);
        for (int n = std::max(pages[i].first, 1);
             n <= pages[i].last && n <= static_cast<int>(table.rows.size()); ++n)
            addRow(n);
        body += "</table>\r\n\r\n<!--Конец страницы: " + x + "-->\r\n" +
                PageFooterStrip(landscape) + "</DIV></DIV><!--/Конец страницы-->\r\n\r\n";
    }

    ScriptLines script;
    if (!ReplaceMarkers(body, script, params.reportId, prompt))
        return outcome;

    TextSpan title = FindTagContent(page, "<TITLE", "</TITLE>");
    if (title.found)
        edit.Replace(title.begin, title.end, TitleOfFile(params.file));

    std::string paramsText = ImportParamsText(params);
    size_t comment = page.find(kParamsComment);
    size_t colon =
        comment == npos ? npos : page.find(':', comment + std::string_view(kParamsComment).size());
    size_t commentEnd = colon == npos ? npos : page.find("-->", colon);
    if (commentEnd != npos) {
        edit.Replace(colon + 1, commentEnd, paramsText);
    } else {
        // A page that never had the comment gets it in its head.
        std::string fresh = std::string("\r\n") + kParamsComment + ":" + paramsText + "-->";
        size_t at = page.find("</TITLE>");
        if (at != npos)
            edit.Replace(at + 8, at + 8, fresh);
        else if ((at = page.find("</HEAD>")) != npos)
            edit.Replace(at, at, fresh.substr(2) + "\r\n");
    }

    if (reportPage) {
        auto section = [](const std::string& lines) { return "\r\n\r\n" + lines + "\r\n"; };
        if (!ReplaceSection(page, edit, "'Начало заполнения сохраняемых полей",
                            "'Конец заполнения сохраняемых полей", section(script.load))) {
            prompt.Error(kMsgNoLoadSection);
            return outcome;
        }
        if (!ReplaceSection(page, edit, "'Начало сохранения сохраняемых полей",
                            "'Конец сохранения сохраняемых полей", section(script.save))) {
            prompt.Error(kMsgNoSaveSection);
            return outcome;
        }
        if (!ReplaceSection(page, edit, "'Начало onchange-функций сохраняемых полей",
                            "'Конец onchange-функций сохраняемых полей", section(script.change))) {
            prompt.Error(kMsgNoChangeSection);
            return outcome;
        }
    }

    TextSpan pageBody = FindTagContent(page, "<BODY", "<OBJECT");
    if (!pageBody.found) {
        prompt.Error(kMsgNoBodyOrObject);
        return outcome;
    }
    edit.Replace(pageBody.begin, pageBody.end, body);
    outcome.completed = true;
    return outcome;
}

ImportOutcome ImportSpreadsheetFile(std::string& page, const ExcelImportParams& params,
                                    bool reportPage, IPrompt& prompt) {
    std::string sheet;
    if (!ReadSpreadsheetHtml(params.file, sheet)) {
        prompt.Error(FormatMessage(kMsgCannotOpenFile, {params.file}));
        return {};
    }
    return ImportSpreadsheet(page, params, sheet, reportPage, prompt);
}

std::string RowComments(std::string_view page, int first, int last, int column) {
    // The row comments of the page, each number at its first comment: rows
    // are taken from these, so a range typed far too long costs nothing.
    std::map<int, size_t> rows;
    for (size_t at = page.find("<!--"); at != npos; at = page.find("<!--", at + 4)) {
        size_t d = at + 4;
        while (d < page.size() && d - (at + 4) < 10 && page[d] >= '0' && page[d] <= '9')
            ++d;
        const std::string_view digits = page.substr(at + 4, d - (at + 4));
        // "<!--7-->" is row 7; "<!--07-->" is no row comment.
        if (digits.empty() || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1) ||
            page.compare(d, 3, "-->") != 0)
            continue;
        rows.emplace(std::stoi(std::string(digits)), at);
    }
    std::string out;
    for (auto it = rows.lower_bound(first); it != rows.end() && it->first <= last; ++it) {
        const size_t at = it->second;
        size_t end = FindNoCase(page, "</tr>", at);
        std::string_view row = page.substr(at, (end == npos ? page.size() : end) - at);

        size_t pos = 0;
        for (int skip = 1; skip < column && pos != npos; ++skip) {
            pos = FindNoCase(row, "</td>", pos);
            if (pos != npos)
                pos += 5;
        }
        if (pos == npos)
            continue;
        TextSpan cell = FindTagContent(row, "<td", "</td>", pos, true);
        if (!cell.found)
            continue;
        out += "\r\n'" + CollapseWhiteSpace(row.substr(cell.begin, cell.size())) + "\r\n";

        // Fields of the row, from the comment cell on, that are not saved.
        size_t cellStart = FindNoCase(row, "<td", pos);
        for (size_t input = row.find("<INPUT", cellStart); input != npos;
             input = row.find("<INPUT", input + 6)) {
            size_t gt = row.find('>', input);
            std::string_view tag = row.substr(input, (gt == npos ? row.size() : gt) - input);
            auto value = [&](std::string_view key) {
                size_t k = tag.find(key);
                if (k == npos)
                    return std::string_view();
                k += key.size();
                size_t e = tag.find_first_of(" >\"", k);
                return tag.substr(k, (e == npos ? tag.size() : e) - k);
            };
            std::string_view id = value(" id=");
            std::string_view cls = value("class=");
            if (!id.empty() && cls.size() >= 2 && cls[1] == 'd')
                out += "  " + std::string(id) + ".value = \"-  \"\r\n";
        }
    }
    return std::string(Trim(out, blank::kLineEnd));
}
