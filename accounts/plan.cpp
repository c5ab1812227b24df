/*
 * Keeps the chart of accounts and each account's analytic subaccounts in the books, and enforces
 * the rules for editing them. The dialog asks CPlan for a starting form, runs NormaliseCode and
 * NormaliseName as fields lose the focus, calls Check on OK and then Apply; deletes and pastes run
 * their own checks directly. Every write ends in Changed, and writes to the chart also go through
 * RestoreOrder, so the chart stays sorted by number then subaccount and the three-digit flag
 * follows the data. CopyAccount and CopyAnalytic build clipboard blocks that the paste methods
 * read back, merging into existing items instead of duplicating them.
 */
#include "accounts/plan.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/ask.h"
#include "store/books.h"
#include "store/books_queries.h"
#include "store/bytes.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/typed_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const kEnterNumber = "Введите номер счёта";
const char* const kNumberRange = "Номер счёта должен лежать в диапазоне от 1 до 999";
const char* const kSubRange = "Номер субсчёта должен лежать в диапазоне от 0 до 999";
const char* const kExists = "Счёт %s уже существует";
const char* const kFirstOrderWithSubs =
    "Счёт первого порядка, имеющий субсчета, нельзя изменить на счёт второго порядка";
const char* const kNoFirstOrder = "Предварительно введите соответствующий счёт первого порядка";
const char* const kEnterShortName = "Введите краткое имя (идентификатор) аналитического субсчёта";
const char* const kShortNameDigit =
    "Краткое имя (идентификатор) аналитического субсчёта не должно начинаться с цифры";
const char* const kAnalyticExists = "Аналитический субсчёт \"%s\" уже существует";

const char* const kHasAnalytics = "Счёт %s - \"%s\" имеет аналитические субсчета. Предварительно "
                                  "удалите эти аналитические субсчета.";
const char* const kHasSubaccounts =
    "Счёт %s - \"%s\" имеет субсчета. Предварительно удалите эти субсчета.";
const char* const kDeleteAccount = "Удалить текущий счёт?";
const char* const kOthersLast = "Аналитический субсчёт \"Другие\" удаляется в последнюю очередь";
const char* const kDeleteAnalytic = "Удалить текущий аналитический субсчёт?";

const char* const kPasteNoFirstOrder =
    "Счёт %s - \"%s\" не может быть вставлен из буфера обмена, так как в плане счетов "
    "отсутствует соответствующий счёт первого порядка";
const char* const kPasteFirstOrderAnalytics =
    "Счёт %s - \"%s\" не может быть вставлен из буфера обмена, так как соответствующий счёт "
    "первого порядка уже имеет аналитические субсчета";
const char* const kPasteHasSubaccounts =
    "Аналитические субсчета счёта %s - \"%s\" не могут быть вставлены из буфера обмена, так как "
    "этот счёт уже имеет обычные субсчета";
const char* const kNoClipboardData = "Нет возможности получить данные из буфера обмена";

// The numbers -2 and -1 are the only ones outside 1..999 that a chart row may carry;
// ChangeAccountForm makes their code read-only, and ReadAccountBlock accepts them only with
// subaccount 0.
bool IsSpecialNumber(int number) {
    return number == -2 || number == -1;
}

// Only ASCII digits count, so a Cyrillic or other non-ASCII first byte is never taken for a digit.
bool StartsWithDigit(std::string_view s) {
    return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

// A short name the books can hold: not empty and not starting with a digit.
bool ValidShortName(std::string_view s) {
    return !s.empty() && !StartsWithDigit(s);
}

// One account as read from an account clipboard block: its numbers, its name and its analytic
// subaccounts as (short name, name) pairs in block order.
struct CAccountBlock {
    int number = 0;
    int sub = 0;
    std::string name;
    std::vector<std::pair<std::string, std::string>> analytics;
};

// A block from the clipboard may come from another program or be cut
// short: only a whole block with numbers and short names the books can hold
// is taken.
bool ReadAccountBlock(std::string_view bytes, CAccountBlock& block) {
    // Reads the CopyAccount layout; all four header fields are read before in.ok() is tested once.
    CByteReader in(bytes);
    const int32_t n = in.i32();
    block.number = in.i32();
    block.sub = in.i32();
    block.name = in.ansiString();
    // A count above half the unread bytes is refused before the loop, so the number of iterations
    // is bounded by the block's size and not by the stored count.
    if (!in.ok() || n < 0 || static_cast<size_t>(n) > in.remaining() / 2)
        return false;
    for (int32_t k = 0; k < n; ++k) {
        std::string shortName = in.ansiString();
        std::string name = in.ansiString();
        // A cut-short string, or a short name that is empty or starts with a digit, rejects the
        // whole block; analytics already added stay in block, but the caller drops it on false.
        if (!in.ok() || !ValidShortName(shortName))
            return false;
        block.analytics.emplace_back(std::move(shortName), std::move(name));
    }
    // Example: number 60 with sub 5 passes as ordinary; -1 passes only with sub 0; number 0 or
    // 1000 is refused whatever the subaccount.
    const bool ordinary =
        block.number >= 1 && block.number <= 999 && block.sub >= 0 && block.sub <= 999;
    const bool special = IsSpecialNumber(block.number) && block.sub == 0;
    return ordinary || special;
}

} // namespace

