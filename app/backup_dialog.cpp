/*
 * Lets the user pick one of the given backups of a books file. Rows are added in m_backups order,
 * so a row index maps straight to an entry; the first row is preselected, and OK or a double click
 * accepts. After exec, Chosen gives the selected backup's path, or an empty string when none is
 * selected.
 */
#include "app/backup_dialog.h"

#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

CBackupDialog::CBackupDialog(const std::string& booksPath, std::vector<CBackup> backups,
                             QWidget* parent)
    : QDialog(parent), m_backups(std::move(backups)) {
    setObjectName("backups");
    setWindowTitle(Q("Восстановить из резервной копии"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Q("Резервные копии книг \"" + booksPath +
                               "\". Выбранная копия откроется как новые, ещё не сохранённые "
                               "книги; сам файл книг не изменится."),
                             this);
    label->setWordWrap(true);
    layout->addWidget(label);

    m_list = new QTreeWidget(this);
    m_list->setObjectName("backupList");
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({Q("Сохранены"), Q("Размер"), Q("Файл")});
    for (const CBackup& b : m_backups) {
        auto* item = new QTreeWidgetItem({Q(TimeText(b.saved)), Q(SizeText(b.size)),
                                          Q(std::filesystem::path(b.path).filename().string())});
        // The size column is right-aligned so the grouped digits line up.
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        m_list->addTopLevelItem(item);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (!m_backups.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Q("Открыть"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Q("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(560, 320);
}

std::string CBackupDialog::Chosen() const {
    // indexOfTopLevelItem gives -1 when nothing is current; the bound check also covers an empty
    // list.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    return row >= 0 && static_cast<size_t>(row) < m_backups.size() ? m_backups[row].path
                                                                   : std::string();
}

std::string CBackupDialog::TimeText(std::time_t t) {
    std::tm tm{};
    char buf[32] = "";
    // If localtime_r fails, the zero-initialised buffer is returned as an empty string.
    if (::localtime_r(&t, &tm))
        std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return buf;
}

std::string CBackupDialog::SizeText(uint64_t bytes) {
    // Groups digits in threes from the right: for 1234567 a space goes before indices 1 and 4,
    // giving "1 234 567 байт".
    std::string digits = std::to_string(bytes);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ' ';
        text += digits[i];
    }
    return text + " байт";
}
