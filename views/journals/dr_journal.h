// CDRJournal: the income and expense book of an individual entrepreneur
// (view kind 15). Under the title the heading block of the printed form
// stands over the 25 numbered columns and follows their widths and scroll;
// under the list a line of the year's totals. Rows are added, changed, moved,
// copied and pasted through the list's command table; a month of the book
// prints under the same heading. The rules are CIncomeBook's.
#pragma once

#include "journals/income_book.h"
#include "views/entry_list_view.h"
#include "views/journals/book_dialogs.h"

#include <QPointer>

class CColumnBand;
class CJournalFindDialog;
class CVekDoc;
struct CAppState;
struct CClipEntry;

class CDRJournal : public CEntryListView {
    Q_OBJECT
public:
    CDRJournal(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent = nullptr);
    ~CDRJournal() override;

    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    // The month chosen last in the print dialog.
    bool PrintContent(CPrintTable& table) override;

    const CIncomeBook& Book() const { return m_book; }
    CColumnBand* Heading() const { return m_heading; }
    CColumnBand* Footer() const { return m_footer; }
    CJournalFindDialog* FindDialog() const { return m_find; }
    const CBookPrintChoice& PrintChoice() const { return m_print; }

private:
    class CBookList;

    void Add();
    void Change();
    bool Delete();
    bool Copy(CClipEntry& entry) const;
    void Paste(const std::string& block);
    bool CanMove(bool up) const;
    void Move(bool up);
    void SelectRows(const std::vector<int>& rows);
    void OpenFind();
    void FindNext();
    bool Print(int id);
    // The date a new row or a pasted block starts with.
    double StartDate() const;
    void UpdateFooter();

    CVekDoc& m_doc;
    IPrompt& m_prompt;
    CIncomeBook m_book;
    CBookList* m_list;
    CColumnBand* m_heading;
    CColumnBand* m_footer;
    QPointer<CJournalFindDialog> m_find;
    std::string m_findText;
    bool m_findDown = true;
    bool m_matchCase = false;
    CBookPrintChoice m_print;
    bool m_printChosen = false;
    double m_lastDate = 0;
};