// Analytic subaccounts take precedence, so an account that has both shows the analytics icon.
PlanIcon PlanIconAt(const CVariantTree& books, int pos) {
    if (HasAnalytics(books, books.GetItemId(schema::kPlan, pos)))
        return PlanIcon::WithAnalytics;
    return HasSubaccountsAt(books, pos) ? PlanIcon::WithSubaccounts : PlanIcon::Plain;
}

bool HasSubaccountsAt(const CVariantTree& books, int pos) {
    // A row that is itself a subaccount never counts as having subaccounts. For a first-order row
    // the whole chart is scanned, not only the rows after it: row 60/0 gives true if 60/1 stands
    // anywhere.
    if (VarToInt(books.GetField(schema::kPlan, pos, schema::kCount2)) != 0)
        return false;
    const int number = VarToInt(books.GetField(schema::kPlan, pos, schema::kCount1));
    const int n = books.GetCount(schema::kPlan);
    for (int p = 0; p < n; ++p)
        if (VarToInt(books.GetField(schema::kPlan, p, schema::kCount1)) == number &&
            VarToInt(books.GetField(schema::kPlan, p, schema::kCount2)) != 0)
            return true;
    return false;
}

CPlan::CPlan(CVekDoc& doc, CAppState& app, IPrompt& prompt)
    : m_doc(doc), m_app(app), m_prompt(prompt) {}

CVariantTree& CPlan::Books() {
    return m_doc.Books();
}
const CVariantTree& CPlan::Books() const {
    return m_doc.Books();
}
bool CPlan::ThreeDigits() const {
    return m_app.threeDigits;
}

// ------------------------------------------------------------------- rows

int CPlan::AccountCount() const {
    return Books().GetCount(schema::kPlan);
}
int CPlan::AccountId(int pos) const {
    return Books().GetItemId(schema::kPlan, pos);
}
int CPlan::AccountPos(int id) const {
    return Books().FindItem(schema::kPlan, id);
}

CPlan::CNumbers CPlan::NumbersAt(int pos) const {
    return {VarToInt(Books().GetField(schema::kPlan, pos, schema::kCount1)),
            VarToInt(Books().GetField(schema::kPlan, pos, schema::kCount2))};
}

// The code's form depends on the three-digit flag, which Changed recomputes after each edit.
std::string CPlan::CodeAt(int pos) const {
    const CNumbers n = NumbersAt(pos);
    return AccountCode(n.number, n.sub, ThreeDigits());
}

std::string CPlan::NameAt(int pos) const {
    return Books().GetField(schema::kPlan, pos, schema::kName).str();
}

int CPlan::AnalyticCount(int account) const {
    return Books().GetCount(schema::AnalyticList(account));
}

std::string CPlan::ShortNameAt(int account, int pos) const {
    return Books().GetField(schema::AnalyticList(account), pos, schema::kCount3).str();
}

std::string CPlan::AnalyticNameAt(int account, int pos) const {
    return Books().GetField(schema::AnalyticList(account), pos, schema::kName).str();
}

std::string CPlan::AccountCaption(int account) const {
    return "Счёт " + AccountCodeOf(Books(), account, ThreeDigits()) + " - " +
           AccountNameOf(Books(), account);
}

