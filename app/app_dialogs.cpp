/*
 * Builds the program's icon and two modal dialogs of the frame. AppIcon paints one small drawing
 * at several sizes into a single QIcon; the about dialog reuses it beside the edition's name,
 * description and a line about physical memory. The margins dialog edits the four offset texts of
 * a CStyleMargins and writes them back only on OK.
 */
#include "app/app_dialogs.h"

#include "document/app_state.h"
#include "document/style_margins.h"
#include "system/system_info.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Turns the UTF-8 literals of these dialogs, Cyrillic included, into QString.
QString U(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

QIcon AppIcon(bool firstEdition) {
    // A ledger with the letter of the edition: green "З" for the books, blue
    // "В" for the documents.
    const QColor cover = firstEdition ? QColor(0x2e, 0x7d, 0x32) : QColor(0x1f, 0x4e, 0x9a);
    const QColor ink = firstEdition ? QColor(0x1b, 0x4d, 0x20) : QColor(0x12, 0x2e, 0x5c);
    QIcon icon;
    // Each size is painted on its own rather than scaled from one bitmap; coordinates sit on a
    // 16-unit grid times m, so at size 32 m is 2 and the cover is a 26 by 30 rectangle at (3, 1).
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const double m = size / 16.0;
        p.setBrush(cover);
        p.setPen(QPen(ink, m));
        p.drawRoundedRect(QRectF(1.5 * m, 0.5 * m, 13 * m, 15 * m), 1.5 * m, 1.5 * m);
        p.setBrush(QColor(0xff, 0xfa, 0xcd));
        p.setPen(Qt::NoPen);
        // The page covers the inside of the cover, leaving a wider cover strip on the left than on
        // the right.
        p.drawRect(QRectF(4 * m, 2 * m, 9.5 * m, 12 * m));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The letter grows with the size: 10 pixels at 16, 40 at 64, truncated to whole pixels.
        f.setPixelSize(static_cast<int>(10 * m));
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(4 * m, 2 * m, 9.5 * m, 12 * m), Qt::AlignCenter,
                   firstEdition ? U("З") : U("В"));
        // The painter is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

void RunAboutDialog(QWidget* parent, const CAppState& app) {
    // The dialog lives on the stack and every widget is its child, so all are deleted when the
    // function returns.
    QDialog dialog(parent);
    dialog.setObjectName("about");
    dialog.setWindowTitle(U("О программе"));
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(AppIcon(app.firstEdition).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QVBoxLayout;
    auto* name = new QLabel(app.firstEdition ? U("Зорна 2005") : U("Ведомир 2005"), &dialog);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    text->addWidget(name);
    text->addWidget(new QLabel(app.firstEdition
                                   ? U("Бухгалтерский учёт для малых предприятий\nи "
                                       "индивидуальных предпринимателей")
                                   : U("Журналы документов, реквизиты и отчёты\nдля малых "
                                       "предприятий"),
                               &dialog));
    auto* memory = new QLabel(QString::fromStdString(MemoryLine(PhysicalMemoryKb())), &dialog);
    memory->setObjectName("memory");
    text->addSpacing(8);
    text->addWidget(memory);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(buttons);
    dialog.exec();
}

bool RunPrintMarginsDialog(QWidget* parent, CStyleMargins& margins) {
    QDialog dialog(parent);
    dialog.setObjectName("printMargins");
    dialog.setWindowTitle(U("Параметры печати HTML-документов"));
    // Digits only; the space the stylesheet keeps after the colon may stay.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(" *[0-9]*"), &dialog);
    // All four fields share the one validator, which the dialog owns.
    auto field = [&](const std::string& value, const char* name) {
        auto* edit = new QLineEdit(QString::fromStdString(value), &dialog);
        edit->setObjectName(name);
        edit->setValidator(digits);
        edit->setMaximumWidth(80);
        return edit;
    };
    QLineEdit* pl = field(margins.portraitLeft, "portraitLeft");
    QLineEdit* pt = field(margins.portraitTop, "portraitTop");
    QLineEdit* ll = field(margins.landscapeLeft, "landscapeLeft");
    QLineEdit* lt = field(margins.landscapeTop, "landscapeTop");
    auto group = [&](const char* title, QLineEdit* right, QLineEdit* down) {
        auto* box = new QGroupBox(U(title), &dialog);
        auto* form = new QFormLayout(box);
        form->addRow(U("вправо"), right);
        form->addRow(U("вниз"), down);
        return box;
    };
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QDialogButtonBox::Ok)->setText(U("OK"));
    buttons->addButton(QDialogButtonBox::Cancel)->setText(U("Отмена"));
    QPushButton* defaults =
        buttons->addButton(U("Восстановить значения по умолчанию"), QDialogButtonBox::ResetRole);
    // The reset button only refills the fields with fixed defaults; nothing reaches margins unless
    // OK follows.
    QObject::connect(defaults, &QPushButton::clicked, &dialog, [=] {
        pl->setText("11");
        pt->setText("0");
        ll->setText("15");
        lt->setText("0");
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group("Дополнительные сдвиги для книжной ориентации страницы (мм)", pl, pt));
    layout->addWidget(
        group("Дополнительные сдвиги для альбомной ориентации страницы (мм)", ll, lt));
    layout->addWidget(buttons);
    // On Cancel margins is left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The texts are stored as typed, leading spaces included, in the order the fields were filled
    // from.
    margins = {pl->text().toStdString(), pt->text().toStdString(), ll->text().toStdString(),
               lt->text().toStdString()};
    return true;
}
