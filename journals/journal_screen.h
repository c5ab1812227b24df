// What the journal screen does, without the window: the rows of the current
// journal, the filter, the operations buffer, find, the title of the
// printout, which commands are enabled for a selection of rows, and the
// changes of the books behind each command with their questions.
//
// Rows are positions in Rows(); the last of them is the empty row where a
// new operation goes.
#pragma once

#include "journals/journal_rows.h"
#include "journals/op_filter.h"
#include "journals/operation_rules.h"

#include <functional>
#include <string>
#include <vector>

class CVekDoc;
struct CAppState;

class CJournalScreen {
public:
    CJournalScreen(CVekDoc& doc, CAppState& app, IPrompt& prompt);

    // The identifier of the current journal, -1 when the books hold none.
    int Journal() const;
    std::string JournalName() const;
    // "Журнал операций "Касса"".
    std::string Caption() const;
    std::string FilterLabel() const { return m_filter.IsOn() ? "Фильтр" : ""; }

    void Refill();
    const std::vector<CJournalRow>& Rows() const { return m_rows; }
    int OperationCount() const;
    // The operations of some rows (ascending, once each, without the empty row).
    std::vector<int> OperationsOf(const std::vector<int>& rows) const;
    // The first row of an operation (the empty row for the count).
    int RowOf(int op) const;

    COperFilter& Filter() { return m_filter; }
    const COperFilter& Filter() const { return m_filter; }
    const COperationsBuffer& Buffer() const { return m_buffer; }

    // Enabling rules of the commands.
    bool CanAdd() const;
    bool CanEdit(const std::vector<int>& rows) const; // change, delete, cut, copy
    bool CanPaste() const;
    bool CanMoveUp(const std::vector<int>& rows) const;
    bool CanMoveDown(const std::vector<int>& rows) const;
    // The same for the operations of the selected rows (OperationsOf), which
    // a view may keep while the selection stays: no work per selected row.
    bool CanEditOperations(const std::vector<int>& ops) const;
    bool CanMoveOperations(const std::vector<int>& ops, bool up) const;
    bool CanSelectAll() const;
    bool CanFind(bool dialogOpen) const;
    bool CanFindNext(bool dialogOpen) const { return CanFind(dialogOpen) && !findText.empty(); }

    // What a new operation starts with: the first type, the working date.
    COperationData NewOperation(double today) const;
    // The question of a long journal before the dialog opens.
    bool ConfirmAdd() const;
    // The changes; each returns the row to select afterwards (-1: nothing
    // changed).
    int Add(int row, const COperationData& op);
    int Change(int row, const COperationData& op);
    int Delete(const std::vector<int>& rows);
    // Fills the operations buffer; false when there was nothing to copy.
    bool Copy(const std::vector<int>& rows);
    // These return the operations to select afterwards (none: nothing changed).
    std::vector<int> Paste(int row, const double* newDate, bool zeroSums);
    std::vector<int> MoveUp(const std::vector<int>& rows);
    std::vector<int> MoveDown(const std::vector<int>& rows);
    // Every row of these operations.
    std::vector<int> RowsOf(const std::vector<int>& ops) const;

    // Find: the row of the next hit from the current row, or -1 after the
    // message "Строка "..." не найдена".
    std::string findText;
    bool findDown = true;
    bool matchCase = false;
    int FindNext(int currentRow);

    // The heading of the printout. With a filter that is not just two dates
    // `askComment` edits the remembered comment (false: cancelled, nothing
    // printed).
    bool PrintTitle(const std::function<bool(std::string&)>& askComment, std::string& title);
    // The second heading line of the printout: the dates of the first and the
    // last operation printed ("Операции с 12.01.2026 г. по 28.03.2026 г."); empty
    // when none is printed or the heading already names the dates of a filter.
    std::string PrintPeriod() const;

private:
    void Changed();
    bool Contiguous(const std::vector<int>& ops) const;

    CVekDoc& m_doc;
    CAppState& m_app;
    IPrompt& m_prompt;
    COperationRules m_rules;
    COperFilter m_filter;
    COperationsBuffer m_buffer;
    std::vector<CJournalRow> m_rows;
    std::vector<int> m_firstRow; // by operation, -1 when filtered out
    std::string m_printComment;
};