// Same test as HasSubaccountsAt but by account number, for callers that hold a number rather than
// a row, as CheckCode and PasteAccount do.
bool CPlan::HasSubaccountsOf(int number) const {
    const int n = AccountCount();
    for (int p = 0; p < n; ++p) {
        const CNumbers a = NumbersAt(p);
        if (a.number == number && a.sub != 0)
            return true;
    }
    return false;
}

// ------------------------------------------------------------ the dialog

CAccountForm CPlan::AddAccountForm() const {
    return CAccountForm{};
}

CAccountForm CPlan::ChangeAccountForm(int pos) const {
    CAccountForm form;
    form.item = AccountId(pos);
    form.code = CodeAt(pos);
    form.name = NameAt(pos);
    // The two special entries of a DOS chart are not numbers the user can type.
    form.codeReadOnly = IsSpecialNumber(NumbersAt(pos).number);
    return form;
}

CAccountForm CPlan::AddAnalyticForm(int account) const {
    CAccountForm form;
    form.mode = PlanMode::Analytics;
    form.account = account;
    // The first analytic subaccount of an account is always "Другие".
    if (AnalyticCount(account) == 0) {
        form.code = std::string(schema::kOthers);
        form.codeReadOnly = true;
    }
    return form;
}

CAccountForm CPlan::ChangeAnalyticForm(int account, int pos) const {
    CAccountForm form;
    form.mode = PlanMode::Analytics;
    form.account = account;
    form.item = Books().GetItemId(schema::AnalyticList(account), pos);
    form.code = ShortNameAt(account, pos);
    form.name = AnalyticNameAt(account, pos);
    // The analytic item with id 0 keeps its short name read-only; DeleteAnalytic likewise lets id
    // 0 go only last.
    form.codeReadOnly = form.item == 0;
    return form;
}

// Read-only codes come back untouched, an analytic short name loses all whitespace, and an account
// code is split into number and subaccount and rebuilt by AccountCode, so it follows the current
// three-digit setting.
std::string CPlan::NormaliseCode(const CAccountForm& form, std::string_view typed) const {
    if (form.codeReadOnly)
        return std::string(typed);
    if (form.mode == PlanMode::Analytics)
        return RemoveWhiteSpace(typed);
    return AccountCode(CodeNumber(typed), CodeSubaccount(typed), ThreeDigits());
}

std::string CPlan::NormaliseName(std::string_view typed) {
    return CollapseWhiteSpace(typed);
}

bool CPlan::Check(const CAccountForm& form, bool* nameRefused) const {
    // Cleared first, so the caller sees false on success and on code refusals. The code is checked
    // before the name, so when both are bad only the code's message is shown.
    if (nameRefused)
        *nameRefused = false;
    // The account code is rewritten from its digits; a short name is kept as
    // typed and is checked like the name.
    if (!CheckCode(form) || (form.mode == PlanMode::Analytics && !form.codeReadOnly &&
                             !CheckTypedText(form.code, form.CodeLabel(), m_prompt)))
        return false;
    if (!CheckTypedText(form.name, "Наименование", m_prompt)) {
        if (nameRefused)
            *nameRefused = true;
        return false;
    }
    return true;
}

