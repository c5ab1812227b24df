/*
 * Shows the rows of one operation of the books in a read-only table with one row selectable at a
 * time, and sizes the dialog to fit its columns. "В журнал" accepts the dialog and "Закрыть"
 * rejects it, so the caller tells from the exec result whether to go on to the journal. The rows
 * come from OperationRows once, when the dialog is built; nothing refreshes them later.
 */
#include "views/turnover/turn_operation_dlg.h"

#include "journals/operation_rows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CTurnOperationDlg::CTurnOperationDlg(const CVariantTree& books, int journal, int rec,
                                     bool threeDigits, bool taxInfo, bool canGoToJournal,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromStdString(OperationCaption(books, journal, rec)));
    // Index 7 is "Сумма", the only column aligned right, both in its header and in its cells.
    static const char* const heads[kOperationColumns] = {
        "№", "Дата", "Документ", "№ документа", "Операция", "Дебет", "Кредит", "Сумма"};
    static const int widths[kOperationColumns] = {48, 66, 42, 42, 167, 70, 70, 100};

    const std::vector<COperationRow> rows =
        OperationRows(books, journal, rec, threeDigits, taxInfo);
    // One table row per operation row, and a fixed column count.
    m_table = new QTableWidget(static_cast<int>(rows.size()), kOperationColumns, this);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    // Each line is the font's height plus 6 pixels, so it doesn't depend on the style's default
    // row height.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Sum of the column widths, used at the end to size the dialog.
    int total = 0;
    for (int c = 0; c < kOperationColumns; ++c) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(heads[c]));
        head->setTextAlignment(c == 7 ? Qt::AlignRight | Qt::AlignVCenter
                                      : Qt::AlignLeft | Qt::AlignVCenter);
        m_table->setHorizontalHeaderItem(c, head);
        m_table->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < kOperationColumns; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r].cells[c]));
            item->setTextAlignment(c == 7 ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    // Dates in a wide font and the operation's texts are often longer than
    // their columns.
    for (int c : {1, 4}) {
        // Columns 1 and 4 may widen to their contents plus 8 pixels but never narrow below their
        // given width, and the total grows by the difference. For example, a date column given 66
        // whose contents measure 80 becomes 88, and the total grows by 22.
        const int given = m_table->columnWidth(c);
        m_table->resizeColumnToContents(c);
        m_table->setColumnWidth(c, std::max(given, m_table->columnWidth(c) + 8));
        total += m_table->columnWidth(c) - given;
    }

    m_toJournal = new QPushButton(QString::fromUtf8("В журнал"), this);
    // Without a journal view the button stays visible but disabled, so the dialog can only be
    // closed.
    m_toJournal->setEnabled(canGoToJournal);
    auto* close = new QPushButton(QString::fromUtf8("Закрыть"), this);
    // Enter closes the dialog rather than going to the journal.
    close->setDefault(true);
    connect(m_toJournal, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_toJournal);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    // The columns' total plus 40 pixels for the frame and margins; the height is fixed at 220.
    resize(total + 40, 220);
}
