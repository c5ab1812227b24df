// The operation behind a line of an account card: its rows as the journal
// shows them, "В журнал" (to open it in its journal) and "Закрыть".
#pragma once

#include <QDialog>

#include <string>

class QPushButton;
class QTableWidget;
class CVariantTree;

class CTurnOperationDlg : public QDialog {
    Q_OBJECT
public:
    // `canGoToJournal`: the program has an operations journal view to show it in.
    CTurnOperationDlg(const CVariantTree& books, int journal, int rec, bool threeDigits,
                      bool taxInfo, bool canGoToJournal, QWidget* parent = nullptr);

    QTableWidget* Table() const { return m_table; }
    QPushButton* JournalButton() const { return m_toJournal; }

private:
    QTableWidget* m_table;
    QPushButton* m_toJournal;
};