bool CPlan::CheckCode(const CAccountForm& form) const {
    if (form.mode == PlanMode::Analytics) {
        if (form.codeReadOnly)
            return true;
        const std::string& c = form.code;
        if (c.empty()) {
            m_prompt.Error(kEnterShortName);
            return false;
        }
        if (StartsWithDigit(c)) {
            m_prompt.Error(kShortNameDigit);
            return false;
        }
        // The item being changed is not its own duplicate; when adding, item is -1, so any match
        // is refused.
        const int same = FindAnalytic(Books(), form.account, c, -1);
        if (same >= 0 && same != form.item) {
            m_prompt.Error(FormatMessage(kAnalyticExists, {c}));
            return false;
        }
        return true;
    }

    if (form.codeReadOnly)
        return true;
    const int n = CodeNumber(form.code);
    const int s = CodeSubaccount(form.code);
    // Both parts zero counts as no code typed; a code with number 0 but a subaccount fails the
    // range check just below.
    if (n == 0 && s == 0) {
        m_prompt.Error(kEnterNumber);
        return false;
    }
    if (n < 1 || n > 999) {
        m_prompt.Error(kNumberRange);
        return false;
    }
    if (s < 0 || s > 999) {
        m_prompt.Error(kSubRange);
        return false;
    }
    // A duplicate is refused unless it is the item being changed, so saving an account under its
    // own code passes.
    const int count = AccountCount();
    for (int p = 0; p < count; ++p) {
        const CNumbers a = NumbersAt(p);
        if (a.number == n && a.sub == s && AccountId(p) != form.item) {
            m_prompt.Error(FormatMessage(kExists, {AccountCode(n, s, ThreeDigits())}));
            return false;
        }
    }
    // Example: 60/0 with subaccount 60/1 may not become 60/2 or 61/3, since its subaccounts would
    // lose their first-order account. The stored numbers are read, which holds only because Apply
    // runs after Check.
    if (!form.Adding() && s != 0) {
        const CNumbers old = NumbersAt(AccountPos(form.item));
        if (old.sub == 0 && HasSubaccountsOf(old.number)) {
            m_prompt.Error(kFirstOrderWithSubs);
            return false;
        }
    }
    if (s != 0) {
        // The first-order account must stay: the one being changed into a
        // subaccount of its own number does not count.
        const int parent = FindAccount(Books(), n, 0, -1);
        // Example: a lone 60/0 changed to 60/5 finds itself as the parent and is refused, as no
        // 60/0 would remain.
        if (parent < 0 || parent == form.item) {
            m_prompt.Error(kNoFirstOrder);
            return false;
        }
        // An account has either subaccounts or analytic subaccounts; a
        // subaccount that already stood under it (in books made elsewhere)
        // may still be renamed.
        const bool alreadyUnder = !form.Adding() && NumbersAt(AccountPos(form.item)).number == n;
        if (!alreadyUnder && HasAnalytics(Books(), parent)) {
            m_prompt.Error(
                FormatMessage(kHasAnalytics, {AccountCodeOf(Books(), parent, ThreeDigits()),
                                              AccountNameOf(Books(), parent)}));
            return false;
        }
    }
    return true;
}

// Analytic mode inserts an item when adding, writes short name and name, re-sorts the list and
// returns the position found by id; account mode does the same on the chart, with renumbering and
// RestoreOrder.
int CPlan::Apply(const CAccountForm& form, int row) {
    CVariantTree& books = Books();
    if (form.mode == PlanMode::Analytics) {
        const std::string list = schema::AnalyticList(form.account);
        int id = form.item;
        if (form.Adding()) {
            const int count = books.GetCount(list);
            // A row outside 0..count means append: row -1 with four items inserts at 4.
            int pos = row < 0 || row > count ? count : row;
            // "Другие" stays first.
            if (count > 0 && pos == 0)
                pos = 1;
            id = books.InsertItem(list, pos);
        }
        books.SetFieldById(CVariant(form.code), list, id, schema::kCount3);
        books.SetFieldById(CVariant(form.name), list, id, schema::kName);
        Changed();
        // The list is sorted after the write, so the position returned comes from FindItem on the
        // id, not from pos.
        SortAnalytics(books, form.account, form.code);
        return books.FindItem(list, id);
    }

    int id = form.item;
    if (form.Adding()) {
        const int count = AccountCount();
        // A new row goes in at the requested row first; RestoreOrder then moves it to its numeric
        // place.
        id = books.InsertItem(schema::kPlan, row < 0 || row > count ? count : row);
    }
    // Read-only codes, the -2 and -1 entries, keep their numbers; only the name is written.
    if (!form.codeReadOnly) {
        const int n = CodeNumber(form.code);
        const int s = CodeSubaccount(form.code);
        if (!form.Adding()) {
            // A first-order account takes its subaccounts to its new number.
            const CNumbers old = NumbersAt(AccountPos(id));
            // Example: changing 60/0 to 62/0 rewrites 60/1 and 60/2 to 62/1 and 62/2. The old
            // numbers are read from the books, so this must run before the item's own Count1 and
            // Count2 are overwritten.
            if (old.sub == 0 && s == 0 && old.number != n) {
                const int count = AccountCount();
                for (int p = 0; p < count; ++p) {
                    const CNumbers a = NumbersAt(p);
                    if (a.number == old.number && a.sub != 0)
                        books.SetField(CVariant(n), schema::kPlan, p, schema::kCount1);
                }
            }
        }
        books.SetFieldById(CVariant(n), schema::kPlan, id, schema::kCount1);
        books.SetFieldById(CVariant(s), schema::kPlan, id, schema::kCount2);
    }
    books.SetFieldById(CVariant(form.name), schema::kPlan, id, schema::kName);
    RestoreOrder();
    Changed();
    // Taken by id after RestoreOrder, so it is the row's sorted position.
    return AccountPos(id);
}

