// CPageNameDialog: the name dialog of an entry of a list of pages, titled
// "Добавить" or "Изменить": "Отчёт" with "Меню" (the number of entries of a
// folder) for reports, "Реквизиты" for data sets, "Журнал документов" for
// document journals. The name is made a file-name stem when its field loses
// the focus; OK asks the list's rules and stays open on a refusal.
#pragma once

#include "html/page_list.h"
#include "widgets/name_edit.h"

#include <QDialog>

class QLineEdit;

class CPageNameDialog : public QDialog {
    Q_OBJECT
public:
    CPageNameDialog(const CPageList& rules, CPageEntryForm& form, QWidget* parent = nullptr);

    CNameEdit* NameEdit() const { return m_name; }
    // Reports only; null for the other lists.
    QLineEdit* MenuEdit() const { return m_menu; }
    void accept() override;

private:
    const CPageList& m_rules;
    CPageEntryForm& m_form;
    CNameEdit* m_name;
    QLineEdit* m_menu = nullptr;
};
