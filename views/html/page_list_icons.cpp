/*
 * Draws the 16×16 row images of the page lists with QPainter. Picture hands each drawing lambda a
 * painter on a transparent, antialiased pixmap and wraps the result in an icon. The two report
 * images share the sheet of DrawSheet and differ only in the mark painted over its lower right
 * corner. Every call paints a new pixmap.
 */
#include "views/html/page_list_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(0x2a, 0x4a, 0x7a);
const QColor kPaper(0xfd, 0xfb, 0xf0);

// A sheet with a folded corner and three lines of text.
void DrawSheet(QPainter& p) {
    // Points sit on half pixels so that the 1-pixel pens of the antialiased painter fall on pixel
    // centres; the outline cuts the top right corner from (9.5, 1.5) to (12.5, 4.5).
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // These two lines draw the fold as an L whose ends meet the two ends of the cut corner.
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xbf), 1));
    for (double y : {6.5, 8.5, 10.5})
        p.drawLine(QPointF(4.5, y), QPointF(9.5, y));
}

template <class Draw> QIcon Picture(Draw draw) {
    QPixmap pm(16, 16);
    // The transparent fill lets the list's own background show around the picture.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

} // namespace

QIcon SeparatorIcon() {
    return Picture([](QPainter& p) {
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        // Two lines a pixel apart, the lower one white, between two upright ticks at the ends.
        p.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 7.5));
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(1.5, 8.5), QPointF(14.5, 8.5));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(1.5, 5.5), QPointF(1.5, 10.5));
        p.drawLine(QPointF(14.5, 5.5), QPointF(14.5, 10.5));
    });
}

QIcon FolderIcon() {
    return Picture([](QPainter& p) {
        // The back carries the tab at the left of its top edge; the front, drawn over it from y
        // 6.5 down, leaves only the tab and a strip of the back in view.
        QPainterPath back;
        back.moveTo(1.5, 3.5);
        back.lineTo(6.5, 3.5);
        back.lineTo(8, 5);
        back.lineTo(14.5, 5);
        back.lineTo(14.5, 13.5);
        back.lineTo(1.5, 13.5);
        back.closeSubpath();
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 1));
        p.setBrush(QColor(0xe8, 0xc0, 0x50));
        p.drawPath(back);
        p.setBrush(QColor(0xf6, 0xd8, 0x70));
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    });
}

QIcon DeliveredReportIcon() {
    return Picture([](QPainter& p) {
        DrawSheet(p);
        // A green seal: the page as it came with the program.
        p.setPen(QPen(QColor(0x1d, 0x6b, 0x2a), 1));
        p.setBrush(QColor(0x4c, 0xaf, 0x50));
        // The seal is a 7-pixel circle over the lower right corner of the sheet, with a white tick
        // drawn inside it.
        p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
        p.setPen(QPen(Qt::white, 1.4));
        p.drawLine(QPointF(10.3, 12), QPointF(11.7, 13.4));
        p.drawLine(QPointF(11.7, 13.4), QPointF(13.9, 10.4));
    });
}

QIcon ChangedReportIcon() {
    return Picture([](QPainter& p) {
        DrawSheet(p);
        // A pencil across the corner: the page was changed here.
        p.setPen(QPen(QColor(0x8a, 0x4a, 0x00), 1));
        p.setBrush(QColor(0xf0, 0x90, 0x20));
        QPolygonF pencil;
        pencil << QPointF(14.8, 8.2) << QPointF(15.8, 9.2) << QPointF(10.2, 14.8)
               << QPointF(8.6, 15.4) << QPointF(9.2, 13.8);
        p.drawPolygon(pencil);
    });
}
