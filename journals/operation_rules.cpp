/*
 * Keeps the operations of one journal in the books tree and works out what the screens show of
 * them. Free functions read and write an operation's fields, including the analytic choices stored
 * as numbered field pairs. CPostingCache turns an operation type's posting types into posting
 * lines, caching types, postings and account codes for the life of one instance, so the books must
 * not change while it is in use. The entry dialog's helpers build the period and year combos and
 * check dates and sums through IPrompt. COperationRules edits the list: Add, Change and Paste each
 * write first, then sort by date, then find their rows again by item id.
 */
#include "journals/operation_rules.h"

#include "store/ask.h"
#include "store/books.h"
#include "store/format.h"
#include "store/item_block.h"
#include "store/schema.h"
#include "store/trim.h"
#include "store/typed_text.h"
#include "turnover/books_reader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// Reads one field of the row at `pos` of `list` as text; ReadOperation and the posting cache share
// it.
std::string Text(const CVariantTree& b, std::string_view list, int pos, std::string_view f) {
    return VarToString(b.GetField(list, pos, f));
}

} // namespace

// Reads the row field by field. The choices are the first kQCount pairs of count and subcount
// fields, in stored order, so a count of 0 gives no choices.
COperationData ReadOperation(const CVariantTree& books, int journal, int pos) {
    const std::string list = schema::Operations(journal);
    COperationData op;
    op.type = VarToInt(books.GetField(list, pos, schema::kOper));
    op.date = VarToDate(books.GetField(list, pos, schema::kDate));
    op.docType = Text(books, list, pos, schema::kDocType);
    op.doc = Text(books, list, pos, schema::kDoc);
    op.comment1 = Text(books, list, pos, schema::kComment1);
    op.period = Text(books, list, pos, schema::kPeriod);
    op.year = Text(books, list, pos, schema::kYear);
    op.comment2 = Text(books, list, pos, schema::kComment2);
    op.sum = VarToCurrency(books.GetField(list, pos, schema::kSum));
    const int n = VarToInt(books.GetField(list, pos, schema::kQCount));
    for (int k = 0; k < n; ++k)
        op.choices.emplace_back(VarToInt(books.GetField(list, pos, schema::CountField(k))),
                                VarToInt(books.GetField(list, pos, schema::SubCountField(k))));
    return op;
}

void WriteOperation(CVariantTree& books, int journal, int pos, const COperationData& op) {
    const std::string list = schema::Operations(journal);
    // The old choice count must be read before kQCount is overwritten, because it tells how many
    // stale pairs to clear below.
    const int old = VarToInt(books.GetField(list, pos, schema::kQCount));
    books.SetField(CVariant(op.type), list, pos, schema::kOper);
    books.SetField(CVariant::Date(op.date), list, pos, schema::kDate);
    books.SetField(CVariant(op.docType), list, pos, schema::kDocType);
    books.SetField(CVariant(op.doc), list, pos, schema::kDoc);
    books.SetField(CVariant(op.comment1), list, pos, schema::kComment1);
    books.SetField(CVariant(op.period), list, pos, schema::kPeriod);
    books.SetField(CVariant(op.year), list, pos, schema::kYear);
    books.SetField(CVariant(op.comment2), list, pos, schema::kComment2);
    books.SetField(CVariant(op.sum), list, pos, schema::kSum);
    const int n = static_cast<int>(op.choices.size());
    books.SetField(CVariant(n), list, pos, schema::kQCount);
    for (int k = 0; k < n; ++k) {
        books.SetField(CVariant(op.choices[k].first), list, pos, schema::CountField(k));
        books.SetField(CVariant(op.choices[k].second), list, pos, schema::SubCountField(k));
    }
    // Pairs beyond the new count are emptied so that a later read finds no leftovers. With 3
    // stored choices and 1 new one, pairs 1 and 2 are set to an empty variant; when the count
    // grows, this loop does nothing.
    for (int k = n; k < old; ++k) {
        books.SetField(CVariant(), list, pos, schema::CountField(k));
        books.SetField(CVariant(), list, pos, schema::SubCountField(k));
    }
}

std::string PostingName(std::string_view name, bool showTaxInfo) {
    return showTaxInfo ? std::string(name) : RemoveBracketed(name);
}

