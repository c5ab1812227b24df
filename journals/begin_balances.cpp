#include "journals/begin_balances.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/ask.h"
#include "store/books.h"
#include "store/codepage.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/typed_text.h"

#include <algorithm>
#include <utility>

namespace {

Currency MoneyAt(const CVariantTree& books, std::string_view list, int pos,
                 std::string_view field) {
    const CVariant* v = books.FindField(list, pos, field);
    return v ? VarToCurrency(*v) : Currency{};
}

// Debit and credit totals of the lines of one "_Begin" item.
std::pair<MoneySum, MoneySum> LineTotals(const CVariantTree& books, const std::string& lines) {
    MoneySum debit = Currency{}, credit = Currency{};
    const int n = books.GetCount(lines);
    for (int p = 0; p < n; ++p) {
        AddMoney(debit, MoneyAt(books, lines, p, schema::kDebit));
        AddMoney(credit, MoneyAt(books, lines, p, schema::kCredit));
    }
    return {debit, credit};
}

void WriteAmounts(CVariantTree& books, const std::string& lines, int pos, Currency debit,
                  Currency credit) {
    books.SetField(CVariant(debit), lines, pos, schema::kDebit);
    books.SetField(CVariant(credit), lines, pos, schema::kCredit);
}

} // namespace

CBeginBalances::CBeginBalances(CVekDoc& doc, const CAppState& app, IPrompt& prompt)
    : m_doc(doc), m_app(app), m_prompt(prompt) {}

CVariantTree& CBeginBalances::Books() const {
    return m_doc.Books();
}

std::string CBeginBalances::Lines() const {
    return schema::BeginLines(m_item);
}

int CBeginBalances::AccountOfItem(int beginPos) const {
    return IntFieldAt(Books(), schema::kBegin, beginPos, schema::kCount12);
}

int CBeginBalances::OpenAccount() const {
    const CVariant* v = Books().FindFieldById(schema::kBegin, m_item, schema::kCount12);
    return v ? VarToInt(*v) : 0;
}

std::string CBeginBalances::AccountCodeText(int account) const {
    return AccountCodeOf(Books(), account, m_app.threeDigits);
}

std::string CBeginBalances::AnalyticCode(int account, int analytic) const {
    const CVariant* v =
        Books().FindFieldById(schema::AnalyticList(account), analytic, schema::kCount3);
    return v ? v->str() : std::string();
}

int CBeginBalances::LineAnalytic(int linePos) const {
    // A line without an analytic subaccount stands for "Другие".
    return IntFieldAt(Books(), Lines(), linePos, schema::kCount3);
}

// ------------------------------------------------------------ levels

bool CBeginBalances::CanOpen(int pos) const {
    return AccountLevel() && pos >= 0 && pos < Count() && HasAnalytics(Books(), AccountOfItem(pos));
}

bool CBeginBalances::Open(int pos) {
    if (!CanOpen(pos))
        return false;
    m_item = Books().GetItemId(schema::kBegin, pos);
    return true;
}

int CBeginBalances::LevelUp() {
    const int pos = Books().FindItem(schema::kBegin, m_item);
    m_item = -1;
    return pos;
}

// ------------------------------------------------------------ what is shown

std::string CBeginBalances::Caption() const {
    const std::string date = DateText(VarToDate(Books().GetProperty(schema::kDate0)));
    return AccountLevel() ? "Начальное состояние счетов на " + date
                          : "Начальное состояние аналитических субсчетов на " + date;
}

std::string CBeginBalances::AccountLine() const {
    if (AccountLevel())
        return {};
    const int account = OpenAccount();
    return "Счёт " + AccountCodeText(account) + " - " + AccountNameOf(Books(), account);
}

int CBeginBalances::Count() const {
    return Books().GetCount(AccountLevel() ? std::string(schema::kBegin) : Lines());
}

CBeginRow CBeginBalances::Row(int pos) const {
    CBeginRow row;
    const CVariantTree& books = Books();
    if (AccountLevel()) {
        const int account = AccountOfItem(pos);
        row.code = AccountCodeText(account);
        row.analytics = HasAnalytics(books, account);
        std::tie(row.debit, row.credit) =
            LineTotals(books, schema::BeginLines(books.GetItemId(schema::kBegin, pos)));
    } else {
        const std::string lines = Lines();
        row.code = AnalyticCode(OpenAccount(), LineAnalytic(pos));
        row.debit = MoneyAt(books, lines, pos, schema::kDebit);
        row.credit = MoneyAt(books, lines, pos, schema::kCredit);
    }
    return row;
}

MoneySum CBeginBalances::Total(MoneySum CBeginRow::*side) const {
    MoneySum total = Currency{};
    for (int p = 0, n = Count(); total && p < n; ++p) {
        const MoneySum row = Row(p).*side;
        if (!row)
            return row;
        AddMoney(total, *row);
    }
    return total;
}

// ------------------------------------------------------------ the entry dialog

