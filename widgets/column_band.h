// CColumnBand: a band of text cells above or below a list (the heading of a
// printed form over its columns, a line of totals under them), each cell as
// wide as the columns it covers. It follows the list: the columns' widths,
// their horizontal scroll and the list's size.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QHeaderView;
class QTableView;

class CColumnBand : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        int first = 0, last = 0; // columns covered (from 0)
        int top = 0, height = 0; // within the band, in pixels
        std::string text;
        Qt::Alignment align = Qt::AlignCenter;
        bool wrap = false; // wraps and shrinks to fit; one line otherwise
    };

    CColumnBand(QTableView* list, QWidget* parent = nullptr);

    void SetCells(std::vector<Cell> cells);
    const std::vector<Cell>& Cells() const { return m_cells; }
    // Where a cell stands in the band now (scrolled out of sight: outside it).
    QRect CellRect(const Cell& cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_list;
    QHeaderView* m_header;
    std::vector<Cell> m_cells;
};
