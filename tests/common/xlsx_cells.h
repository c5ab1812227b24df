// The cells of the first sheet of an XLSX file as a reader that is not ours
// (Debian's python3-openpyxl, hence the system python) sees them: each cell as "n:<number>",
// "d:<yyyy-mm-dd>", "s:<text>" or "" when empty, row by row; plus the sheet's title, its merged
// ranges and the number formats of the cells ("f:<format>" per number or
// date cell, same layout). Empty when the file cannot be read.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct CXlsxCells {
    std::string sheet;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::string>> formats;
    std::string merged; // "A1:C1 D2:D3 ..." sorted
    std::string error;

    // The cell at row r, column c (from 0); "" beyond the sheet.
    std::string at(size_t r, size_t c) const {
        return r < cells.size() && c < cells[r].size() ? cells[r][c] : std::string();
    }
    std::string formatAt(size_t r, size_t c) const {
        return r < formats.size() && c < formats[r].size() ? formats[r][c] : std::string();
    }
};

inline CXlsxCells ReadXlsxCells(const std::string& path) {
    static const char* const kScript = R"PY(
import sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def esc(s): return s.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
out = ['S\t' + esc(ws.title), 'M\t' + ' '.join(sorted(str(r) for r in ws.merged_cells.ranges))]
for row in ws.iter_rows():
    vals, fmts = [], []
    for c in row:
        v = c.value
        if v is None: vals.append(''); fmts.append(''); continue
        if isinstance(v, datetime.datetime): vals.append('d:' + v.date().isoformat())
        elif isinstance(v, (int, float)) and not isinstance(v, bool): vals.append('n:' + repr(float(v)))
        else: vals.append('s:' + esc(str(v)))
        fmts.append('f:' + c.number_format if not vals[-1].startswith('s:') else '')
    out.append('R\t' + '\t'.join(vals))
    out.append('F\t' + '\t'.join(fmts))
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";
    CXlsxCells result;
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string command = "/usr/bin/python3 -c \"$VEK_XLSX_SCRIPT\" " + quoted + " 2>&1";
    ::setenv("VEK_XLSX_SCRIPT", kScript, 1);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        result.error = "python3 cannot be started";
        return result;
    }
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    if (::pclose(pipe) != 0) {
        result.error = text;
        return result;
    }
    auto unescape = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) {
                const char n = s[++i];
                out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 2)
            continue;
        std::vector<std::string> fields;
        size_t start = 2;
        for (;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(unescape(line.substr(start, tab - start)));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        switch (line[0]) {
        case 'S':
            result.sheet = fields[0];
            break;
        case 'M':
            result.merged = fields[0];
            break;
        case 'R':
            result.cells.push_back(fields);
            break;
        case 'F':
            result.formats.push_back(fields);
            break;
        }
    }
    return result;
}
