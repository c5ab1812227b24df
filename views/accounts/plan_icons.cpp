#include "views/accounts/plan_icons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A ledger card 16 by 16; `kind` adds what sets the account apart.
QPixmap DrawIcon(PlanIcon kind) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x2a, 0x4a, 0x7a);
    const QColor paper(0xfd, 0xfb, 0xf0);
    const QColor accent =
        kind == PlanIcon::WithAnalytics ? QColor(0x2e, 0x8b, 0x3e) : QColor(0xc0, 0x7a, 0x10);
    auto card = [&](QRectF r) {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(r);
        p.setPen(QPen(ink.lighter(160), 1));
        for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    };
    switch (kind) {
    case PlanIcon::Plain:
        card(QRectF(2.5, 1.5, 11, 13));
        break;
    case PlanIcon::WithSubaccounts:
        // A card with two smaller cards behind it: the subaccounts.
        card(QRectF(5.5, 4.5, 9, 10));
        card(QRectF(3.5, 2.5, 9, 10));
        card(QRectF(1.5, 0.5, 9, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRect(QRectF(1.5, 0.5, 9, 2));
        break;
    case PlanIcon::WithAnalytics:
        // A card with a green tree of three branches: the analytic subaccounts.
        card(QRectF(1.5, 1.5, 11, 13));
        p.setPen(QPen(accent, 1.4));
        p.drawLine(QPointF(10, 4), QPointF(10, 13));
        for (double y : {4.0, 8.5, 13.0}) {
            p.drawLine(QPointF(10, y), QPointF(13, y));
            p.setBrush(accent);
            p.drawEllipse(QPointF(13.5, y), 1.6, 1.6);
        }
        break;
    }
    p.end();
    return pm;
}

} // namespace

QIcon PlanRowIcon(PlanIcon kind) {
    // Drawn once and kept for the life of the program (never destroyed, so
    // never after the application object).
    static const QIcon* const icons =
        new QIcon[3]{QIcon(DrawIcon(PlanIcon::Plain)), QIcon(DrawIcon(PlanIcon::WithSubaccounts)),
                     QIcon(DrawIcon(PlanIcon::WithAnalytics))};
    return icons[static_cast<int>(kind) - 1];
}