void CPlan::RestoreOrder() {
    // A stable sort on the numbers: what exchanging neighbours until nothing
    // moves gives, without its quadratic time on a long chart.
    CVariantTree& books = Books();
    // Equal number pairs keep their current relative order. Example: rows 61/0, 60/1, 60/0 become
    // 60/0, 60/1, 61/0, and the -2 and -1 entries sort ahead of every ordinary account.
    const int n = AccountCount();
    struct CEntry {
        CNumbers numbers;
        int id;
    };
    std::vector<CEntry> entries;
    entries.reserve(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p)
        entries.push_back({NumbersAt(p), AccountId(p)});
    std::stable_sort(entries.begin(), entries.end(), [](const CEntry& a, const CEntry& b) {
        return std::pair(a.numbers.number, a.numbers.sub) <
               std::pair(b.numbers.number, b.numbers.sub);
    });
    // Only positions whose id differs from the sorted one are written, so an already ordered chart
    // gets no writes.
    for (int p = 0; p < n; ++p)
        if (books.GetItemId(schema::kPlan, p) != entries[static_cast<size_t>(p)].id)
            books.SetItemId(schema::kPlan, p, entries[static_cast<size_t>(p)].id);
}

// Called after every edit, delete and paste; UpdateThreeDigits recomputes m_app.threeDigits from
// the books, which changes what CodeAt and the messages show from then on.
void CPlan::Changed() {
    m_doc.MarkChanged();
    UpdateThreeDigits(Books(), m_app.threeDigits);
}

// --------------------------------------------------------------- delete

bool CPlan::DeleteAccount(int pos) {
    // An out-of-range position is ignored without a message.
    if (pos < 0 || pos >= AccountCount())
        return false;
    const int id = AccountId(pos);
    // Code and name are read before any check because every refusal message names the account.
    const std::string code = CodeAt(pos);
    const std::string name = NameAt(pos);
    if (HasAnalytics(Books(), id)) {
        m_prompt.Error(FormatMessage(kHasAnalytics, {code, name}));
        return false;
    }
    if (HasSubaccountsAt(Books(), pos)) {
        m_prompt.Error(FormatMessage(kHasSubaccounts, {code, name}));
        return false;
    }
    // The usage queries run only after the structural checks pass, and the question comes last, so
    // nothing is asked about an account that cannot be deleted.
    CBooksQueries queries(Books(), ThreeDigits(), m_prompt);
    if (!queries.AccountFreeInBalances(id, true) || !queries.AccountFreeInPostingTypes(id, true))
        return false;
    if (!AskToDestroy(m_prompt, kDeleteAccount))
        return false;
    Books().RemoveItem(schema::kPlan, pos);
    Changed();
    return true;
}

bool CPlan::DeleteAnalytic(int account, int pos) {
    const std::string list = schema::AnalyticList(account);
    const int count = Books().GetCount(list);
    if (pos < 0 || pos >= count)
        return false;
    const int id = Books().GetItemId(list, pos);
    // Id 0 is kept while other analytics remain and is exempt from the usage queries; any other id
    // must be unused in balances, operations and posting types.
    if (id == 0) {
        if (count > 1) {
            m_prompt.Error(kOthersLast);
            return false;
        }
    } else {
        CBooksQueries queries(Books(), ThreeDigits(), m_prompt);
        if (!queries.AnalyticFreeInBalances(account, id, true) ||
            !queries.FreeInOperations(account, id, true) ||
            !queries.AnalyticFreeInPostingTypes(account, id, true))
            return false;
    }
    if (!AskToDestroy(m_prompt, kDeleteAnalytic))
        return false;
    Books().RemoveItem(list, pos);
    Changed();
    return true;
}

// ------------------------------------------------------------ clipboard

std::string CPlan::CopyAccount(int pos) const {
    // Writes what ReadAccountBlock reads: analytic count, number, subaccount, name, then short
    // name and name of each analytic in list order.
    const int id = AccountId(pos);
    const int n = AnalyticCount(id);
    const CNumbers a = NumbersAt(pos);
    CByteWriter out;
    out.i32(n);
    out.i32(a.number);
    out.i32(a.sub);
    out.ansiString(NameAt(pos));
    for (int k = 0; k < n; ++k) {
        out.ansiString(ShortNameAt(id, k));
        out.ansiString(AnalyticNameAt(id, k));
    }
    return out.buffer();
}