bool PostingAmountOf(Currency sum, const std::string& factor, Currency& amount) {
    // The coefficient text "1" is taken as it stands, without parsing, so the sum passes through
    // unchanged.
    if (factor == "1") {
        amount = sum;
        return true;
    }
    // Only std::overflow_error is caught. The amount then becomes zero and false marks the line as
    // overflowing.
    try {
        amount = PostingAmount(sum, ParseFactor(factor).value);
        return true;
    } catch (const std::overflow_error&) {
        amount = Currency{};
        return false;
    }
}

const CPostingCache::CType& CPostingCache::Type(int type) {
    // try_emplace inserts an empty entry the first time a type is asked for, and only then is the
    // type's row looked up by identifier in the journal's type list. The returned reference stays
    // valid across later inserts, because std::map never moves its elements.
    auto [it, added] = m_types.try_emplace(type);
    if (added) {
        const std::string types = schema::OperTypes(m_journal);
        const int pos = m_books.FindItem(types, type);
        it->second.name = TextFieldAt(m_books, types, pos, schema::kOper);
        it->second.doc = TextFieldAt(m_books, types, pos, schema::kDoc);
        it->second.period = IntFieldAt(m_books, types, pos, schema::kPeriod) != 0;
    }
    return it->second;
}

// Reads the posting types of one operation type once per cache. Each row gives the posting name
// (tax part kept or dropped by m_showTaxInfo), the coefficient text, and for both sides the
// account, fixed subaccount and analytics flag.
const std::vector<CPostingCache::CPosting>& CPostingCache::Postings(int type) {
    auto [it, added] = m_postings.try_emplace(type);
    if (added) {
        const std::string list = schema::PostingTypes(m_journal, type);
        const int n = m_books.GetCount(list);
        for (int p = 0; p < n; ++p) {
            CPosting pt;
            pt.name = PostingName(Text(m_books, list, p, schema::kCor), m_showTaxInfo);
            pt.factor = Text(m_books, list, p, schema::kFactor);
            pt.debit.account = IntFieldAt(m_books, list, p, schema::kDebit12);
            pt.debit.fixed = IntFieldAt(m_books, list, p, schema::kDebit3);
            pt.debit.analytics = HasAnalytics(m_books, pt.debit.account);
            pt.credit.account = IntFieldAt(m_books, list, p, schema::kCredit12);
            pt.credit.fixed = IntFieldAt(m_books, list, p, schema::kCredit3);
            pt.credit.analytics = HasAnalytics(m_books, pt.credit.account);
            it->second.push_back(std::move(pt));
        }
    }
    return it->second;
}

const std::string& CPostingCache::Code(const CSide& side,
                                       const std::vector<std::pair<int, int>>& choices) {
    // The side's analytic subaccount: fixed by the posting type, else the
    // operation's choice for the account, else the catch-all at position 0.
    int analytic = -1;
    if (side.analytics) {
        analytic = side.fixed;
        if (side.fixed < 1) {
            analytic = m_books.GetItemId(schema::AnalyticList(side.account), 0);
            // With side.account 60, fixed 0 and choices {(50,3),(60,7)}, the loop stops at the
            // second pair and the analytic is 7. Without a pair for 60 it stays the identifier at
            // position 0. Only the first matching pair counts.
            for (const auto& [acc, sub] : choices)
                if (acc == side.account) {
                    analytic = sub;
                    break;
                }
        }
    }
    // Codes are keyed by account and analytic, so -1 (an account without analytics, formatted
    // without a subaccount) and each subaccount get their own text, each formatted once per cache.
    auto [it, added] = m_codes.try_emplace({side.account, analytic});
    if (added)
        it->second = analytic < 0 ? AccountCodeOf(m_books, side.account, m_threeDigits)
                                  : AccountCodeOf(m_books, side.account, analytic, m_threeDigits);
    return it->second;
}

