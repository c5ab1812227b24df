#include "widgets/table_print.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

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

QFont& TheDefaultFont() {
    static QFont font(QStringLiteral("DejaVu Sans"), 10);
    return font;
}

// Left edges of the columns in device units across `width`.
std::vector<int> ColumnEdges(const CPrintTable& table, int width) {
    std::vector<int> edges;
    double x = 0;
    for (const CPrintColumn& c : table.columns) {
        edges.push_back(static_cast<int>(x * width));
        x += c.fraction;
    }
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
    printer.setPageMargins(QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter);
}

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
                          int& pages) const {
    QFont font(m_font, painter.device());
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    // One line of text: the font's height and its external leading.
    const int pitch = std::max(1, fm.height() + fm.leading());
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = page.width();
    const int height = page.height();
    const int pad = fm.averageCharWidth() / 2;
    const std::vector<int> edges = ColumnEdges(table, width);

    const bool hasHeads = std::any_of(table.columns.begin(), table.columns.end(),
                                      [](const CPrintColumn& c) { return !c.header.empty(); });
    const bool hasGroups = !table.groups.empty();
    const int headLines = (hasHeads ? 1 : 0) + (hasGroups ? 1 : 0);
    // The bottom line of every page carries its number, with a blank line above.
    const int linesOnPage = height / pitch - 2;
    const int titleLines = table.title.empty() ? 0 : static_cast<int>(table.title.size()) + 1;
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
            if (!table.columns[c].wrap || (c > 0 && c < row.span) || row.cells[c].empty())
                continue;
            const QRect need = rm.boundingRect(QRect(0, 0, std::max(1, cellWidth(c, row.span)), 0),
                                               Qt::TextWordWrap | Qt::AlignLeft,
                                               QString::fromStdString(row.cells[c]));
            // The height of k lines is k line spacings, less the leading
            // under the last one: rounding counts them.
            const int n = static_cast<int>(
                std::lround(static_cast<double>(need.height()) / std::max(1, rm.lineSpacing())));
            rowLines[r] = std::clamp(n, rowLines[r], kMaxWrappedLines);
        }
    }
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
            if (table.columns[c].wrap && lines > 1) {
                const QRect cell(edges[c] + pad, y, cellWidth(c, span), pitch * lines);
                painter.drawText(
                    cell, (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap,
                    whole);
                continue;
            }
            // The other cells of a taller row keep to its first line.
            const QRect cell(edges[c] + pad, y, cellWidth(c, span), pitch);
            painter.drawText(cell, align, cm.elidedText(whole, Qt::ElideRight, cell.width()));
        }
        painter.setFont(font);
    };

    pages = static_cast<int>(starts.size());
    for (size_t p = 0; p < starts.size(); ++p) {
        if (p > 0)
            printer.newPage();
        int y = 0;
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
        const int tableTop = y;
        if (hasGroups) {
            painter.setFont(bold);
            for (const CPrintGroup& g : table.groups) {
                if (g.count == 0 || g.first + g.count >= edges.size())
                    continue;
                const int x0 = edges[g.first], x1 = edges[g.first + g.count];
                painter.drawText(QRect(x0 + pad, y, x1 - x0 - 2 * pad, pitch),
                                 Qt::AlignHCenter | Qt::AlignVCenter,
                                 QString::fromStdString(g.header));
                painter.drawLine(x0, y + pitch, x1, y + pitch);
            }
            painter.setFont(font);
            y += pitch;
        }
        const int headTop = y;
        if (hasHeads) {
            std::vector<std::string> heads;
            for (const CPrintColumn& c : table.columns)
                heads.push_back(c.header);
            drawCells(y, heads, true);
            y += pitch;
            painter.drawLine(0, y, edges.back(), y);
        }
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
            y += pitch * rowLines[r];
        }
        // Frame the table and its columns.
        if (!table.columns.empty()) {
            painter.drawLine(0, tableTop, edges.back(), tableTop);
            painter.drawLine(0, y, edges.back(), y);
            for (size_t c = 0; c < edges.size(); ++c) {
                // Inside a group the rule between its columns starts under its head.
                bool inside = false;
                for (const CPrintGroup& g : table.groups)
                    inside = inside || (c > g.first && c < g.first + g.count);
                // Down to the bottom, with a gap at every row that a first cell spans.
                int from = inside ? headTop : tableTop;
                for (const auto& [top, edge] : spanned)
                    if (edge == c) {
                        painter.drawLine(edges[c], from, edges[c], top);
                        from = top + pitch;
                    }
                painter.drawLine(edges[c], from, edges[c], y);
            }
        }
        painter.drawText(QRect(0, height - pitch, width, pitch), Qt::AlignHCenter,
                         QString("- %1 -").arg(p + 1));
    }
}

void CTablePrinter::Print(QWidget* parent, const CPrintTable& table) const {
    QPrinter printer(QPrinter::HighResolution);
    Prepare(printer, table);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    int pages = 0;
    Paint(painter, printer, table, pages);
}

void CTablePrinter::Preview(QWidget* parent, const CPrintTable& table) const {
    QPrinter printer(QPrinter::HighResolution);
    Prepare(printer, table);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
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
    return Render(printer, table) > 0;
}
