#include "app/print_font.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace {
constexpr int kRussianCharSet = 204;
constexpr int kFixedPitch = 1, kVariablePitch = 2, kRoman = 0x10, kSwiss = 0x20, kModern = 0x30;
} // namespace

QFont QFontOfPrintFont(const CPrintFont& f) {
    QFont font(f.faceName.empty() ? QStringLiteral("DejaVu Sans")
                                  : QString::fromStdString(f.faceName));
    if (f.height != 0) {
        // Pixels at 96 dots per inch to points; a cell height holds some
        // internal leading, about a fifth.
        double points = std::abs(f.height) * 72.0 / 96.0;
        if (f.height > 0)
            points *= 0.8;
        font.setPointSizeF(std::max(1.0, points));
    } else {
        font.setPointSize(10);
    }
    if (f.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(f.weight, 1, 1000)));
    font.setItalic(f.italic != 0);
    // Name the face's own style that fits (DejaVu Sans calls its regular
    // face "Book"): a font without a style name lets the font dialog
    // preselect whichever style it finds first, such as "Oblique".
    const QString family = font.family();
    QString style;
    int bestDistance = 0;
    for (const QString& s : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, s) != font.italic())
            continue;
        const int distance = std::abs(QFontDatabase::weight(family, s) - font.weight());
        if (style.isEmpty() || distance < bestDistance ||
            (distance == bestDistance && s.size() < style.size())) {
            style = s;
            bestDistance = distance;
        }
    }
    if (!style.isEmpty())
        font.setStyleName(style);
    // Printing never underlines nor strikes out.
    font.setUnderline(false);
    font.setStrikeOut(false);
    if ((f.pitchAndFamily & 0x03) == kFixedPitch)
        font.setStyleHint(QFont::Monospace);
    else if ((f.pitchAndFamily & 0xF0) == kRoman)
        font.setStyleHint(QFont::Serif);
    return font;
}

CPrintFont PrintFontOfQFont(const QFont& font) {
    CPrintFont f;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    f.height = -static_cast<int32_t>(std::lround(points * 96.0 / 72.0));
    f.weight = font.weight();
    f.italic = font.italic() ? 1 : 0;
    f.charSet = kRussianCharSet;
    f.outPrecision = 3;  // stroke precision
    f.clipPrecision = 2; // stroke clipping
    f.quality = 1;       // draft
    const bool fixed = font.fixedPitch() || font.styleHint() == QFont::Monospace;
    f.pitchAndFamily =
        static_cast<uint8_t>(fixed ? kFixedPitch | kModern : kVariablePitch | kSwiss);
    f.SetFaceName(font.family().toStdString());
    return f;
}
