/*
 * Turns a described table into CSV text or an XLSX workbook. GuessColumnKinds first gives each
 * column a kind (money, whole count, date or text) from its texts, leaving out cells that a
 * caption row merges. TableCsv and FillSheet then use those kinds: amounts lose the blanks between
 * digit groups or become numbers, and dates become date cells. WriteExportTable picks the format
 * from the file extension. Both paths end in WriteFileAtomically; the XLSX path first has
 * libxlsxwriter write a scratch file, which is then read back.
 */
#include "store/table_export.h"

#include "store/format.h"
#include "store/safe_file.h"
#include "store/variant.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// The blanks a money text may have between its groups of digits.
bool SkipBlank(std::string_view text, size_t& i) {
    // Callers keep i below text.size(); substr shortens the two- and three-byte checks at the end
    // of the text, so a lone lead byte there is not a blank.
    if (text[i] == ' ') {
        ++i;
        return true;
    }
    // U+00A0 and U+202F (no-break spaces) in UTF-8.
    if (text.substr(i, 2) == "\xC2\xA0") {
        i += 2;
        return true;
    }
    if (text.substr(i, 3) == "\xE2\x80\xAF") {
        i += 3;
        return true;
    }
    return false;
}

// An amount as the program shows it: a sign, digits with blanks between the
// groups, and a decimal comma with the kopecks. Codes such as "60-01" or
// "0012" are not amounts.
bool IsShownAmount(std::string_view text, bool& kopecks) {
    // Traces: "-1 234,56" gives four digits, then the comma and two kopecks, so true with kopecks.
    // "60-01" stops at '-' and fails the final check. "0012" fails the leading-zero rule.
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const size_t start = i;
    int digits = 0;
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        } else if (digits == 0 || !SkipBlank(text, i)) {
            break;
        }
    }
    if (digits == 0)
        return false;
    // A leading zero is allowed only when it is the only digit: "0,50" passes and "012" fails.
    if (text[start] == '0' && digits > 1)
        return false;
    kopecks = false;
    if (i < text.size() && text[i] == ',') {
        ++i;
        const size_t d = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        // The comma needs one or two digits after it: "5," and "5,123" fail.
        if (i == d || i - d > 2)
            return false;
        kopecks = true;
    }
    // A trailing ASCII space is rejected even though the loop skipped over it, as in "12 ".
    return i == text.size() && text.back() != ' ';
}

bool ReadShownDate(std::string_view text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    day = (text[0] - '0') * 10 + (text[1] - '0');
    month = (text[3] - '0') * 10 + (text[4] - '0');
    // The last four characters, already checked as digits, are the year; a date that MakeDate
    // cannot form (it returns 0) is rejected.
    year = std::atoi(std::string(text.substr(6)).c_str());
    return MakeDate(year, month, day) != 0;
}

// The text of an amount for a spreadsheet: no blanks between the groups.
std::string PlainAmount(std::string_view text) {
    // Keeps the sign and the decimal comma: "1 234,56" becomes "1234,56".
    std::string out;
    for (size_t i = 0; i < text.size();)
        if (!SkipBlank(text, i))
            out += text[i++];
    return out;
}

std::string CsvField(std::string_view text) {
    // Quotes a field that holds the separator, a quote or a line break, or that begins or ends
    // with a space; quotes inside are doubled, so a"b becomes "a""b".
    const bool quote = text.find_first_of(";\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Text a workbook can hold: no control characters but tab and line feed
// (XML forbids them) and no more than a cell takes.
std::string CellText(std::string_view text) {
    std::string out;
    // CR is dropped along with the other control characters; only tab and LF are kept.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
            out += c;
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx) and cuts at the byte where
    // character 32768 starts, so no multi-byte character is split.
    constexpr size_t kMaxCell = 32767; // characters; cut on a character boundary
    size_t chars = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80 && ++chars > kMaxCell)
            return out.substr(0, i);
    return out;
}

