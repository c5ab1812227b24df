/*
 * Collects the parameters of an import from an HTML-Excel file and keeps the dialog open until the
 * file and the rows are filled in. Browse fills the file edit from a file chooser. Params reads
 * every field back as text, with the orientation as the index of its button, and accept() runs
 * that result through FirstEmptyImportField before it closes.
 */
#include "views/editor/excel_import_dialog.h"

#include "views/editor/element_dialog.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CExcelImportDialog::CExcelImportDialog(const ExcelImportParams& params, QWidget* parent)
    : QDialog(parent) {
    setObjectName("excelImportDialog");
    setWindowTitle(QString::fromUtf8("Вставить код из HTML-Excel файла"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QString::fromUtf8("Файл"));
    // The edit is widened so that long paths stay readable.
    m_file = new QLineEdit(Q(params.file));
    m_file->setObjectName("file");
    m_file->setMinimumWidth(360);
    fileLabel->setBuddy(m_file);
    auto* browse = new QPushButton(QString::fromUtf8("&Обзор"));
    browse->setObjectName("browse");
    // The button opens a file chooser, and a chosen file replaces the typed path.
    connect(browse, &QPushButton::clicked, this, &CExcelImportDialog::Browse);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    auto* rangesLabel = new QLabel(QString::fromUtf8(
        "Номера первых и последних строк страниц в HTML-Excel файле. Пример: 2-42; 44-84; "
        "86-136;"));
    rangesLabel->setWordWrap(true);
    m_ranges = new QLineEdit(Q(params.ranges));
    m_ranges->setObjectName("ranges");
    rangesLabel->setBuddy(m_ranges);
    layout->addWidget(rangesLabel);
    layout->addWidget(m_ranges);

    auto* lower = new QHBoxLayout;
    // An orientation of 1 checks "Альбомная"; any other value checks "Книжная".
    m_orientation = new CRadioGroup("Ориентация страниц", {"&Книжная", "&Альбомная"}, "orientation",
                                    params.orientation == 1 ? 1 : 0);
    lower->addWidget(m_orientation);
    auto* right = new QVBoxLayout;
    auto* idGrid = new QGridLayout;
    m_reportId = AddEdit(idGrid, 0, "Идентификатор отчета", "reportId", params.reportId);
    right->addLayout(idGrid);
    auto* shifts = new QGroupBox(QString::fromUtf8("Дополнительные сдвиги"));
    auto* shiftGrid = new QGridLayout(shifts);
    m_left = AddEdit(shiftGrid, 0, "Слева", "left", params.left);
    m_top = AddEdit(shiftGrid, 1, "Сверху", "top", params.top);
    // Whole millimetres, either way.
    for (QLineEdit* edit : {m_left, m_top})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), edit));
    right->addWidget(shifts);
    lower->addLayout(right);
    layout->addLayout(lower);
    layout->addWidget(OkCancelButtons(this));
}

void CExcelImportDialog::Browse() {
    // The chooser starts in the folder of the path already typed. Its filter lists the .htm files
    // first, with every file as the second choice.
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), QFileInfo(m_file->text()).absolutePath(),
        QString::fromUtf8("Файлы HTML-документов (*.htm);;Все файлы (*.*)"));
    // Cancelling the chooser returns an empty string, which leaves the typed path as it was.
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

ExcelImportParams CExcelImportDialog::Params() const {
    ExcelImportParams p;
    p.file = S(m_file->text());
    p.ranges = S(m_ranges->text());
    // 0 for Книжная and 1 for Альбомная, the button indexes, with 0 when neither is checked.
    p.orientation = m_orientation->Checked();
    p.reportId = S(m_reportId->text());
    p.left = S(m_left->text());
    p.top = S(m_top->text());
    return p;
}

void CExcelImportDialog::accept() {
    // OK is checked before it closes the dialog. The first empty required field, the file before
    // the rows, gets the focus and the dialog stays open.
    switch (FirstEmptyImportField(Params())) {
    case ImportField::File:
        m_file->setFocus();
        return;
    case ImportField::Ranges:
        m_ranges->setFocus();
        return;
    case ImportField::None:
        break;
    }
    // Reached only when FirstEmptyImportField reports no empty field.
    QDialog::accept();
}
