// CDocView (view kind 2): the table of the documents of the current document
// journal under the journal's name, in the journal's layout: "Дата", "№
// документа", the comment column and "Сумма", or the comment column alone.
// Several rows may be selected. Its edit commands come from the shared
// command table; the rules are CDocJournal's. Without any document journal
// the screen says so and offers to make one.
#pragma once

#include "html/doc_journal.h"
#include "views/entry_list_view.h"
#include "views/journals/journal_dialogs.h"

#include <QPointer>

struct CClipEntry;
class CDocRows;

class QPushButton;
class QWidget;

class CDocView : public CEntryListView {
    Q_OBJECT
public:
    CDocView(CViewContext& context, QWidget* parent = nullptr);
    ~CDocView() override;

    void OnInitialUpdate() override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    const CDocJournal& Rules() const { return m_rules; }
    // The screen shown while there is no document journal, and its button.
    QWidget* NoJournalPanel() const { return m_noJournal; }
    QPushButton* MakeJournalButton() const { return m_makeJournal; }
    CJournalFindDialog* FindDialog() const { return m_find; }

protected:
    void showEvent(QShowEvent* event) override;
    void Activated(int row) override;

private:
    // Reads the journal again and shows its documents; `report` tells the
    // user when its description cannot be read.
    void Fill(bool report);
    void SelectRows(const std::vector<int>& rows);
    void Add();
    void Change();
    bool Delete();
    bool Copy(CClipEntry& entry);
    void Paste(const std::string& block);
    void Move(bool up);
    void OpenFind();
    void FindNext();
    void MakeJournal();

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    IViewFrame& m_frame;
    CDocJournal m_rules;
    CDocRows* m_rows;
    QWidget* m_noJournal;
    QPushButton* m_makeJournal;
    QPointer<CJournalFindDialog> m_find;
    std::string m_findText;
    bool m_findDown = true;
    bool m_matchCase = false;
    // The journal whose unreadable description was last reported.
    std::string m_reported;
    std::vector<std::string> m_headsShown;
    // The journal shown last (its position and name).
    std::string m_journalShown;
};
