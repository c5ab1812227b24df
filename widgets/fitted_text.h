// Text set into a fixed box, as the heads of a printed form need it: on the
// screen's heading band and on paper alike.
#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;

// Draws `text` into `rect` in the painter's font, made smaller in half points
// until it fits but not below `minPoints`; what still does not fit is cut at
// the box. With `wrap` the text goes over several lines (a soft hyphen,
// U+00AD, is a place to break a word); otherwise it stays on one line.
void DrawFittedText(QPainter& painter, const QRect& rect, const QString& text, int flags,
                    bool wrap = true, double minPoints = 5);

// The largest size, in half points from the font's own down to `minPoints`,
// at which `text` fits into `rect` on `device` (`minPoints` when none does).
// Heads set side by side take the smallest of theirs, so that they read as
// one line of type.
double FittedPointSize(const QFont& font, QPaintDevice* device, const QRect& rect,
                       const QString& text, int flags, bool wrap = true, double minPoints = 5);