CBeginEntry CBeginBalances::NewEntry() const {
    CBeginEntry entry;
    if (AccountLevel()) {
        const int account = FirstAccountOfChart(Books());
        if (account >= 0)
            entry.code = AccountCodeText(account);
        entry.amountsEnabled = AmountsAllowed(entry.code);
    } else {
        const std::string analytics = schema::AnalyticList(OpenAccount());
        if (Books().GetCount(analytics) > 0)
            entry.code = AnalyticCode(OpenAccount(), Books().GetItemId(analytics, 0));
    }
    return entry;
}

bool CBeginBalances::EntryOf(int pos, CBeginEntry& entry) const {
    const CVariantTree& books = Books();
    entry = CBeginEntry{};
    if (AccountLevel()) {
        const int account = AccountOfItem(pos);
        if (HasAnalytics(books, account)) {
            m_prompt.Show("Для счетов, имеющих аналитические субсчета, команда \"Изменить\" "
                          "не действует",
                          MsgButtons::Ok, MsgIcon::None);
            return false;
        }
        const std::string lines = schema::BeginLines(books.GetItemId(schema::kBegin, pos));
        entry.code = AccountCodeText(account);
        entry.debit = FormatMoney(MoneyAt(books, lines, 0, schema::kDebit));
        entry.credit = FormatMoney(MoneyAt(books, lines, 0, schema::kCredit));
        return true;
    }
    const std::string lines = Lines();
    const int analytic = LineAnalytic(pos);
    entry.code = AnalyticCode(OpenAccount(), analytic);
    entry.codeEnabled = analytic != 0;
    entry.debit = FormatMoney(MoneyAt(books, lines, pos, schema::kDebit));
    entry.credit = FormatMoney(MoneyAt(books, lines, pos, schema::kCredit));
    return true;
}

std::string CBeginBalances::NormalizeCode(const std::string& text) const {
    if (AccountLevel())
        return NearestAccountCode(Books(), text, m_app.threeDigits);
    return RemoveWhiteSpace(text);
}

bool CBeginBalances::AmountsAllowed(const std::string& code) const {
    if (!AccountLevel())
        return true;
    const int account = AccountOfCode(code);
    return account < 0 || !HasAnalytics(Books(), account);
}

int CBeginBalances::ChoiceOfCode(const std::string& code) const {
    return AccountLevel() ? AccountOfCode(code) : AnalyticOfCode(code);
}

std::string CBeginBalances::CodeOfChoice(int id) const {
    return AccountLevel() ? AccountCodeText(id) : AnalyticCode(OpenAccount(), id);
}

int CBeginBalances::AccountOfCode(const std::string& code) const {
    if (code.empty())
        return -1;
    return FindAccount(Books(), CodeNumber(code), CodeSubaccount(code), -1);
}

int CBeginBalances::AnalyticOfCode(const std::string& code) const {
    if (code.empty())
        return -1;
    return FindAnalytic(Books(), OpenAccount(), code, -1);
}

CBeginField CBeginBalances::Check(const CBeginEntry& entry, int editing) const {
    const CVariantTree& books = Books();
    if (AccountLevel()) {
        const int account = AccountOfCode(entry.code);
        if (account < 0) {
            m_prompt.Error(FormatMessage("Счёт %s отсутствует в плане счетов", {entry.code}));
            return CBeginField::Code;
        }
        for (int p = 0, n = books.GetCount(schema::kBegin); p < n; ++p) {
            if (p != editing && AccountOfItem(p) == account) {
                m_prompt.Error(
                    FormatMessage("Начальное состояние счёта %s уже определено", {entry.code}));
                return CBeginField::Code;
            }
        }
    } else {
        const int analytic = AnalyticOfCode(entry.code);
        if (analytic < 0) {
            m_prompt.Error(FormatMessage("Счёт %s не имеет аналитического субсчёта \"%s\"",
                                         {AccountCodeText(OpenAccount()), entry.code}));
            return CBeginField::Code;
        }
        const std::string lines = Lines();
        for (int p = 0, n = books.GetCount(lines); p < n; ++p) {
            if (p != editing && LineAnalytic(p) == analytic) {
                m_prompt.Error(
                    FormatMessage("Начальное состояние аналитического субсчёта '%s' уже определено",
                                  {entry.code}));
                return CBeginField::Code;
            }
        }
    }
    Currency amount;
    if (!CheckTypedAmount(entry.debit, "Дебет", amount, m_prompt))
        return CBeginField::Debit;
    if (!CheckTypedAmount(entry.credit, "Кредит", amount, m_prompt))
        return CBeginField::Credit;
    return CBeginField::None;
}

// ------------------------------------------------------------ changes

void CBeginBalances::ClearLines(int item) {
    CVariantTree& books = Books();
    const std::string lines = schema::BeginLines(item);
    for (int p = books.GetCount(lines); p-- > 0;)
        books.RemoveItem(lines, p);
}

