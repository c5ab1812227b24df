#include "widgets/fitted_text.h"

#include <QFontMetrics>
#include <QPainter>

double FittedPointSize(const QFont& font, QPaintDevice* device, const QRect& rect,
                       const QString& text, int flags, bool wrap, double minPoints) {
    const int how = flags | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    QFont trial = font;
    double size = font.pointSizeF();
    // Measured on the device: a printer's resolution is not the screen's.
    for (; size > minPoints; size -= 0.5) {
        trial.setPointSizeF(size);
        const QFontMetrics metrics(trial, device);
        const QRect need = metrics.boundingRect(rect, how, text);
        if (need.height() > rect.height() || need.width() > rect.width())
            continue;
        // A word longer than the box is not always told by the bounding box
        // of the wrapped text: measure the words themselves.
        bool wordsFit = true;
        if (wrap)
            for (const QString& word : QString(text).replace(QChar(0x00AD), ' ').split(' '))
                wordsFit = wordsFit && metrics.horizontalAdvance(word) <= rect.width();
        if (wordsFit)
            return size;
    }
    return minPoints;
}

void DrawFittedText(QPainter& painter, const QRect& rect, const QString& text, int flags, bool wrap,
                    double minPoints) {
    QFont font = painter.font();
    font.setPointSizeF(FittedPointSize(font, painter.device(), rect, text, flags, wrap, minPoints));
    painter.save();
    painter.setFont(font);
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, flags | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine), text);
    painter.restore();
}