std::string SheetName(const CExportTable& table) {
    std::string name;
    // Takes only the first title line and drops the characters a sheet name may not hold, plus tab
    // and line feed.
    if (!table.title.empty())
        for (char c : CellText(table.title.front()))
            if (std::string_view("[]:*?/\\'\t\n").find(c) == std::string_view::npos)
                name += c;
    // 31 characters at most.
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && ++chars > 31) {
            name.resize(i);
            break;
        }
    // Trailing spaces are dropped after the cut to 31 characters; a name left empty falls back to
    // "Таблица".
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name.empty() ? "Таблица" : name;
}

} // namespace

ExportKind KindOfColumn(const std::vector<std::string_view>& texts, bool rightAligned) {
    // `amounts` starts as `rightAligned`, so a left-aligned column can never be Money or Count.
    // Right-aligned "1 200", "" and "15,50" give Money; "12" and "7" give Count; a column of empty
    // texts gives Text.
    bool any = false, amounts = rightAligned, kopecks = false, dates = true;
    for (std::string_view t : texts) {
        if (t.empty())
            continue;
        any = true;
        bool k = false;
        if (amounts && !IsShownAmount(t, k))
            amounts = false;
        kopecks = kopecks || k;
        int y, m, d;
        if (dates && !ReadShownDate(t, y, m, d))
            dates = false;
    }
    if (!any)
        return ExportKind::Text;
    if (amounts)
        return kopecks ? ExportKind::Money : ExportKind::Count;
    return dates ? ExportKind::Date : ExportKind::Text;
}

void GuessColumnKinds(CExportTable& table, const std::vector<bool>& rightAligned) {
    for (size_t c = 0; c < table.columns.size(); ++c) {
        std::vector<std::string_view> texts;
        for (const CExportRow& row : table.rows)
            if ((row.span <= 1 || c >= row.span) && c < row.cells.size())
                texts.push_back(row.cells[c]);
        // Columns beyond the end of `rightAligned` count as not right-aligned.
        table.columns[c].kind = KindOfColumn(texts, c < rightAligned.size() && rightAligned[c]);
    }
}

std::string TableCsv(const CExportTable& table) {
    // A UTF-8 byte-order mark, then the single line of heads.
    std::string out = "\xEF\xBB\xBF";
    const size_t n = table.columns.size();
    for (size_t c = 0; c < n; ++c) {
        // The heads of the groups over the column, top first, then its own.
        std::vector<std::pair<int, std::string>> heads;
        // Pairs sort by level first, so level 0 comes first: a level-0 group "Оборот" over a
        // column headed "Дебет" gives "Оборот Дебет".
        for (const CExportGroup& g : table.groups)
            if (c >= g.first && c < g.first + g.count)
                heads.emplace_back(g.level, g.header);
        std::sort(heads.begin(), heads.end());
        std::string head;
        for (const auto& h : heads)
            head += h.second + " ";
        head += table.columns[c].header;
        out += (c ? ";" : "") + CsvField(CollapseWhiteSpace(head));
    }
    out += "\r\n";
    for (const CExportRow& row : table.rows) {
        for (size_t c = 0; c < n; ++c) {
            std::string_view text = c < row.cells.size() ? row.cells[c] : std::string_view();
            bool kopecks;
            const ExportKind kind = table.columns[c].kind;
            // Only cells of Money or Count columns outside a caption span that read as amounts
            // lose their blanks. They then hold no ';' and need no quoting; every other cell goes
            // through CsvField.
            if ((row.span <= 1 || c >= row.span) &&
                (kind == ExportKind::Money || kind == ExportKind::Count) &&
                IsShownAmount(text, kopecks))
                out += (c ? ";" : "") + PlainAmount(text);
            else
                out += (c ? ";" : "") + CsvField(text);
        }
        out += "\r\n";
    }
    return out;
}

ExportFormat ExportFormatOf(std::string_view path) {
    // The extension is compared in lower case: "report.CSV" is CSV, and a name with no extension
    // is XLSX.
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".csv" ? ExportFormat::Csv : ExportFormat::Xlsx;
}

