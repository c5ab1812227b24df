#include "journals/income_book.h"

#include "journals/journal_rows.h"
#include "store/bytes.h"
#include "store/format.h"
#include "store/item_block.h"
#include "store/schema.h"
#include "store/variant_tree.h"

#include <algorithm>

const std::string& BookColumnHeading(int column) {
    static const std::array<std::string, kBookColumns> headings{
        "№ п/п",
        "Дата операции (число, месяц, год) ",
        "Наименование приобретенных, изготовленных товаров, выполненных работ, оказанных услуг",
        "Цена с НП без возме- щаемого НДС",
        "Сумма НДС, подлежащая возмещению (вычету)",
        "Цена с НДС (гр.5 + гр.4)",
        "Коли- чество",
        "Стоимость с НП (гр.7 х гр.4)",
        "Сумма НДС всего (гр.7 х гр.5)",
        "Общая стоимость с НДС и НП (гр.8 + гр.9)",
        "Цена единицы товара с НП",
        "Коли- чество",
        "Стоимость с НП (гр.11 х гр.12)",
        "Цена без налогов",
        "Сумма НДС (гр.14 х 20% либо гр.14 х 10%)",
        "Цена с НДС, но без НП (гр.14 + гр.15)",
        "Сумма НП (гр. 16 х на установ- ленную ставку НП)",
        "Цена с налогами (гр.16 + гр.17)",
        "Коли- чество",
        "Сумма дохода (гр.14 х гр.19)",
        "Сумма НДС (гр.20 х 20% либо гр.20 х 10%)",
        "Общая сумма с НДС (гр.20 + гр.21)",
        "Сумма НП (гр.22 х на установ- ленную ставку налога с продаж)",
        "Общая стоимость со всеми налогами (гр.22 + гр.23)",
        "Результат от сделки",
    };
    static const std::string none;
    return column >= 1 && column <= kBookColumns ? headings[column - 1] : none;
}

