#include "journals/journal_screen.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"

#include <algorithm>

CJournalScreen::CJournalScreen(CVekDoc& doc, CAppState& app, IPrompt& prompt)
    : m_doc(doc), m_app(app), m_prompt(prompt), m_rules(doc.Books(), prompt) {}

int CJournalScreen::Journal() const {
    const CVariantTree& books = m_doc.Books();
    const int n = books.GetCount(schema::kJournalList);
    if (n == 0)
        return -1;
    return books.GetItemId(schema::kJournalList, std::clamp(m_app.currentJournal, 0, n - 1));
}

std::string CJournalScreen::JournalName() const {
    const int j = Journal();
    if (j < 0)
        return {};
    const CVariantTree& books = m_doc.Books();
    return TextFieldAt(books, schema::kJournalList, books.FindItem(schema::kJournalList, j),
                       schema::kJournal);
}

std::string CJournalScreen::Caption() const {
    return "Журнал операций \"" + JournalName() + "\"";
}

void CJournalScreen::Refill() {
    const int j = Journal();
    if (j < 0) {
        m_rows.assign(1, CJournalRow{});
        m_firstRow.clear();
        return;
    }
    m_rows = BuildJournalRows(m_doc.Books(), j, m_filter.IsOn() ? &m_filter : nullptr,
                              {m_app.threeDigits, !m_app.hideTaxInfo});
    m_firstRow.assign(static_cast<size_t>(OperationCount()) + 1, -1);
    for (int r = static_cast<int>(m_rows.size()) - 1; r >= 0; --r)
        m_firstRow[m_rows[r].op] = r;
}

int CJournalScreen::OperationCount() const {
    const int j = Journal();
    return j < 0 ? 0 : m_rules.Count(j);
}

std::vector<int> CJournalScreen::OperationsOf(const std::vector<int>& rows) const {
    std::vector<int> ops;
    const int last = static_cast<int>(m_rows.size()) - 1;
    for (int r : rows)
        if (r >= 0 && r < last && (ops.empty() || ops.back() != m_rows[r].op))
            ops.push_back(m_rows[r].op);
    std::sort(ops.begin(), ops.end());
    ops.erase(std::unique(ops.begin(), ops.end()), ops.end());
    return ops;
}

int CJournalScreen::RowOf(int op) const {
    if (op < 0 || op >= static_cast<int>(m_firstRow.size()) || m_firstRow[op] < 0)
        return static_cast<int>(m_rows.size()) - 1;
    return m_firstRow[op];
}

bool CJournalScreen::CanAdd() const {
    const int j = Journal();
    return j >= 0 && !m_filter.IsOn() && OperationCount() <= COperationRules::kMaxOperations &&
           m_doc.Books().GetCount(schema::OperTypes(j)) > 0;
}

bool CJournalScreen::CanEdit(const std::vector<int>& rows) const {
    return CanEditOperations(OperationsOf(rows));
}

bool CJournalScreen::CanEditOperations(const std::vector<int>& ops) const {
    return !m_filter.IsOn() && !ops.empty();
}

bool CJournalScreen::CanPaste() const {
    return Journal() >= 0 && !m_filter.IsOn() && !m_buffer.empty();
}

bool CJournalScreen::Contiguous(const std::vector<int>& ops) const {
    return !ops.empty() && ops.back() - ops.front() + 1 == static_cast<int>(ops.size());
}

bool CJournalScreen::CanMoveUp(const std::vector<int>& rows) const {
    return CanMoveOperations(OperationsOf(rows), true);
}

bool CJournalScreen::CanMoveDown(const std::vector<int>& rows) const {
    return CanMoveOperations(OperationsOf(rows), false);
}

bool CJournalScreen::CanMoveOperations(const std::vector<int>& ops, bool up) const {
    if (m_filter.IsOn() || !Contiguous(ops))
        return false;
    return up ? m_rules.CanMoveUp(Journal(), ops.front(), ops.back())
              : m_rules.CanMoveDown(Journal(), ops.front(), ops.back());
}

bool CJournalScreen::CanSelectAll() const {
    return !m_filter.IsOn() && m_rows.size() > 1;
}

bool CJournalScreen::CanFind(bool dialogOpen) const {
    return m_rows.size() >= 3 && !dialogOpen;
}

COperationData CJournalScreen::NewOperation(double today) const {
    COperationData op;
    const int j = Journal();
    if (j >= 0 && m_doc.Books().GetCount(schema::OperTypes(j)) > 0)
        op.type = m_doc.Books().GetItemId(schema::OperTypes(j), 0);
    op.date = m_doc.WorkingDate() > 0 ? m_doc.WorkingDate() : today;
    return op;
}

