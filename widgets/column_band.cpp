/*
 * Paints a strip of cells, each covering a span of a table view's columns, that follows the header
 * as columns are resized or scrolled. SetCells replaces the cells, CellRect converts a column span
 * into the band's coordinates, and paintEvent draws each cell clipped to the part of the table
 * that is visible. Wrapping cells are drawn with DrawFittedText; the others are cut to one line
 * with an ellipsis.
 */
#include "widgets/column_band.h"

#include "widgets/fitted_text.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

CColumnBand::CColumnBand(QTableView* list, QWidget* parent)
    : QWidget(parent), m_list(list), m_header(list->horizontalHeader()) {
    // Repaints whenever a section is resized, the header's geometry changes, or the horizontal
    // scroll value or range changes, since any of these moves the column edges.
    const auto repaint = [this] { update(); };
    connect(m_header, &QHeaderView::sectionResized, this, repaint);
    connect(m_header, &QHeaderView::geometriesChanged, this, repaint);
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(m_list->horizontalScrollBar(), &QScrollBar::rangeChanged, this, repaint);
}

void CColumnBand::SetCells(std::vector<Cell> cells) {
    m_cells = std::move(cells);
    update();
}

QRect CColumnBand::CellRect(const Cell& cell) const {
    const int count = m_header->count();
    // An empty header or an invalid span gives an empty rectangle, and paintEvent skips those
    // cells.
    if (count == 0 || cell.first < 0 || cell.last >= count || cell.first > cell.last)
        return {};
    // The band and the list's columns may start at different places of the
    // window: measure both from the top level.
    const int origin =
        m_header->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    const int x0 = origin + m_header->sectionViewportPosition(cell.first);
    // The right edge of the last column in the span.
    const int x1 =
        origin + m_header->sectionViewportPosition(cell.last) + m_header->sectionSize(cell.last);
    // The vertical position and height come from the cell, not from the header.
    return QRect(x0, cell.top, x1 - x0, cell.height);
}

void CColumnBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The cells stop where the list's columns are seen.
    const int origin =
        m_header->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    // Cells scrolled past either side of the viewport are cut off at its edges.
    painter.setClipRect(QRect(origin, 0, m_header->viewport()->width(), height()));
    const QPen rule(palette().color(QPalette::Mid));
    for (const Cell& cell : m_cells) {
        const QRect r = CellRect(cell);
        if (r.isEmpty())
            continue;
        painter.fillRect(r, palette().button());
        painter.setPen(rule);
        // The rectangle is shrunk by 1 so that its right and bottom lines stay inside r.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text keeps 3 pixels from the sides and 1 pixel from the top and bottom.
        const QRect inside = r.adjusted(3, 1, -3, -1);
        const QString text = QString::fromStdString(cell.text);
        if (cell.wrap)
            DrawFittedText(painter, inside, text, cell.align.toInt());
        else
            painter.drawText(
                inside, cell.align.toInt() | Qt::TextSingleLine,
                painter.fontMetrics().elidedText(text, Qt::ElideRight, inside.width()));
    }
}