bool WriteExportTable(const std::string& path, const CExportTable& table) {
    return ExportFormatOf(path) == ExportFormat::Csv ? WriteTableCsv(path, table)
                                                     : WriteTableXlsx(path, table);
}

bool WriteTableCsv(const std::string& path, const CExportTable& table) {
    return WriteFileAtomically(path, TableCsv(table));
}

namespace {

// Index 0 of each pair is the plain format and 1 the bold one, chosen per row by CExportRow::bold.
struct CFormats {
    lxw_format* title;
    lxw_format* head;
    lxw_format* text[2];
    lxw_format* money[2];
    lxw_format* count[2];
    lxw_format* date[2];
};

CFormats MakeFormats(lxw_workbook* book) {
    CFormats f{};
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_font_size(f.title, 12);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_text_wrap(f.head);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    format_set_align(f.head, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(f.head, LXW_BORDER_THIN);
    format_set_bg_color(f.head, 0xE8E8E8);
    for (int bold = 0; bold < 2; ++bold) {
        auto make = [&](const char* numFormat) {
            lxw_format* format = workbook_add_format(book);
            if (numFormat)
                format_set_num_format(format, numFormat);
            if (bold)
                format_set_bold(format);
            format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
            return format;
        };
        f.text[bold] = make(nullptr);
        // Only text cells wrap; number and date cells keep to one line.
        format_set_text_wrap(f.text[bold]);
        f.money[bold] = make("#,##0.00");
        f.count[bold] = make("#,##0");
        f.date[bold] = make("dd.mm.yyyy");
    }
    return f;
}

// Writes the workbook; false on the first thing it could not write.
bool FillSheet(lxw_worksheet* sheet, const CFormats& f, const CExportTable& table) {
    bool ok = true;
    // Writing goes on after a failure, but `ok` stays false from the first error code that is not
    // LXW_NO_ERROR.
    auto check = [&ok](lxw_error e) { ok = ok && e == LXW_NO_ERROR; };
    const auto n = static_cast<lxw_col_t>(table.columns.size());
    lxw_row_t row = 0;
    // Each title line takes its own row in column 0, and one empty row follows the title.
    for (const std::string& line : table.title)
        check(worksheet_write_string(sheet, row++, 0, CellText(line).c_str(), f.title));
    if (!table.title.empty())
        ++row;

    // `levels` is the number of group rows, the deepest level plus one: groups at levels 0 and 1
    // take two rows.
    int levels = 0;
    for (const CExportGroup& g : table.groups)
        levels = std::max(levels, g.level + 1);
    const lxw_row_t groupRow = row;
    for (const CExportGroup& g : table.groups) {
        // Groups that are empty or reach past the last column are not written.
        if (g.count == 0 || g.first + g.count > n)
            continue;
        const lxw_row_t r = groupRow + static_cast<lxw_row_t>(g.level);
        const auto first = static_cast<lxw_col_t>(g.first);
        const auto last = static_cast<lxw_col_t>(g.first + g.count - 1);
        const std::string text = CellText(g.header);
        // A group over a single column is written as a plain cell, not merged.
        if (first == last)
            check(worksheet_write_string(sheet, r, first, text.c_str(), f.head));
        else
            check(worksheet_merge_range(sheet, r, first, r, last, text.c_str(), f.head));
    }
    const lxw_row_t headRow = groupRow + static_cast<lxw_row_t>(levels);
    for (lxw_col_t c = 0; c < n; ++c) {
        // A column under fewer groups reaches up into their rows.
        int covered = 0;
        // Columns under shallower groups have their head merged upward. With two group rows, a
        // column under only a level-0 group has covered 1 and spans two rows; a column under no
        // group spans all three; a column under a level-1 group gets a plain cell.
        for (const CExportGroup& g : table.groups)
            if (c >= g.first && c < g.first + g.count)
                covered = std::max(covered, g.level + 1);
        const lxw_row_t top = groupRow + static_cast<lxw_row_t>(covered);
        const std::string text = CellText(table.columns[c].header);
        if (top == headRow)
            check(worksheet_write_string(sheet, headRow, c, text.c_str(), f.head));
        else
            check(worksheet_merge_range(sheet, top, c, headRow, c, text.c_str(), f.head));
        // Widths are kept between 3 and 100 characters.
        check(worksheet_set_column(sheet, c, c, std::clamp(table.columns[c].width, 3.0, 100.0),
                                   nullptr));
    }
    row = headRow + 1;
    // Freezes every row above the first data row, so the title and heads stay in view when
    // scrolling.
    worksheet_freeze_panes(sheet, row, 0);

    for (const CExportRow& r : table.rows) {
        const int b = r.bold ? 1 : 0;
        lxw_col_t c = 0;
        // A caption row merges its first cell across min(span, n) columns, and its other cells
        // start after them: span 5 in a three-column table merges columns 0..2 and leaves nothing
        // more.
        if (r.span > 1 && n > 0) {
            const auto last = static_cast<lxw_col_t>(std::min<size_t>(r.span, n) - 1);
            const std::string text = CellText(r.cells.empty() ? "" : r.cells[0]);
            check(worksheet_merge_range(sheet, row, 0, row, last, text.c_str(), f.text[b]));
            c = last + 1;
        }
        // Cells past the end of a short row, and empty texts, leave the sheet cell blank.
        for (; c < n && c < r.cells.size(); ++c) {
            const std::string& text = r.cells[c];
            if (text.empty())
                continue;
            const ExportKind kind = table.columns[c].kind;
            bool kopecks;
            Currency amount;
            int y, m, d;
            // The value is amount.raw divided by Currency::kScale; a text that does not convert
            // falls through to the date and text branches.
            if ((kind == ExportKind::Money || kind == ExportKind::Count) &&
                IsShownAmount(text, kopecks) && ReadMoneyText(PlainAmount(text), amount)) {
                check(worksheet_write_number(sheet, row, c,
                                             static_cast<double>(amount.raw) / Currency::kScale,
                                             kind == ExportKind::Money ? f.money[b] : f.count[b]));
            } else if (kind == ExportKind::Date && ReadShownDate(text, y, m, d) && y >= 1900) {
                lxw_datetime when = {y, m, d, 0, 0, 0};
                check(worksheet_write_datetime(sheet, row, c, &when, f.date[b]));
            } else {
                check(worksheet_write_string(sheet, row, c, CellText(text).c_str(), f.text[b]));
            }
        }
        ++row;
    }
    return ok;
}

} // namespace

bool WriteTableXlsx(const std::string& path, const CExportTable& table) {
    // The library writes to a file name of its own choosing; the workbook is
    // made in a private temporary file and then put in place in one step.
    std::string scratch = (std::filesystem::temp_directory_path() / "vek-export-XXXXXX").string();
    // mkstemp makes the name unique and creates the file; it is closed at once because the library
    // opens it by name.
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0)
        return false;
    ::close(fd);
    std::string tmpdir = std::filesystem::temp_directory_path().string();
    lxw_workbook_options options = {};
    // options.tmpdir points into `tmpdir`, which lives until the function returns, past
    // workbook_close.
    options.tmpdir = tmpdir.data();
    bool ok = false;
    if (lxw_workbook* book = workbook_new_opt(scratch.c_str(), &options)) {
        const CFormats formats = MakeFormats(book);
        const std::string name = SheetName(table);
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
        // If the sheet name from the title is refused, the library's default name is used.
        if (!sheet)
            sheet = workbook_add_worksheet(book, nullptr);
        ok = sheet && FillSheet(sheet, formats, table);
        // workbook_close comes first in the expression, so it runs even when filling failed.
        ok = workbook_close(book) == LXW_NO_ERROR && ok;
    }
    if (ok) {
        std::ifstream in(scratch, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed read or an empty scratch file counts as failure, and the target is then left
        // untouched.
        ok = in.good() || in.eof();
        ok = ok && !bytes.empty() && WriteFileAtomically(path, bytes);
    }
    std::error_code ec;
    // The scratch file is removed on every path once mkstemp has succeeded; an error from the
    // removal is ignored.
    std::filesystem::remove(scratch, ec);
    return ok;
}
