/*
 * Makes the 16-pixel icon for a command id. Standard style icons are used where one fits, small
 * painted pictures for print, preview, copy and paste, and otherwise a bold sign from a table. An
 * id found in none of these gets a bullet. BuildActions calls it for every action, and the icons
 * show only on the toolbar because menus hide them.
 */
#include "app/toolbar_icons.h"

#include "widgets/command_ids.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <functional>
#include <map>

QIcon ToolbarIcon(QWidget* w, int id) {
    QStyle* s = w->style();
    // These come from the widget's current style, so they follow its look.
    switch (id) {
    case ID_FILE_NEW:
        return s->standardIcon(QStyle::SP_FileIcon);
    case ID_FILE_OPEN:
        return s->standardIcon(QStyle::SP_DialogOpenButton);
    case ID_FILE_SAVE:
        return s->standardIcon(QStyle::SP_DialogSaveButton);
    case ID_EDIT_CLEAR:
        return s->standardIcon(QStyle::SP_DialogDiscardButton);
    case ID_EDIT_UP:
        return s->standardIcon(QStyle::SP_ArrowUp);
    case ID_EDIT_DOWN:
        return s->standardIcon(QStyle::SP_ArrowDown);
    case ID_LEVEL_UP:
        return s->standardIcon(QStyle::SP_FileDialogToParent);
    case ID_PREV_DOC:
        return s->standardIcon(QStyle::SP_ArrowLeft);
    case ID_NEXT_DOC:
        return s->standardIcon(QStyle::SP_ArrowRight);
    default:
        break;
    }
    // Drawn pictures for the clipboard and printing.
    auto picture = [](const std::function<void(QPainter&)>& draw) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        draw(p);
        p.end();
        return QIcon(pm);
    };
    // paper fills sheets and body fills device parts. These two fills are shared by the pictures
    // below.
    const QColor paper(Qt::white), body(0x9e, 0xb6, 0xd8);
    switch (id) {
    case ID_FILE_PRINT:
        return picture([&](QPainter& p) {
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(body);
            // The printer body is drawn over the lower part of the upper sheet, and the output
            // sheet then over the body's lower edge.
            p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
        });
    case ID_FILE_PRINT_PREVIEW:
        return picture([&](QPainter& p) {
            p.setBrush(paper);
            p.drawRect(QRectF(2.5, 1.5, 9, 12));
            p.setBrush(body);
            p.drawEllipse(QRectF(6.5, 6.5, 6, 6));
            p.drawLine(QPointF(11.5, 11.5), QPointF(14.5, 14.5));
        });
    case ID_EDIT_COPY:
        return picture([&](QPainter& p) {
            p.setBrush(paper);
            p.drawRect(QRectF(1.5, 1.5, 8, 10));
            // The second sheet is drawn last, so it covers the first where they overlap.
            p.drawRect(QRectF(6.5, 4.5, 8, 10));
        });
    case ID_EDIT_PASTE:
        return picture([&](QPainter& p) {
            p.setBrush(QColor(0xc8, 0xa0, 0x60));
            p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1, 1);
            p.setBrush(body);
            p.drawRect(QRectF(5.5, 1.5, 4, 3));
            p.setBrush(paper);
            p.drawRect(QRectF(7.5, 6.5, 7, 8));
        });
    default:
        break;
    }
    // Built once, on the first call that reaches it.
    static const std::map<int, const char*> signs = {
        {ID_EDIT_CUT, "✂"},       {ID_EDIT_ADD, "+"},   {ID_HELP_INDEX, "?"},
        {ID_EDIT_CHANGE, "✎"},    {ID_EDIT_FIND, "⌕"},  {ID_OPER_FILTER, "▽"},
        {ID_TO_JOURNAL, "Ж"},     {ID_TO_REPORT, "О"},  {ID_OPTIMAL_WIDTH, "↔"},
        {ID_DEFAULT_PERIOD, "П"}, {ID_CALCULATOR, "±"}, {ID_TURNOVER, "Σ"},
        {ID_OPER_TYPES, "Т"}};
    auto it = signs.find(id);
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    // 13 pixels leaves a small margin inside the 16-pixel box, where the sign is centred.
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1f, 0x3f, 0x7f));
    // An id missing from the map draws "•", so every action gets some icon.
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter,
               QString::fromUtf8(it == signs.end() ? "•" : it->second));
    p.end();
    return QIcon(pm);
}
