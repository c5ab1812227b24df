/*
 * Lays a CPrintTable out on printer pages and paints it with QPainter. Render, Print, Preview and
 * PrintToPdf each call Prepare to set A4, the orientation and the margins, and then Paint. Paint
 * measures every row, splits the rows into pages with PaginateRowLines, and fits form heads to one
 * common size. It then draws each page: running header, title on the first page only, group heads,
 * column heads, column numbers, rows, rules and page number. The default print font is one static
 * object shared through DefaultFont and SetDefaultFont. ExportTableOf turns the same description
 * into a spreadsheet table.
 */
#include "widgets/table_print.h"

#include "widgets/fitted_text.h"
#include "widgets/progress_indicator.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

// Left, and any value not matched, falls through to left alignment.
Qt::Alignment QtAlignment(PrintAlign align) {
    switch (align) {
    case PrintAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case PrintAlign::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case PrintAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Line counts below 1 count as 1. Example: 25 rows, 10 on the first page and 8 on the others gives
// starts {0, 10, 18}. With 0 rows the result is still {0}.
std::vector<size_t> PaginateRows(size_t rows, int firstPageLines, int otherPageLines) {
    const size_t first = static_cast<size_t>(std::max(1, firstPageLines));
    const size_t other = static_cast<size_t>(std::max(1, otherPageLines));
    std::vector<size_t> starts{0};
    size_t next = first;
    while (next < rows) {
        starts.push_back(next);
        next += other;
    }
    return starts;
}

// A row starts a new page only when the current page already holds something, so a row taller than
// the room still gets a page to itself. Example: lines {2, 3, 1, 4}, first 5, others 4. Rows 0 and
// 1 fill 5. Row 2 opens a page, then row 3 (1 + 4 > 4) opens another, giving {0, 2, 3}.
std::vector<size_t> PaginateRowLines(const std::vector<int>& lines, int firstPageLines,
                                     int otherPageLines) {
    std::vector<size_t> starts{0};
    int room = std::max(1, firstPageLines);
    int used = 0;
    for (size_t r = 0; r < lines.size(); ++r) {
        const int n = std::max(1, lines[r]);
        if (used > 0 && used + n > room) {
            starts.push_back(r);
            room = std::max(1, otherPageLines);
            used = 0;
        }
        used += n;
    }
    return starts;
}

namespace {

// A wrapped cell never takes more than this many lines.
constexpr int kMaxWrappedLines = 12;
// The smallest type a head of a printed form is set in.
constexpr double kMinHeadPoints = 4;

// Built on first use. Because it is static, SetDefaultFont changes what every later DefaultFont
// call returns.
QFont& TheDefaultFont() {
    static QFont font(QStringLiteral("DejaVu Sans"), 10);
    return font;
}

// Left edges of the columns in device units across `width`.
std::vector<int> ColumnEdges(const CPrintTable& table, int width) {
    // One more edge than columns, from the running sum of fractions. Example: fractions 0.25, 0.5,
    // 0.25 on width 800 give 0, 200, 600, 800.
    std::vector<int> edges;
    double x = 0;
    for (const CPrintColumn& c : table.columns) {
        edges.push_back(static_cast<int>(x * width));
        x += c.fraction;
    }
    // Only the closing edge is held to the width when the fractions add up to more than 1.
    edges.push_back(static_cast<int>(std::min(x, 1.0) * width));
    return edges;
}

} // namespace

QFont CTablePrinter::DefaultFont() {
    return TheDefaultFont();
}
void CTablePrinter::SetDefaultFont(const QFont& font) {
    TheDefaultFont() = font;
}

void CTablePrinter::Prepare(QPrinter& printer, const CPrintTable& table) const {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(table.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Left margin 20 mm, the other three 10 mm.
    printer.setPageMargins(QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter);
}

// Returns 0 only when the painter cannot begin on the printer; otherwise the page count set by
// Paint.
int CTablePrinter::Render(QPrinter& printer, const CPrintTable& table) const {
    Prepare(printer, table);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    int pages = 0;
    Paint(painter, printer, table, pages);
    painter.end();
    return pages;
}

void CTablePrinter::Paint(QPainter& painter, QPrinter& printer, const CPrintTable& table,
                          int& pages, IProgress* progress) const {
    // Binding the font to the device makes its metrics follow the printer's resolution.
    QFont font(m_font, painter.device());
    // The scale applies only to a font sized in points (pointSizeF is above 0) and only when it
    // actually changes the size.
    if (table.fontScale > 0 && table.fontScale != 1 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * table.fontScale);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    // One line of text: the font's height and its external leading.
    const int pitch = std::max(1, fm.height() + fm.leading());
    // The printable area in device pixels; widths, edges and the page-number line are all measured
    // in it.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = page.width();
    const int height = page.height();
    // Half an average character of padding on each side of every cell.
    const int pad = fm.averageCharWidth() / 2;
    const std::vector<int> edges = ColumnEdges(table, width);

    // When every head is empty, no head line is reserved or drawn.
    const bool hasHeads = std::any_of(table.columns.begin(), table.columns.end(),
                                      [](const CPrintColumn& c) { return !c.header.empty(); });
    int groupLevels = 0;
    for (const CPrintGroup& g : table.groups)
        groupLevels = std::max(groupLevels, g.level + 1);
    const int groupLines = std::max(1, table.groupLines);
    const int columnHeadLines = std::max(1, table.headLines);
    const int groupHeight = groupLines * pitch;
    // Example: two group levels of 2 lines each, 3 head lines and column numbers give 2 * 2 + 3 +
    // 1 = 8 lines.
    const int headLines =
        groupLevels * groupLines + (hasHeads ? columnHeadLines : 0) + (table.numberColumns ? 1 : 0);
    // The running header takes its line and one blank line under it.
    const int pageHeaderLines = table.pageHeader.empty() ? 0 : 2;
    // The bottom line of every page carries its number, with a blank line above.
    const int linesOnPage = height / pitch - 2 - pageHeaderLines;
    // The title's lines plus the blank line drawn after it.
    const int titleLines = table.title.empty() ? 0 : static_cast<int>(table.title.size()) + 1;
    // A first cell covers its span, at least 1 and at most all columns; any other cell covers its
    // own column. Example: span 3 gives edges[3] - edges[0] - 2 * pad.
    auto cellWidth = [&](size_t c, size_t span) {
        const size_t end =
            c == 0 ? std::min(std::max<size_t>(span, 1), table.columns.size()) : c + 1;
        return edges[end] - edges[c] - 2 * pad;
    };
    // The lines of each row: one, or as many as a wrapped text needs.
    std::vector<int> rowLines(table.rows.size(), 1);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const CPrintRow& row = table.rows[r];
        const QFontMetrics rm(row.bold ? bold : font, painter.device());
        for (size_t c = 0; c < table.columns.size() && c < row.cells.size(); ++c) {
            // Skipped: columns that do not wrap, cells hidden under a spanning first cell, and
            // empty texts.
            if (!table.columns[c].wrap || (c > 0 && c < row.span) || row.cells[c].empty())
                continue;
            // A zero-height rect with word wrap yields the height the text needs at that width.
            const QRect need = rm.boundingRect(QRect(0, 0, std::max(1, cellWidth(c, row.span)), 0),
                                               Qt::TextWordWrap | Qt::AlignLeft,
                                               QString::fromStdString(row.cells[c]));
            // The height of k lines is k line spacings, less the leading
            // under the last one: rounding counts them.
            const int n = static_cast<int>(
                std::lround(static_cast<double>(need.height()) / std::max(1, rm.lineSpacing())));
            // A row keeps the tallest cell found so far, up to 12 lines. Example: a height of 58
            // at line spacing 20 is 2.9, which rounds to 3.
            rowLines[r] = std::clamp(n, rowLines[r], kMaxWrappedLines);
        }
    }
    // The first page gives up room for the title as well as the heads; later pages give up room
    // for the heads only.
    const std::vector<size_t> starts =
        PaginateRowLines(rowLines, linesOnPage - titleLines - headLines, linesOnPage - headLines);

    auto drawCells = [&](int y, const std::vector<std::string>& cells, bool isBold, size_t span = 1,
                         int lines = 1) {
        painter.setFont(isBold ? bold : font);
        const QFontMetrics cm(painter.font(), painter.device());
        for (size_t c = 0; c < table.columns.size() && c < cells.size(); ++c) {
            if (c > 0 && c < span)
                continue;
            const Qt::Alignment align = QtAlignment(table.columns[c].align);
            const QString whole = QString::fromStdString(cells[c]);
            // A wrapped cell gets the whole height of its row and starts at the top.
            if (table.columns[c].wrap && lines > 1) {
                const QRect cell(edges[c] + pad, y, cellWidth(c, span), pitch * lines);
                painter.drawText(
                    cell, (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap,
                    whole);
                continue;
            }
            // The other cells of a taller row keep to its first line.
            const QRect cell(edges[c] + pad, y, cellWidth(c, span), pitch);
            // Shrinking is used only when the text is too wide. Other too-wide texts are cut with
            // an ellipsis below.
            if (table.columns[c].shrink && cm.horizontalAdvance(whole) > cell.width()) {
                DrawFittedText(painter, cell, whole, static_cast<int>(align), false,
                               kMinHeadPoints);
                continue;
            }
            painter.drawText(cell, align, cm.elidedText(whole, Qt::ElideRight, cell.width()));
        }
        painter.setFont(font);
    };

    // The heads of a form wrap within their boxes in one size of type: the
    // size nearly all of them fit in (an odd head with a long word is set
    // smaller on its own rather than shrinking the whole heading).
    auto headRect = [&](size_t c, int top) {
        // Depth is the number of group rows over this column. Its head starts under them and ends
        // at the common bottom. Example: 2 group rows of 40, 3 head lines of 20, depth 1 gives a
        // box from 40 to 140.
        int depth = 0;
        for (const CPrintGroup& g : table.groups)
            if (c >= g.first && c < g.first + g.count)
                depth = std::max(depth, g.level + 1);
        const int from = top + depth * groupHeight;
        const int bottom = top + groupLevels * groupHeight + columnHeadLines * pitch;
        return QRect(edges[c] + pad, from, edges[c + 1] - edges[c] - 2 * pad, bottom - from);
    };
    auto commonSize = [](std::vector<double> sizes, double most) {
        if (sizes.empty())
            return most;
        std::sort(sizes.begin(), sizes.end());
        // The size at one fifth of the sorted list: about four in five heads fit at it or larger,
        // and the rest shrink alone when drawn. For 10 heads that is the third smallest. With no
        // heads the font's own size is kept.
        return sizes[sizes.size() / 5];
    };
    // A form's heading of many lines is set in the regular weight, as forms
    // are: bold type of that size fills the boxes without reading better.
    const bool formHeading = columnHeadLines > 1 || groupLevels > 1;
    QFont headFont = formHeading ? font : bold;
    QFont groupFont = groupLines > 1 ? font : bold;
    if (formHeading) {
        std::vector<double> sizes;
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (!table.columns[c].header.empty())
                sizes.push_back(FittedPointSize(headFont, painter.device(), headRect(c, 0),
                                                QString::fromStdString(table.columns[c].header),
                                                Qt::AlignCenter, true, kMinHeadPoints));
        // Only the box sizes matter here, so the boxes are measured from top 0.
        headFont.setPointSizeF(commonSize(sizes, headFont.pointSizeF()));
    }
    if (groupLines > 1) {
        std::vector<double> sizes;
        for (const CPrintGroup& g : table.groups)
            if (g.count > 0 && g.first + g.count < edges.size())
                sizes.push_back(FittedPointSize(
                    groupFont, painter.device(),
                    QRect(0, 0, edges[g.first + g.count] - edges[g.first] - 2 * pad, groupHeight),
                    QString::fromStdString(g.header), Qt::AlignCenter, true, kMinHeadPoints));
        groupFont.setPointSizeF(commonSize(sizes, groupFont.pointSizeF()));
    }

    // Set before any drawing, so it holds the full count even if the run stops early.
    pages = static_cast<int>(starts.size());
    for (size_t p = 0; p < starts.size(); ++p) {
        // The progress hears page p of pages before each page is drawn. A false answer aborts the
        // printer's job.
        if (progress && !progress->Step(static_cast<int64_t>(p), pages)) {
            printer.abort();
            return;
        }
        // Every page after the first needs a new sheet first.
        if (p > 0)
            printer.newPage();
        int y = 0;
        if (pageHeaderLines > 0) {
            painter.drawText(QRect(0, y, width, pitch), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(table.pageHeader));
            y += pageHeaderLines * pitch;
        }
        if (p == 0 && !table.title.empty()) {
            painter.setFont(bold);
            for (const std::string& line : table.title) {
                painter.drawText(QRect(0, y, width, pitch), QtAlignment(table.titleAlign),
                                 QString::fromStdString(line));
                y += pitch;
            }
            painter.setFont(font);
            y += pitch;
        }
        // The frame, the group heads and the form heads are all measured from this top.
        const int tableTop = y;
        if (groupLevels > 0) {
            painter.setFont(groupFont);
            for (const CPrintGroup& g : table.groups) {
                if (g.count == 0 || g.first + g.count >= edges.size())
                    continue;
                const int x0 = edges[g.first], x1 = edges[g.first + g.count];
                const int top = tableTop + g.level * groupHeight;
                const QRect rect(x0 + pad, top, x1 - x0 - 2 * pad, groupHeight);
                const QString text = QString::fromStdString(g.header);
                if (groupLines > 1)
                    DrawFittedText(painter, rect, text, Qt::AlignCenter, true, kMinHeadPoints);
                else
                    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, text);
                // A rule under each group head, across exactly its columns.
                painter.drawLine(x0, top + groupHeight, x1, top + groupHeight);
            }
            painter.setFont(font);
            y += groupLevels * groupHeight;
        }
        if (hasHeads) {
            // A plain heading (one line, at most one group row) is drawn as a bold row, so its
            // heads are cut like cells.
            if (columnHeadLines == 1 && groupLevels <= 1) {
                std::vector<std::string> heads;
                for (const CPrintColumn& c : table.columns)
                    heads.push_back(c.header);
                drawCells(y, heads, true);
            } else {
                // Each head from under its groups down to the common bottom.
                painter.setFont(headFont);
                for (size_t c = 0; c < table.columns.size(); ++c)
                    DrawFittedText(painter, headRect(c, tableTop),
                                   QString::fromStdString(table.columns[c].header), Qt::AlignCenter,
                                   true, kMinHeadPoints);
                painter.setFont(font);
            }
            // Group rows were added above, so y now meets the bottom of every head box.
            y += columnHeadLines * pitch;
            painter.drawLine(0, y, edges.back(), y);
        }
        if (table.numberColumns) {
            for (size_t c = 0; c < table.columns.size(); ++c)
                painter.drawText(QRect(edges[c], y, edges[c + 1] - edges[c], pitch),
                                 Qt::AlignCenter, QString::number(c + 1));
            y += pitch;
            painter.drawLine(0, y, edges.back(), y);
        }
        // A page's rows end where the next page starts; the last page ends at the last row.
        const size_t end = p + 1 < starts.size() ? starts[p + 1] : table.rows.size();
        std::vector<std::pair<int, size_t>> spanned; // (row top, edge) left out
        for (size_t r = starts[p]; r < end; ++r) {
            const CPrintRow& row = table.rows[r];
            if (row.ruleAbove)
                painter.drawLine(0, y, edges.back(), y);
            drawCells(y, row.cells, row.bold, row.span, rowLines[r]);
            // The rules inside a spanning first cell stay away from its text.
            for (size_t c = 1; c < row.span && c + 1 < edges.size(); ++c)
                spanned.push_back({y, c});
            // Advances by the row's full height in lines, as counted when the rows were measured.
            y += pitch * rowLines[r];
            if (table.ruleRows)
                painter.drawLine(0, y, edges.back(), y);
        }
        // Frame the table and its columns.
        if (!table.columns.empty()) {
            painter.drawLine(0, tableTop, edges.back(), tableTop);
            painter.drawLine(0, y, edges.back(), y);
            // Every edge, the two outer ones included, gets a vertical rule.
            for (size_t c = 0; c < edges.size(); ++c) {
                // Inside a group the rule between its columns starts under its head.
                int from = tableTop;
                // Example: for a level-0 group over columns 2 to 4, edges 3 and 4 start under its
                // head, while edges 2 and 5 run from the table top.
                for (const CPrintGroup& g : table.groups)
                    if (c > g.first && c < g.first + g.count)
                        from = std::max(from, tableTop + (g.level + 1) * groupHeight);
                // Down to the bottom, with a gap at every row that a first cell spans.
                for (const auto& [top, edge] : spanned)
                    if (edge == c) {
                        // The entries are in row order, so the rule runs down to a spanning row's
                        // top and resumes one line lower.
                        painter.drawLine(edges[c], from, edges[c], top);
                        from = top + pitch;
                    }
                painter.drawLine(edges[c], from, edges[c], y);
            }
        }
        // Example: with firstPage 5, the third page reads "- 7 -".
        painter.drawText(QRect(0, height - pitch, width, pitch), Qt::AlignHCenter,
                         QString("- %1 -").arg(table.firstPage + static_cast<int>(p)));
    }
}

void CTablePrinter::Print(QWidget* parent, const CPrintTable& table) const {
    QPrinter printer(QPrinter::HighResolution);
    // Prepared before the dialog, so the dialog opens on A4 in the table's orientation.
    Prepare(printer, table);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    int pages = 0;
    // Only this path can be cancelled: a false Step from this indicator aborts the job.
    CProgressIndicator progress(parent, "Печать", true);
    Paint(painter, printer, table, pages, &progress);
}

void CTablePrinter::Preview(QWidget* parent, const CPrintTable& table) const {
    QPrinter printer(QPrinter::HighResolution);
    Prepare(printer, table);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
    // The preview asks for a repaint whenever it needs its pages. The table is captured by
    // reference, which works because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &table](QPrinter* target) {
                         QPainter painter;
                         if (!painter.begin(target))
                             return;
                         int pages = 0;
                         Paint(painter, *target, table, pages);
                     });
    dialog.exec();
}