// Builds one line per posting type, in stored order. The side codes come from Code with this
// operation's choices, and the amount from the operation's sum and the line's coefficient.
std::vector<CPostingLine> CPostingCache::Lines(int type, Currency sum,
                                               const std::vector<std::pair<int, int>>& choices) {
    const std::vector<CPosting>& postings = Postings(type);
    std::vector<CPostingLine> lines;
    lines.reserve(postings.size());
    for (const CPosting& pt : postings) {
        CPostingLine l;
        l.name = pt.name;
        l.debit = Code(pt.debit, choices);
        l.credit = Code(pt.credit, choices);
        l.factor = pt.factor;
        // A posting whose amount overflows still yields a line, with amount zero and the overflow
        // flag set.
        l.overflow = !PostingAmountOf(sum, l.factor, l.amount);
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<CPostingLine> PostingLines(const CVariantTree& books, int journal, int type,
                                       Currency sum,
                                       const std::vector<std::pair<int, int>>& choices,
                                       bool threeDigits, bool showTaxInfo) {
    // A fresh cache per call, so nothing is reused between calls; when many operations are listed,
    // one shared CPostingCache avoids rereading.
    return CPostingCache(books, journal, threeDigits, showTaxInfo).Lines(type, sum, choices);
}

std::vector<int> ChoiceAccounts(const CVariantTree& books, int journal, int type) {
    const std::string list = schema::PostingTypes(journal, type);
    std::vector<int> accounts;
    // An account needs a choice only when it has analytics and the posting type fixes no
    // subaccount (fixed below 1), the same case in which Code looks the choice up. A linear search
    // drops duplicates, keeping the first appearance.
    auto consider = [&](int account, int fixed) {
        if (fixed >= 1 || !HasAnalytics(books, account))
            return;
        if (std::find(accounts.begin(), accounts.end(), account) == accounts.end())
            accounts.push_back(account);
    };
    // Within each row the debit side is considered before the credit side.
    for (int p = 0; p < books.GetCount(list); ++p) {
        consider(IntFieldAt(books, list, p, schema::kDebit12),
                 IntFieldAt(books, list, p, schema::kDebit3));
        consider(IntFieldAt(books, list, p, schema::kCredit12),
                 IntFieldAt(books, list, p, schema::kCredit3));
    }
    return accounts;
}

const std::vector<std::string>& PeriodTexts() {
    // The order is the combo's order: PeriodIndex returns positions in this list, so inserting an
    // entry shifts the index that every later text selects.
    static const std::vector<std::string> texts{
        "I квартал", "II квартал", "III квартал", "IV квартал", "полугодие", "9 месяцев", "год",
        "январь",    "февраль",    "март",        "апрель",     "май",       "июнь",      "июль",
        "август",    "сентябрь",   "октябрь",     "ноябрь",     "декабрь"};
    return texts;
}

std::vector<std::string> YearTexts(int currentYear, const std::string& stored) {
    // A std::set keeps the years sorted and without duplicates, so a stored year inside the range
    // is not listed twice and one outside it lands in sorted place.
    std::set<int> years;
    // The range always starts at 2000, even for an earlier current year: with currentYear 1990 it
    // is 2000 through 2005.
    for (int y = 2000; y <= std::max(currentYear, 2000) + 5; ++y)
        years.insert(y);
    // Only a four-digit text is added: with stored "1999" the list then begins with "1999", while
    // an empty or malformed text adds nothing.
    if (stored.size() == 4 && IsDigitsOnly(stored))
        years.insert(IntOfText(stored));
    std::vector<std::string> texts;
    texts.reserve(years.size());
    for (int y : years)
        texts.push_back(std::to_string(y));
    return texts;
}

int PeriodIndex(const std::string& stored) {
    const auto& texts = PeriodTexts();
    auto it = std::find(texts.begin(), texts.end(), stored);
    // A text not in the list, including an empty one, selects the first entry, "I квартал".
    return it == texts.end() ? 0 : static_cast<int>(it - texts.begin());
}

int YearIndex(const std::vector<std::string>& years, const std::string& stored, double workDate,
              int currentYear) {
    auto at = [&years](const std::string& year) {
        auto it = std::find(years.begin(), years.end(), year);
        return it == years.end() ? -1 : static_cast<int>(it - years.begin());
    };
    // Fallback order: the stored year, then the year of workDate when it decodes, then
    // currentYear.
    if (const int i = at(stored); i >= 0)
        return i;
    DateParts parts{};
    if (DecodeDate(workDate, parts))
        if (const int i = at(std::to_string(parts.year)); i >= 0)
            return i;
    const int i = at(std::to_string(currentYear));
    // When none of them is listed, the last year is chosen; an empty list gives -1.
    return i >= 0 ? i : static_cast<int>(years.size()) - 1;
}

std::string OperationDescription(const CVariantTree& books, int journal, const COperationData& op) {
    // The two flags affect only posting names and account codes, not Type, so passing false for
    // both leaves the description unchanged.
    CPostingCache cache(books, journal, false, false);
    return OperationDescription(cache.Type(op.type), op);
}

std::string OperationDescription(const CPostingCache::CType& type, const COperationData& op) {
    std::string text = type.name;
    // Types with the period flag add the period and the year, each shown as "..." when empty: name
    // "N", period "I квартал" and no year give "N I квартал ... г.".
    if (type.period) {
        text += " " + (op.period.empty() ? std::string("...") : op.period) + " " +
                (op.year.empty() ? std::string("...") : op.year) + " г.";
    }
    // comment1 follows in parentheses only when it is not empty.
    if (!op.comment1.empty())
        text += " (" + op.comment1 + ")";
    return text;
}

bool CheckOperationDate(const CVariantTree& books, double date, IPrompt& prompt) {
    const double date0 = VarToDate(books.GetProperty(schema::kDate0));
    // The time part is cut before comparing, so any time on the _Date0 day itself passes. Only
    // earlier days are refused, after an error message.
    if (DateOnly(date) < date0) {
        prompt.Error("Введите более позднюю дату");
        return false;
    }
    return true;
}

bool CheckOperationSum(std::string_view text, Currency& sum, IPrompt& prompt) {
    return CheckTypedAmount(text, "Сумма", sum, prompt);
}

bool ConfirmUnusualDate(const CVariantTree& books, double date, double workingDate, IPrompt& prompt,
                        const char* ending) {
    date = DateOnly(date);
    const double from = VarToDate(books.GetProperty(schema::kDate1));
    const double to = VarToDate(books.GetProperty(schema::kDate2));
    std::string question;
    // The period check applies only when _Date1 is set (positive) and _Date2 is not before it. It
    // takes precedence: a date outside the period is asked about only for that reason, and the
    // working-date test runs only otherwise.
    if (from > 0 && to >= from && (date < from || date > to))
        question = FormatMessage("Дата %s лежит вне отчётного периода с %s по %s.",
                                 {DateText(date), DateText(from), DateText(to)});
    else if (workingDate > 0 && std::abs(date - DateOnly(workingDate)) > 366)
        question = FormatMessage("Дата %s отстоит от рабочей даты %s больше чем на год.",
                                 {DateText(date), DateText(DateOnly(workingDate))});
    // More than 366 days either way from the working date's day counts as over a year. With no
    // question the date is accepted without asking; otherwise the user's answer decides.
    return question.empty() || prompt.AskYesNo(question + "\n" + ending);
}

int COperationRules::Count(int journal) const {
    return m_books.GetCount(schema::Operations(journal));
}

bool COperationRules::ConfirmAdd(int journal, const std::string& journalName) const {
    const int n = Count(journal);
    // Up to kAskAbove (699) operations nothing is asked; from 700 on, the user is told the count
    // and may stop.
    if (n <= kAskAbove)
        return true;
    return m_prompt.AskYesNo(FormatMessage("Количество зарегистрированных в журнале \"%s\" "
                                           "операций - %d\n\nРекомендуется начать новый "
                                           "журнал.\n\nПродолжить ввод?",
                                           {journalName, std::to_string(n)}));
}

double COperationRules::DateAt(int journal, int pos) const {
    return VarToDate(m_books.GetField(schema::Operations(journal), pos, schema::kDate));
}

int COperationRules::Add(int journal, int pos, const COperationData& op) {
    const std::string list = schema::Operations(journal);
    // pos is clamped into 0..Count, so a position past the end appends and a negative one inserts
    // first.
    pos = std::clamp(pos, 0, Count(journal));
    // The item id, not the position, survives the sort below, so FindItem on it gives the
    // operation's new position.
    const int id = m_books.InsertItem(list, pos);
    WriteOperation(m_books, journal, pos, op);
    SortByDate(journal);
    return m_books.FindItem(list, id);
}

int COperationRules::Change(int journal, int pos, const COperationData& op) {
    const std::string list = schema::Operations(journal);
    // The id is taken before writing and sorting, because a changed date may move the row.
    const int id = m_books.GetItemId(list, pos);
    WriteOperation(m_books, journal, pos, op);
    SortByDate(journal);
    return m_books.FindItem(list, id);
}

bool COperationRules::Delete(int journal, const std::vector<int>& ops) {
    // An empty selection returns false without asking, as does a refusal.
    if (ops.empty() || !AskToDestroy(m_prompt, "Удалить выделенные операции?"))
        return false;
    std::vector<int> positions = ops;
    // The sorted copy hands RemoveItems ascending positions, whatever order the selection came in.
    std::sort(positions.begin(), positions.end());
    RemoveItems(m_books, schema::Operations(journal), positions);
    return true;
}

COperationsBuffer COperationRules::Copy(int journal, const std::vector<int>& ops) const {
    COperationsBuffer buffer;
    // Operations are read in the order of ops, and Paste inserts them in that same order.
    for (int pos : ops)
        buffer.push_back(ReadOperation(m_books, journal, pos));
    return buffer;
}

std::vector<int> COperationRules::Paste(int journal, int pos, const COperationsBuffer& buffer,
                                        const double* newDate, bool zeroSums) {
    // A pasted operation may no more be dated before the initial balances
    // than a typed one: it would count in no sheet. Nothing is pasted then.
    for (const COperationData& source : buffer)
        if (!CheckOperationDate(m_books, newDate ? *newDate : source.date, m_prompt))
            return {};
    // Every date was checked above before any insert, so a refusal leaves the journal untouched.
    // With newDate, each check sees that one date.
    const std::string list = schema::Operations(journal);
    pos = std::clamp(pos, 0, Count(journal));
    // All at once: a block of thousands must not walk the journal once per
    // operation.
    const std::vector<int> ids = InsertItems(m_books, list, pos, static_cast<int>(buffer.size()));
    // Each operation is written at the next position from pos, in buffer order.
    for (const COperationData& source : buffer) {
        COperationData op = source;
        if (newDate)
            op.date = *newDate;
        // zeroSums replaces each sum with a default Currency; the choices and texts are kept.
        if (zeroSums)
            op.sum = Currency{};
        WriteOperation(m_books, journal, pos, op);
        ++pos;
    }
    SortByDate(journal);
    // After the sort the pasted rows may be scattered among others. One pass over the journal
    // finds them again by id, so the result is in ascending position order.
    const std::set<int> pasted(ids.begin(), ids.end());
    std::vector<int> positions;
    const int n = Count(journal);
    for (int p = 0; p < n; ++p)
        if (pasted.count(m_books.GetItemId(list, p)))
            positions.push_back(p);
    return positions;
}

void COperationRules::SortByDate(int journal) {
    // The sort reads each position's date from the books as it needs it.
    SortItemsByDate(m_books, schema::Operations(journal), Count(journal),
                    [&](int p) { return DateAt(journal, p); });
}

bool COperationRules::CanMoveUp(int journal, int first, int last) const {
    // Moving up is allowed only within one date: the row above the block must share the first
    // row's date, so the date order kept by the sort is not broken. first must be above 0 and last
    // inside the journal.
    return first > 0 && last < Count(journal) && first <= last &&
           DateAt(journal, first - 1) == DateAt(journal, first);
}

bool COperationRules::CanMoveDown(int journal, int first, int last) const {
    // Moving down likewise needs the row below the block to share the last row's date, and that
    // row must exist.
    return first >= 0 && first <= last && last + 1 < Count(journal) &&
           DateAt(journal, last + 1) == DateAt(journal, last);
}

void COperationRules::MoveUp(int journal, int first, int last) {
    const std::string list = schema::Operations(journal);
    // Each swap moves the row above the block one step down: for first 3 and last 5, the swaps
    // (2,3), (3,4), (4,5) bring row 2 to 5 and the block to 2..4. The bounds here are those
    // CanMoveUp tests.
    for (int p = first; p <= last; ++p)
        m_books.SwapItems(list, p - 1, p);
}

void COperationRules::MoveDown(int journal, int first, int last) {
    const std::string list = schema::Operations(journal);
    // Swaps run from last downward, so the row below the block climbs to first: for first 3 and
    // last 5, the swaps (5,6), (4,5), (3,4) put row 6 at 3 and the block at 4..6.
    for (int p = last; p >= first; --p)
        m_books.SwapItems(list, p, p + 1);
}