void CBeginBalances::WriteAccount(int pos, int account, Currency debit, Currency credit) {
    CVariantTree& books = Books();
    books.SetField(CVariant(account), schema::kBegin, pos, schema::kCount12);
    const std::string lines = schema::BeginLines(books.GetItemId(schema::kBegin, pos));
    if (books.GetCount(lines) == 0)
        books.AppendItem(lines);
    // The amounts of an account with analytic subaccounts are entered per
    // analytic subaccount; its first line stands for "Другие".
    if (HasAnalytics(books, account))
        debit = credit = Currency{};
    WriteAmounts(books, lines, 0, debit, credit);
}

int CBeginBalances::Add(int pos, const CBeginEntry& entry) {
    CVariantTree& books = Books();
    Currency debit, credit;
    // Read as Check read them: what is stored is what was checked.
    ReadMoneyText(entry.debit, debit);
    ReadMoneyText(entry.credit, credit);
    int id = 0;
    if (AccountLevel()) {
        const int account = AccountOfCode(entry.code);
        pos = std::clamp(pos, 0, books.GetCount(schema::kBegin));
        id = books.InsertItem(schema::kBegin, pos);
        // A list left behind by damaged books must not lend its lines.
        ClearLines(id);
        WriteAccount(pos, account, debit, credit);
        SortAccounts();
        m_doc.MarkChanged();
        return books.FindItem(schema::kBegin, id);
    }
    const std::string lines = Lines();
    pos = std::clamp(pos, 0, books.GetCount(lines));
    id = books.InsertItem(lines, pos);
    books.SetField(CVariant(AnalyticOfCode(entry.code)), lines, pos, schema::kCount3);
    WriteAmounts(books, lines, pos, debit, credit);
    SortLines();
    m_doc.MarkChanged();
    return books.FindItem(lines, id);
}

int CBeginBalances::Change(int pos, const CBeginEntry& entry) {
    CVariantTree& books = Books();
    Currency debit, credit;
    // Read as Check read them: what is stored is what was checked.
    ReadMoneyText(entry.debit, debit);
    ReadMoneyText(entry.credit, credit);
    if (AccountLevel()) {
        const int id = books.GetItemId(schema::kBegin, pos);
        WriteAccount(pos, AccountOfCode(entry.code), debit, credit);
        SortAccounts();
        m_doc.MarkChanged();
        return books.FindItem(schema::kBegin, id);
    }
    const std::string lines = Lines();
    const int id = books.GetItemId(lines, pos);
    // "Другие" keeps its place; only its amounts change.
    if (LineAnalytic(pos) != 0)
        books.SetField(CVariant(AnalyticOfCode(entry.code)), lines, pos, schema::kCount3);
    WriteAmounts(books, lines, pos, debit, credit);
    SortLines();
    m_doc.MarkChanged();
    return books.FindItem(lines, id);
}

bool CBeginBalances::Delete(int pos) {
    CVariantTree& books = Books();
    if (pos < 0 || pos >= Count())
        return false;
    if (AccountLevel()) {
        const bool analytics = HasAnalytics(books, AccountOfItem(pos));
        if (!AskToDestroy(m_prompt,
                          analytics ? "Удалить текущий счёт вместе с его аналитическими субсчетами?"
                                    : "Удалить текущий счёт?"))
            return false;
        ClearLines(books.GetItemId(schema::kBegin, pos));
        books.RemoveItem(schema::kBegin, pos);
        m_doc.MarkChanged();
        return true;
    }
    if (LineAnalytic(pos) == 0) {
        m_prompt.Show("Аналитический субсчёт \"Другие\" удалить нельзя", MsgButtons::Ok,
                      MsgIcon::None);
        return false;
    }
    if (!AskToDestroy(m_prompt, "Удалить текущий аналитический субсчёт?"))
        return false;
    books.RemoveItem(Lines(), pos);
    m_doc.MarkChanged();
    return true;
}

// ------------------------------------------------------------ order

void CBeginBalances::SortAccounts() {
    CVariantTree& books = Books();
    const int n = books.GetCount(schema::kBegin);
    auto numbers = [&](int pos) {
        const int account = AccountOfItem(pos);
        auto field = [&](std::string_view name) {
            const CVariant* v = books.FindFieldById(schema::kPlan, account, name);
            return v ? VarToInt(*v) : 0;
        };
        return std::pair(field(schema::kCount1), field(schema::kCount2));
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int p = 0; p + 1 < n; ++p) {
            if (numbers(p) > numbers(p + 1)) {
                books.SwapItems(schema::kBegin, p, p + 1);
                swapped = true;
            }
        }
    }
}

void CBeginBalances::SortLines() {
    CVariantTree& books = Books();
    const std::string lines = Lines();
    const int n = books.GetCount(lines);
    int first = 0;
    for (int p = 0; p < n; ++p) {
        if (LineAnalytic(p) == 0) {
            if (p != 0)
                books.SwapItems(lines, 0, p);
            first = 1; // "Другие" stays first; the others follow by short name
            break;
        }
    }
    const int account = OpenAccount();
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int p = first; p + 1 < n; ++p) {
            if (CompareAnsi(AnalyticCode(account, LineAnalytic(p)),
                            AnalyticCode(account, LineAnalytic(p + 1))) > 0) {
                books.SwapItems(lines, p, p + 1);
                swapped = true;
            }
        }
    }
}