bool CJournalScreen::ConfirmAdd() const {
    return m_rules.ConfirmAdd(Journal(), JournalName());
}

void CJournalScreen::Changed() {
    m_doc.MarkChanged();
    Refill();
}

int CJournalScreen::Add(int row, const COperationData& op) {
    if (!CanAdd())
        return -1;
    const int at =
        row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row].op : OperationCount();
    const int pos = m_rules.Add(Journal(), at, op);
    m_doc.SetWorkingDate(op.date);
    Changed();
    return RowOf(pos);
}

int CJournalScreen::Change(int row, const COperationData& op) {
    const std::vector<int> ops = OperationsOf({row});
    if (m_filter.IsOn() || ops.empty())
        return -1;
    const int pos = m_rules.Change(Journal(), ops.front(), op);
    Changed();
    return RowOf(pos);
}

int CJournalScreen::Delete(const std::vector<int>& rows) {
    const std::vector<int> ops = OperationsOf(rows);
    if (m_filter.IsOn() || ops.empty() || !m_rules.Delete(Journal(), ops))
        return -1;
    Changed();
    return RowOf(ops.front());
}

bool CJournalScreen::Copy(const std::vector<int>& rows) {
    const std::vector<int> ops = OperationsOf(rows);
    if (m_filter.IsOn() || ops.empty())
        return false;
    m_buffer = m_rules.Copy(Journal(), ops);
    return true;
}

std::vector<int> CJournalScreen::Paste(int row, const double* newDate, bool zeroSums) {
    if (!CanPaste())
        return {};
    const int at =
        row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row].op : OperationCount();
    std::vector<int> pasted = m_rules.Paste(Journal(), at, m_buffer, newDate, zeroSums);
    if (pasted.empty())
        return pasted;
    if (newDate)
        m_doc.SetWorkingDate(*newDate);
    Changed();
    return pasted;
}

std::vector<int> CJournalScreen::MoveUp(const std::vector<int>& rows) {
    if (!CanMoveUp(rows))
        return {};
    std::vector<int> ops = OperationsOf(rows);
    m_rules.MoveUp(Journal(), ops.front(), ops.back());
    Changed();
    for (int& op : ops)
        --op;
    return ops;
}

std::vector<int> CJournalScreen::MoveDown(const std::vector<int>& rows) {
    if (!CanMoveDown(rows))
        return {};
    std::vector<int> ops = OperationsOf(rows);
    m_rules.MoveDown(Journal(), ops.front(), ops.back());
    Changed();
    for (int& op : ops)
        ++op;
    return ops;
}

std::vector<int> CJournalScreen::RowsOf(const std::vector<int>& ops) const {
    std::vector<int> rows;
    const int last = static_cast<int>(m_rows.size()) - 1;
    for (int op : ops) {
        if (op < 0 || op >= static_cast<int>(m_firstRow.size()) || m_firstRow[op] < 0)
            continue;
        for (int r = m_firstRow[op]; r < last && m_rows[r].op == op; ++r)
            rows.push_back(r);
    }
    return rows;
}

int CJournalScreen::FindNext(int currentRow) {
    const int start = findDown ? currentRow + 1 : currentRow - 1;
    const int row = FindJournalRow(m_rows, start, findDown, findText, matchCase);
    if (row < 0)
        m_prompt.Warning("Строка \"" + findText + "\" не найдена");
    return row;
}

std::string CJournalScreen::PrintPeriod() const {
    if (m_rows.size() < 2 || (m_filter.IsOn() && m_filter.DatesOnly()))
        return {};
    const std::string list = schema::Operations(Journal());
    const CVariantTree& books = m_doc.Books();
    const double first = VarToDate(books.GetField(list, m_rows.front().op, schema::kDate));
    const double last =
        VarToDate(books.GetField(list, m_rows[m_rows.size() - 2].op, schema::kDate));
    return "Операции с " + DateText(std::min(first, last)) + " г. по " +
           DateText(std::max(first, last)) + " г.";
}

bool CJournalScreen::PrintTitle(const std::function<bool(std::string&)>& askComment,
                                std::string& title) {
    title = Caption();
    if (!m_filter.IsOn())
        return true;
    if (m_filter.DatesOnly()) {
        title += " с " + DateText(m_filter.from) + " г. по " + DateText(m_filter.to) + " г.";
        return true;
    }
    std::string comment = m_printComment;
    if (!askComment(comment))
        return false;
    m_printComment = comment;
    title += " (" + (comment.empty() ? std::string("...") : comment) + ")";
    return true;
}