// Short name then name, the order PasteAnalytic reads them in.
std::string CPlan::CopyAnalytic(int account, int pos) const {
    CByteWriter out;
    out.ansiString(ShortNameAt(account, pos));
    out.ansiString(AnalyticNameAt(account, pos));
    return out.buffer();
}

void CPlan::EnsureOthers(int account) {
    const std::string list = schema::AnalyticList(account);
    // A list that already has items is left alone, so a paste never adds a second entry; an empty
    // one gets kOthers as both short name and name at position 0.
    if (Books().GetCount(list) > 0)
        return;
    Books().InsertItem(list, 0);
    Books().SetField(CVariant(schema::kOthers), list, 0, schema::kCount3);
    Books().SetField(CVariant(schema::kOthers), list, 0, schema::kName);
}

int CPlan::PutAnalytic(int account, const std::string& shortName, const std::string& name) {
    const std::string list = schema::AnalyticList(account);
    // Merges by short name: an existing subaccount keeps its id and short name and takes only the
    // new name; an unknown one is appended, and the caller re-sorts.
    int id = FindAnalytic(Books(), account, shortName, -1);
    if (id < 0) {
        id = Books().AppendItem(list);
        Books().SetFieldById(CVariant(shortName), list, id, schema::kCount3);
    }
    Books().SetFieldById(CVariant(name), list, id, schema::kName);
    return id;
}

int CPlan::PasteAccount(std::string_view bytes) {
    CAccountBlock block;
    if (!ReadAccountBlock(bytes, block)) {
        m_prompt.Error(kNoClipboardData);
        return -1;
    }
    const std::string code = AccountCode(block.number, block.sub, ThreeDigits());
    // A pasted subaccount needs its first-order account in this chart, and that account must not
    // have analytics.
    if (block.sub != 0) {
        const int parent = FindAccount(Books(), block.number, 0, -1);
        if (parent < 0) {
            m_prompt.Error(FormatMessage(kPasteNoFirstOrder, {code, block.name}));
            return -1;
        }
        if (HasAnalytics(Books(), parent)) {
            m_prompt.Error(FormatMessage(kPasteFirstOrderAnalytics, {code, block.name}));
            return -1;
        }
    }
    // Only a first-order account can have subaccounts of its own.
    if (!block.analytics.empty() && block.sub == 0 && HasSubaccountsOf(block.number)) {
        m_prompt.Error(FormatMessage(kPasteHasSubaccounts, {code, block.name}));
        return -1;
    }

    CVariantTree& books = Books();
    // An account with the same numbers is merged: it keeps its id, takes the pasted name and
    // merges analytics by short name; only an unknown number pair appends a row.
    int id = FindAccount(books, block.number, block.sub, -1);
    if (id < 0) {
        id = books.AppendItem(schema::kPlan);
        books.SetFieldById(CVariant(block.number), schema::kPlan, id, schema::kCount1);
        books.SetFieldById(CVariant(block.sub), schema::kPlan, id, schema::kCount2);
    }
    books.SetFieldById(CVariant(block.name), schema::kPlan, id, schema::kName);
    if (!block.analytics.empty()) {
        // The fixed entry goes in first, while the list may still be empty, before any pasted
        // analytic is appended.
        EnsureOthers(id);
        for (const auto& [shortName, name] : block.analytics)
            PutAnalytic(id, shortName, name);
        SortAnalytics(books, id, {});
    }
    RestoreOrder();
    Changed();
    return AccountPos(id);
}

int CPlan::PasteAnalytic(int account, std::string_view bytes) {
    CByteReader in(bytes);
    const std::string shortName = in.ansiString();
    const std::string name = in.ansiString();
    // A cut-short block or an unusable short name gets the same message as an unreadable
    // clipboard.
    if (!in.ok() || !ValidShortName(shortName)) {
        m_prompt.Error(kNoClipboardData);
        return -1;
    }
    EnsureOthers(account);
    PutAnalytic(account, shortName, name);
    Changed();
    // The position comes from SortAnalytics for the pasted short name, since sorting may move it.
    return SortAnalytics(Books(), account, shortName);
}