bool CTablePrinter::PrintToPdf(const std::string& path, const CPrintTable& table) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // Render gives at least one page whenever the painter begins, so false means the file could
    // not be opened for painting.
    return Render(printer, table) > 0;
}

CExportTable ExportTableOf(const CPrintTable& table) {
    CExportTable out;
    out.title = table.title;
    // A page holds about this many characters of the print font across.
    const double across = table.landscape ? 150 : 100;
    std::vector<bool> right;
    for (const CPrintColumn& c : table.columns) {
        // Soft hyphens only mark where a printed head may break.
        std::string head;
        // A soft hyphen is two bytes in UTF-8. The extra ++i and the loop step skip both, so the
        // exported head reads without them.
        for (size_t i = 0; i < c.header.size(); ++i)
            if (c.header.compare(i, 2, "\xC2\xAD") == 0)
                ++i;
            else
                head += c.header[i];
        // Example: share 0.3 on a portrait page gives 30 characters; share 0.02 gives 2, which is
        // raised to 4.
        out.columns.push_back({head, std::max(4.0, c.fraction * across), ExportKind::Text});
        right.push_back(c.align == PrintAlign::Right);
    }
    for (const CPrintGroup& g : table.groups)
        out.groups.push_back({g.header, g.first, g.count, g.level});
    for (const CPrintRow& r : table.rows)
        out.rows.push_back({r.cells, r.bold, r.span});
    GuessColumnKinds(out, right);
    return out;
}
