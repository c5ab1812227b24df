// CJournalListView: the screen "Список журналов операций" (view kind 9) and
// its name dialog CJournalNameDialog. The rules are CJournalList's; after
// every change the view asks the frame to rebuild the menus that list the
// journals.
#pragma once

#include "journals/journal_list.h"
#include "views/entry_list_view.h"
#include "widgets/name_edit.h"

#include <QDialog>

struct CClipEntry;

class CJournalNameDialog : public QDialog {
    Q_OBJECT
public:
    CJournalNameDialog(const CJournalList& rules, CJournalForm& form, QWidget* parent = nullptr);

    CNameEdit* NameEdit() const { return m_name; }
    void accept() override;

private:
    const CJournalList& m_rules;
    CJournalForm& m_form;
    CNameEdit* m_name;
};

class CJournalListView : public CEntryListView {
    Q_OBJECT
public:
    // `listChanged` rebuilds the menus of the journals.
    CJournalListView(CAppState& app, CVekDoc& doc, IPrompt& prompt,
                     std::function<void()> listChanged, QWidget* parent = nullptr);
    ~CJournalListView() override;

    bool OnCommand(int id) override;
    const CJournalList& Rules() const { return m_rules; }

private:
    void Add();
    void Change();
    bool Delete();
    bool Copy(CClipEntry& entry) const;
    void Paste(const std::string& block);
    void Move(bool up);

    CJournalList m_rules;
};
