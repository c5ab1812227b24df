#include "views/editor/element_icons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A sheet for a page, a frame for a block, lines of text, an input box for a
// field, a row of boxes for the rows of cells, a grid for a table and one
// cell of a grid for the table cells; fields and cells of fields in blue.
QPixmap Draw(ElementKind kind) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink(60, 60, 60);
    const QColor field(30, 90, 200);
    p.setPen(QPen(ink, 1));
    switch (kind) {
    case ElementKind::Page:
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 13);
        p.drawLine(5, 4, 11, 4);
        p.drawLine(5, 7, 11, 7);
        p.drawLine(5, 10, 9, 10);
        break;
    case ElementKind::Block:
        p.setBrush(QColor(255, 245, 200));
        p.drawRect(1, 2, 13, 11);
        break;
    case ElementKind::Text:
        for (int y : {3, 6, 9, 12})
            p.drawLine(2, y, y == 12 ? 9 : 13, y);
        break;
    case ElementKind::Field:
        p.setPen(QPen(field, 1));
        p.setBrush(Qt::white);
        p.drawRect(1, 4, 13, 7);
        p.drawLine(3, 6, 3, 9);
        break;
    case ElementKind::CellRowText:
    case ElementKind::CellRowFields:
        p.setPen(QPen(kind == ElementKind::CellRowFields ? field : ink, 1));
        p.setBrush(Qt::white);
        for (int x : {1, 6, 11})
            p.drawRect(x, 5, 4, 5);
        break;
    case ElementKind::Table:
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.drawLine(1, 6, 14, 6);
        p.drawLine(1, 9, 14, 9);
        p.drawLine(6, 2, 6, 13);
        p.drawLine(10, 2, 10, 13);
        break;
    case ElementKind::TableCellText:
    case ElementKind::TableCellField:
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawRect(1, 2, 13, 11);
        p.setPen(QPen(kind == ElementKind::TableCellField ? field : ink, 1));
        p.setBrush(kind == ElementKind::TableCellField ? QColor(210, 225, 255)
                                                       : QColor(230, 230, 230));
        p.drawRect(4, 5, 7, 5);
        break;
    }
    return pixmap;
}

} // namespace

QIcon ElementIcon(ElementKind kind) {
    static QIcon icons[kElementKindCount];
    QIcon& icon = icons[static_cast<int>(kind)];
    if (icon.isNull())
        icon = QIcon(Draw(kind));
    return icon;
}