std::string BookHeadingInLine(int column) {
    std::string text = BookColumnHeading(column);
    for (size_t at; (at = text.find("- ")) != std::string::npos;)
        text.erase(at, 2);
    // The date's heading ends in a blank on the form.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string BookMonthName(int month) {
    static const char* const names[] = {"январь",   "февраль", "март",   "апрель",
                                        "май",      "июнь",    "июль",   "август",
                                        "сентябрь", "октябрь", "ноябрь", "декабрь"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

const std::vector<CBookGroup>& BookGroups() {
    static const std::string perUnit = "По единице товара (выполненной работе, оказанной услуге)";
    static const std::vector<CBookGroup> groups{
        {4, 10, 0,
         "Стоимостные показатели приобретенных, изготовленных товаров, выполненных работ, "
         "оказанных услуг в пользу индивидуального предпринимателя (руб.)"},
        {4, 6, 1, perUnit},
        {11, 13, 0,
         "Стоимостные показатели выполненных работ, оказанных услуг, приобретенных товаров, "
         "подлежащих реализации (руб.)"},
        {14, 24, 0,
         "Стоимостные показатели реализованных товаров, выполненных работ, оказанных услуг "
         "(руб.)"},
        {14, 18, 1, perUnit},
    };
    return groups;
}

const std::array<int, kBookColumns>& BookDefaultWidths() {
    static const std::array<int, kBookColumns> widths{43, 67, 190, 60, 70, 60, 40, 60, 60,
                                                      60, 60, 40,  60, 60, 60, 60, 60, 60,
                                                      40, 60, 60,  60, 60, 60, 60};
    return widths;
}

const std::array<int, 10>& BookTotalColumns() {
    static const std::array<int, 10> columns{8, 9, 10, 13, 20, 21, 22, 23, 24, 25};
    return columns;
}

bool IsBookMoneyColumn(int column) {
    // The name (3) and the quantities (7, 12, 19) are no money.
    return column >= 4 && column <= kBookColumns && column != 7 && column != 12 && column != 19;
}

std::string WriteBookBlock(const std::vector<CBookRow>& rows) {
    CByteWriter out;
    out.u32(static_cast<uint32_t>(rows.size()));
    for (const CBookRow& row : rows) {
        out.variant(CVariant::Date(row.date));
        for (const std::string& text : row.texts)
            out.variant(CVariant(text));
    }
    return out.buffer();
}

bool ReadBookBlock(std::string_view bytes, std::vector<CBookRow>& rows) {
    rows.clear();
    CByteReader in(bytes);
    const uint32_t count = in.u32();
    // Each row takes at least a date and 23 empty strings: a count that
    // claims more rows than the bytes can hold is damage, not a reason to
    // reserve memory.
    constexpr size_t kLeastRow = 2 + 8 + kBookTexts * (2 + 4);
    if (!in.ok() || count > in.remaining() / kLeastRow)
        return false;
    for (uint32_t r = 0; r < count; ++r) {
        CBookRow row;
        const CVariant date = in.variant();
        if (!in.ok() || date.type() != VT_DATE)
            return false;
        row.date = date.date();
        for (std::string& text : row.texts) {
            const CVariant v = in.variant();
            if (!in.ok() || v.type() != VT_BSTR)
                return false;
            text = v.str();
        }
        rows.push_back(std::move(row));
    }
    return in.remaining() == 0;
}

CIncomeBook::CIncomeBook(CVariantTree& books, IPrompt& prompt, std::function<void()> changed)
    : m_books(books), m_prompt(prompt), m_changed(std::move(changed)) {}

int CIncomeBook::Count() const {
    return m_books.GetCount(schema::kDRJ);
}

double CIncomeBook::DateAt(int pos) const {
    return VarToDate(m_books.GetField(schema::kDRJ, pos, schema::kDate));
}

CBookRow CIncomeBook::Row(int pos) const {
    CBookRow row;
    row.date = DateAt(pos);
    for (int c = kBookFirstText; c <= kBookColumns; ++c) {
        const CVariant* v = m_books.FindField(schema::kDRJ, pos, schema::BookColumnField(c));
        if (v && v->type() == VT_BSTR)
            row.Text(c) = v->str();
    }
    return row;
}

std::string CIncomeBook::CellText(int pos, int column) const {
    if (column == 1)
        return std::to_string(pos + 1);
    if (column == 2)
        return DateText(DateAt(pos));
    if (column < kBookFirstText || column > kBookColumns)
        return {};
    const CVariant* v = m_books.FindField(schema::kDRJ, pos, schema::BookColumnField(column));
    return v && v->type() == VT_BSTR ? v->str() : std::string();
}

int CIncomeBook::YearOf(int pos) const {
    DateParts parts;
    if (pos < 0 || pos >= Count() || !DecodeDate(DateAt(pos), parts))
        return 0;
    return parts.year;
}

void CIncomeBook::Write(int pos, const CBookRow& row) {
    m_books.SetField(CVariant::Date(DateOnly(row.date)), schema::kDRJ, pos, schema::kDate);
    for (int c = kBookFirstText; c <= kBookColumns; ++c)
        m_books.SetField(CVariant(row.Text(c)), schema::kDRJ, pos, schema::BookColumnField(c));
}

void CIncomeBook::Changed() {
    if (m_changed)
        m_changed();
}

int CIncomeBook::Add(int pos, const CBookRow& row) {
    pos = std::clamp(pos, 0, Count());
    const int id = m_books.InsertItem(schema::kDRJ, pos);
    Write(pos, row);
    SortByDate();
    Changed();
    return m_books.FindItem(schema::kDRJ, id);
}

int CIncomeBook::Change(int pos, const CBookRow& row) {
    if (pos < 0 || pos >= Count())
        return -1;
    const int id = m_books.GetItemId(schema::kDRJ, pos);
    Write(pos, row);
    SortByDate();
    Changed();
    return m_books.FindItem(schema::kDRJ, id);
}

bool CIncomeBook::Delete(const std::vector<int>& rows) {
    if (rows.empty() || !m_prompt.AskYesNo("Удалить выделенные строки?"))
        return false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < Count())
            m_books.RemoveItem(schema::kDRJ, *it);
    Changed();
    return true;
}

std::string CIncomeBook::Copy(const std::vector<int>& rows) const {
    std::vector<CBookRow> copied;
    for (int pos : rows)
        if (pos >= 0 && pos < Count())
            copied.push_back(Row(pos));
    return WriteBookBlock(copied);
}

std::string CIncomeBook::CopyText(const std::vector<int>& rows) const {
    std::string text;
    for (int pos : rows) {
        if (pos < 0 || pos >= Count())
            continue;
        for (int c = 2; c <= kBookColumns; ++c) {
            if (c > 2)
                text += '\t';
            // A tab or line break inside a text would split the row.
            for (char ch : CellText(pos, c))
                text += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
        }
        text += '\n';
    }
    return text;
}

std::vector<int> CIncomeBook::Paste(int pos, std::string_view block, const double* newDate,
                                    bool zeroSums) {
    std::vector<CBookRow> rows;
    if (!ReadBookBlock(block, rows) || rows.empty()) {
        m_prompt.Error("Нет возможности получить данные из буфера обмена");
        return {};
    }
    pos = std::clamp(pos, 0, Count());
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (CBookRow& row : rows) {
        if (newDate)
            row.date = *newDate;
        if (zeroSums)
            for (int c = kBookFirstText; c <= kBookColumns; ++c)
                if (IsBookMoneyColumn(c))
                    row.Text(c).clear();
        ids.push_back(m_books.InsertItem(schema::kDRJ, pos));
        Write(pos, row);
        ++pos;
    }
    SortByDate();
    Changed();
    std::vector<int> positions;
    positions.reserve(ids.size());
    for (int id : ids)
        positions.push_back(m_books.FindItem(schema::kDRJ, id));
    std::sort(positions.begin(), positions.end());
    return positions;
}

void CIncomeBook::SortByDate() {
    SortItemsByDate(m_books, schema::kDRJ, Count(), [&](int p) { return DateAt(p); });
}

bool CIncomeBook::CanMoveUp(int first, int last) const {
    return first > 0 && first <= last && last < Count() && DateAt(first - 1) == DateAt(first);
}

bool CIncomeBook::CanMoveDown(int first, int last) const {
    return first >= 0 && first <= last && last + 1 < Count() && DateAt(last + 1) == DateAt(last);
}

void CIncomeBook::MoveUp(int first, int last) {
    if (!CanMoveUp(first, last))
        return;
    for (int p = first; p <= last; ++p)
        m_books.SwapItems(schema::kDRJ, p - 1, p);
    Changed();
}

void CIncomeBook::MoveDown(int first, int last) {
    if (!CanMoveDown(first, last))
        return;
    for (int p = last; p >= first; --p)
        m_books.SwapItems(schema::kDRJ, p, p + 1);
    Changed();
}

int CIncomeBook::Find(int start, bool down, const std::string& text, bool matchCase) const {
    const std::string needle = matchCase ? text : LowerText(text);
    const int n = Count();
    for (int r = start; !needle.empty() && r >= 0 && r < n; r += down ? 1 : -1)
        for (int c = 2; c <= kBookColumns; ++c) {
            const std::string cell = CellText(r, c);
            if ((matchCase ? cell : LowerText(cell)).find(needle) != std::string::npos)
                return r;
        }
    m_prompt.Warning("Строка \"" + text + "\" не найдена");
    return -1;
}

std::vector<int> CIncomeBook::RowsOfMonth(int year, int month) const {
    std::vector<int> rows;
    DateParts parts;
    for (int p = 0; p < Count(); ++p)
        if (DecodeDate(DateAt(p), parts) && parts.year == year && parts.month == month)
            rows.push_back(p);
    return rows;
}

std::array<std::string, 10> CIncomeBook::YearTotals(int year) const {
    if (year <= 0)
        return {};
    std::vector<int> rows;
    for (int p = 0; p < Count(); ++p)
        if (YearOf(p) == year)
            rows.push_back(p);
    return Totals(rows);
}

std::array<std::string, 10> CIncomeBook::Totals(const std::vector<int>& rows) const {
    const auto& columns = BookTotalColumns();
    std::array<Currency, 10> sums{};
    std::array<bool, 10> overflow{};
    for (int p : rows) {
        if (p < 0 || p >= Count())
            continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            Currency amount;
            if (!ParseAmount(CellText(p, columns[i]), amount))
                continue;
            int64_t sum = 0;
            if (__builtin_add_overflow(sums[i].raw, amount.raw, &sum))
                overflow[i] = true;
            sums[i] = Currency::FromRaw(sum);
        }
    }
    // A total beyond the range of money shows as a spreadsheet shows a number
    // that does not fit.
    std::array<std::string, 10> texts;
    for (size_t i = 0; i < columns.size(); ++i)
        texts[i] = overflow[i] ? "###" : FormatMoney(sums[i]);
    return texts;
}

std::vector<int> BookPrintYears(const CIncomeBook& book, int currentYear) {
    // Books are kept ahead of time too: the next years are there to choose.
    int last = std::max(currentYear, kBookFirstPrintYear) + 5;
    // The rows are in date order: the last one has the latest year.
    if (book.Count() > 0)
        last = std::max(last, book.YearOf(book.Count() - 1));
    std::vector<int> years;
    for (int y = kBookFirstPrintYear; y <= last; ++y)
        years.push_back(y);
    return years;
}
