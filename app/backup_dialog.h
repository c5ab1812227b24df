// "Восстановить из резервной копии": the backups of the books, the newest
// first, with the time their books were saved and their size.
#pragma once

#include "document/backups.h"

#include <QDialog>

#include <string>
#include <vector>

class QTreeWidget;

class CBackupDialog : public QDialog {
    Q_OBJECT
public:
    CBackupDialog(const std::string& booksPath, std::vector<CBackup> backups,
                  QWidget* parent = nullptr);
    // The backup chosen ("" when none is selected).
    std::string Chosen() const;

    // "13.12.2026 15:30:05" and "1 234 567 байт", as the list shows them.
    static std::string TimeText(std::time_t t);
    static std::string SizeText(uint64_t bytes);

private:
    std::vector<CBackup> m_backups;
    QTreeWidget* m_list = nullptr;
};
