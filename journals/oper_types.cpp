#include "journals/oper_types.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/ask.h"
#include "store/books.h"
#include "store/books_queries.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/typed_text.h"

#include <algorithm>

namespace {

constexpr const char* kTypeExists = "Тип операции \"%s\" уже существует";
constexpr const char* kPostingExists = "Тип проводки \"%s\" уже существует";
constexpr const char* kNoSuchAccount =
    "В плане счетов нет счёта \"%s\".\nВведите номер счёта из плана (например 68-02) или "
    "выберите счёт кнопкой \"...\"";
constexpr const char* kSameAccounts = "Проводка должна иметь по дебету и кредиту разные счета";
constexpr const char* kBadFactor = "Неверный коэффициент в поле \"Коэффициент\"";
constexpr const char* kUsedQuestion =
    "В текущем журнале есть операции типа \"%s\". Вы хотите изменить эти операции?";
constexpr const char* kDeleteType = "Удалить текущий тип операций?";
constexpr const char* kDeletePosting = "Удалить текущий тип проводок?";
constexpr const char* kMissingAccount =
    "Тип проводки \"дебет %s и кредит %s\" не может быть вставлен из буфера обмена, так как в "
    "плане счетов отсутствует счёт %s";
constexpr const char* kPasteStopped = ". Вставка из буфера обмена прекращена.";

} // namespace

std::string MissingAccountMessage(const CVariantTree& books, const CPostingRecord& r) {
    for (const std::string* side : {&r.debit, &r.credit})
        if (!AccountTextExists(books, *side))
            return FormatMessage(kMissingAccount, {r.debit, r.credit, *side});
    return {};
}

// ------------------------------------------------------------- records

void WritePostingRecord(CByteWriter& out, const CPostingRecord& r) {
    out.ansiString(r.name);
    out.ansiString(r.debit);
    out.ansiString(r.credit);
    out.ansiString(r.factor);
}

bool ReadPostingRecord(CByteReader& in, CPostingRecord& r) {
    r.name = in.ansiString();
    r.debit = in.ansiString();
    r.credit = in.ansiString();
    r.factor = in.ansiString();
    return in.ok();
}

void WriteOperTypeRecord(CByteWriter& out, const COperTypeRecord& r) {
    out.ansiString(r.name);
    out.ansiString(r.doc);
    out.i32(r.period);
    out.i32(static_cast<int32_t>(r.postings.size()));
    for (const CPostingRecord& p : r.postings)
        WritePostingRecord(out, p);
}

bool ReadOperTypeRecord(CByteReader& in, COperTypeRecord& r) {
    r.name = in.ansiString();
    r.doc = in.ansiString();
    r.period = in.i32();
    const int32_t n = in.i32();
    // Each posting takes at least four bytes: a count beyond that is damage.
    if (!in.ok() || n < 0 || static_cast<size_t>(n) > in.remaining() / 4)
        return false;
    r.postings.resize(static_cast<size_t>(n));
    for (CPostingRecord& p : r.postings)
        if (!ReadPostingRecord(in, p))
            return false;
    return true;
}

std::string PostingAccountText(const CVariantTree& books, int account, int analytic,
                               bool threeDigits) {
    // Below 1 the analytic subaccount is chosen in each operation.
    return AccountCodeOf(books, account, analytic >= 1 ? analytic : -1, threeDigits);
}

bool AccountTextExists(const CVariantTree& books, std::string_view text) {
    const int account = FindAccount(books, CodeNumber(text), CodeSubaccount(text), -1);
    if (account < 0)
        return false;
    const std::string shortName = CodeShortName(text);
    return shortName.empty() || shortName == schema::kOthers ||
           FindAnalytic(books, account, shortName, -1) >= 0;
}

CPostingRecord PostingRecordAt(const CVariantTree& books, bool threeDigits, int journal, int type,
                               int pos) {
    const std::string list = schema::PostingTypes(journal, type);
    CPostingRecord r;
    r.name = TextFieldAt(books, list, pos, schema::kCor);
    r.debit = PostingAccountText(books, IntFieldAt(books, list, pos, schema::kDebit12),
                                 IntFieldAt(books, list, pos, schema::kDebit3), threeDigits);
    r.credit = PostingAccountText(books, IntFieldAt(books, list, pos, schema::kCredit12),
                                  IntFieldAt(books, list, pos, schema::kCredit3), threeDigits);
    r.factor = TextFieldAt(books, list, pos, schema::kFactor);
    return r;
}

COperTypeRecord OperTypeRecordAt(const CVariantTree& books, bool threeDigits, int journal,
                                 int type) {
    const std::string types = schema::OperTypes(journal);
    COperTypeRecord r;
    r.name = TextFieldAt(books, types, type, schema::kOper);
    r.doc = TextFieldAt(books, types, type, schema::kDoc);
    r.period = IntFieldAt(books, types, type, schema::kPeriod) == 1 ? 1 : 0;
    const int id = books.GetItemId(types, type);
    const int n = books.GetCount(schema::PostingTypes(journal, id));
    for (int p = 0; p < n; ++p)
        r.postings.push_back(PostingRecordAt(books, threeDigits, journal, id, p));
    return r;
}

std::pair<int, int> ResolvedSide(const CVariantTree& books, std::string_view text) {
    const int account = FindAccount(books, CodeNumber(text), CodeSubaccount(text));
    const std::string shortName = CodeShortName(text);
    return {account, shortName.empty() ? 0 : FindAnalytic(books, account, shortName)};
}

void PutPostingType(CVariantTree& books, int journal, int typeId, int pos,
                    const CPostingRecord& r) {
    const std::string list = schema::PostingTypes(journal, typeId);
    auto side = [&](const std::string& text, std::string_view field12, std::string_view field3) {
        const auto [account, analytic] = ResolvedSide(books, text);
        books.SetField(CVariant(account), list, pos, field12);
        books.SetField(CVariant(analytic), list, pos, field3);
    };
    books.SetField(CVariant(r.name), list, pos, schema::kCor);
    side(r.debit, schema::kDebit12, schema::kDebit3);
    side(r.credit, schema::kCredit12, schema::kCredit3);
    books.SetField(CVariant(r.factor), list, pos, schema::kFactor);
}

std::string UniqueName(const std::string& name, const std::vector<std::string>& names) {
    std::string candidate = name;
    for (int n = 2; std::find(names.begin(), names.end(), candidate) != names.end(); ++n)
        candidate = FormatMessage("%s %d", {name, std::to_string(n)});
    return candidate;
}

std::string NormaliseBlanks(std::string_view typed) {
    return CollapseWhiteSpace(typed);
}

// ------------------------------------------------------------- COperTypes

COperTypes::COperTypes(CVekDoc& doc, CAppState& app, IPrompt& prompt)
    : m_doc(doc), m_app(app), m_prompt(prompt) {}

CVariantTree& COperTypes::Books() {
    return m_doc.Books();
}

const CVariantTree& COperTypes::Books() const {
    return m_doc.Books();
}

bool COperTypes::ThreeDigits() const {
    return m_app.threeDigits;
}

int COperTypes::Journal() const {
    const int n = Books().GetCount(schema::kJournalList);
    if (n == 0)
        return -1;
    return Books().GetItemId(schema::kJournalList, std::clamp(m_app.currentJournal, 0, n - 1));
}

std::string COperTypes::Caption() const {
    const int n = Books().GetCount(schema::kJournalList);
    const std::string name =
        n == 0 ? std::string()
               : TextFieldAt(Books(), schema::kJournalList,
                             std::clamp(m_app.currentJournal, 0, n - 1), schema::kJournal);
    return "Типы операций журнала \"" + name + "\"";
}

std::string COperTypes::TypesList() const {
    return schema::OperTypes(Journal());
}

std::string COperTypes::PostingsList(int type) const {
    return schema::PostingTypes(Journal(), Books().GetItemId(TypesList(), type));
}

int COperTypes::TypeCount() const {
    return Journal() < 0 ? 0 : Books().GetCount(TypesList());
}

std::string COperTypes::TypeName(int type) const {
    return TextFieldAt(Books(), TypesList(), type, schema::kOper);
}

std::string COperTypes::TypeDoc(int type) const {
    return TextFieldAt(Books(), TypesList(), type, schema::kDoc);
}

bool COperTypes::TypePeriod(int type) const {
    return IntFieldAt(Books(), TypesList(), type, schema::kPeriod) == 1;
}

int COperTypes::PostingCount(int type) const {
    if (type < 0 || type >= TypeCount())
        return 0;
    return Books().GetCount(PostingsList(type));
}

CPostingRecord COperTypes::PostingAt(int type, int pos) const {
    return PostingRecordAt(Books(), ThreeDigits(), Journal(), Books().GetItemId(TypesList(), type),
                           pos);
}

COperTypeRecord COperTypes::TypeAt(int type) const {
    return OperTypeRecordAt(Books(), ThreeDigits(), Journal(), type);
}

bool COperTypes::TypeUsed(int type) const {
    if (type < 0 || type >= TypeCount())
        return false;
    const int id = Books().GetItemId(TypesList(), type);
    const std::string ops = schema::Operations(Journal());
    const int n = Books().GetCount(ops);
    for (int o = 0; o < n; ++o)
        if (IntFieldAt(Books(), ops, o, schema::kOper) == id)
            return true;
    return false;
}

OperTypeIcon COperTypes::IconAt(int type) const {
    if (type < 0 || type >= TypeCount())
        return OperTypeIcon::Placeholder;
    if (TypeUsed(type))
        return OperTypeIcon::Used;
    return PostingCount(type) > 0 ? OperTypeIcon::WithPostings : OperTypeIcon::WithoutPostings;
}

bool COperTypes::CanAddType() const {
    return Journal() >= 0 && TypeCount() < kMaxTypes;
}

bool COperTypes::CanAddPosting(int type) const {
    return type >= 0 && type < TypeCount() && PostingCount(type) <= kMaxPostings &&
           Books().GetCount(schema::kPlan) > 0;
}

bool COperTypes::ConfirmPostingChange(int type) {
    if (!TypeUsed(type))
        return true;
    return AskToDestroy(m_prompt, FormatMessage(kUsedQuestion, {TypeName(type)}));
}

void COperTypes::Changed() {
    m_doc.MarkChanged();
}

// ------------------------------------------------------------- operation types

COperTypeForm COperTypes::ChangeTypeForm(int type) const {
    COperTypeForm form;
    form.item = type;
    form.name = TypeName(type);
    form.doc = TypeDoc(type);
    form.period = TypePeriod(type);
    return form;
}

bool COperTypes::CheckType(const COperTypeForm& form, bool* docRefused) const {
    if (docRefused)
        *docRefused = false;
    if (!form.name.empty())
        for (int t = 0; t < TypeCount(); ++t)
            if (t != form.item && TypeName(t) == form.name) {
                m_prompt.Error(FormatMessage(kTypeExists, {form.name}));
                return false;
            }
    if (!CheckTypedText(form.name, "Тип операции", m_prompt))
        return false;
    if (!CheckTypedText(form.doc, "Документ", m_prompt)) {
        if (docRefused)
            *docRefused = true;
        return false;
    }
    return true;
}

int COperTypes::ApplyType(const COperTypeForm& form, int row) {
    const std::string list = TypesList();
    int pos = form.item;
    if (form.Adding()) {
        pos = std::clamp(row, 0, TypeCount());
        Books().InsertItem(list, pos);
    }
    Books().SetField(CVariant(form.name), list, pos, schema::kOper);
    Books().SetField(CVariant(form.doc), list, pos, schema::kDoc);
    Books().SetField(CVariant(form.period ? 1 : 0), list, pos, schema::kPeriod);
    Changed();
    return pos;
}

bool COperTypes::DeleteType(int type) {
    if (type < 0 || type >= TypeCount())
        return false;
    const int n = Books().GetCount(schema::kJournalList);
    const CBooksQueries queries(Books(), ThreeDigits(), m_prompt);
    if (!queries.OperTypeFree(std::clamp(m_app.currentJournal, 0, n - 1), type, true))
        return false;
    if (!AskToDestroy(m_prompt, kDeleteType))
        return false;
    const std::string postings = PostingsList(type);
    for (int p = Books().GetCount(postings) - 1; p >= 0; --p)
        Books().RemoveItem(postings, p);
    Books().RemoveItem(TypesList(), type);
    Changed();
    return true;
}

bool COperTypes::MoveType(int type, bool up) {
    const int other = up ? type - 1 : type + 1;
    if (type < 0 || type >= TypeCount() || other < 0 || other >= TypeCount())
        return false;
    Books().SwapItems(TypesList(), type, other);
    Changed();
    return true;
}

// ------------------------------------------------------------- posting types

CPostingTypeForm COperTypes::AddPostingForm() const {
    CPostingTypeForm form;
    const int first = FirstAccountOfChart(Books());
    if (first >= 0) {
        // The first analytic subaccount ("Другие") when the account has any.
        const std::string analytics = schema::AnalyticList(first);
        const int analytic = Books().GetCount(analytics) > 0 ? Books().GetItemId(analytics, 0) : -1;
        form.debit = AccountCodeOf(Books(), first, analytic, ThreeDigits());
        form.credit = form.debit;
    }
    return form;
}

CPostingTypeForm COperTypes::ChangePostingForm(int type, int pos) const {
    const CPostingRecord r = PostingAt(type, pos);
    CPostingTypeForm form;
    form.item = pos;
    form.name = r.name;
    form.debit = r.debit;
    form.credit = r.credit;
    form.factor = r.factor;
    return form;
}

std::string COperTypes::NormaliseAccount(std::string_view typed) const {
    // The account part must name an account of the chart ("60" may stand
    // for its first subaccount "60-01"); an analytic subaccount that account
    // holds stays, as it fixes the posting's side.
    const int number = CodeNumber(typed), sub = CodeSubaccount(typed);
    if (FindAccount(Books(), number, sub, -1) < 0)
        return {};
    std::string code = NearestAccountCode(Books(), typed, ThreeDigits());
    const std::string shortName = CodeShortName(typed);
    if (code.empty() || shortName.empty())
        return code;
    const int account = FindAccount(Books(), CodeNumber(code), CodeSubaccount(code), -1);
    const int analytic = account < 0 ? -1 : FindAnalytic(Books(), account, shortName, -1);
    return analytic < 0 ? code : AccountCodeOf(Books(), account, analytic, ThreeDigits());
}

std::string COperTypes::NormaliseFactor(std::string_view typed) {
    return ParseFactor(typed).text;
}

bool COperTypes::CheckFactor(std::string_view typed) const {
    // Digits with at most one decimal separator, at least one digit.
    auto number = [](std::string_view n) {
        const size_t sep = n.find_first_of(",.");
        const std::string_view rest = sep == std::string_view::npos ? "" : n.substr(sep + 1);
        return n.find_first_of("0123456789") != std::string_view::npos &&
               rest.find_first_of(",.") == std::string_view::npos &&
               n.find_first_not_of("0123456789,.") == std::string_view::npos;
    };
    const std::string text = RemoveWhiteSpace(typed);
    std::string_view t = text;
    bool ok = false;
    if (t.ends_with('%'))
        ok = number(t.substr(0, t.size() - 1));
    else if (const size_t slash = t.find('/'); slash != std::string_view::npos)
        ok = number(t.substr(0, slash)) && number(t.substr(slash + 1));
    else
        ok = number(t);
    if (!ok)
        m_prompt.Error(kBadFactor);
    return ok;
}

PostingField COperTypes::CheckPosting(int type, const CPostingTypeForm& form) const {
    if (!form.name.empty()) {
        const std::string list = PostingsList(type);
        for (int p = 0; p < PostingCount(type); ++p)
            if (p != form.item && TextFieldAt(Books(), list, p, schema::kCor) == form.name) {
                m_prompt.Error(FormatMessage(kPostingExists, {form.name}));
                return PostingField::Name;
            }
    }
    if (!CheckTypedText(form.name, "Тип проводки", m_prompt))
        return PostingField::Name;
    for (const auto& [text, field] : {std::pair{&form.debit, PostingField::Debit},
                                      std::pair{&form.credit, PostingField::Credit}})
        if (NormaliseAccount(*text).empty()) {
            m_prompt.Error(FormatMessage(kNoSuchAccount, {*text}));
            return field;
        }
    // Texts that differ may name one side ("62-Другие" and "62" both leave
    // the analytic subaccount to each operation): compare what is stored.
    if (ResolvedSide(Books(), form.debit) == ResolvedSide(Books(), form.credit)) {
        m_prompt.Error(kSameAccounts);
        return PostingField::Debit;
    }
    return PostingField::None;
}

int COperTypes::ApplyPosting(int type, const CPostingTypeForm& form, int row) {
    int pos = form.item;
    if (form.Adding()) {
        pos = std::clamp(row, 0, PostingCount(type));
        Books().InsertItem(PostingsList(type), pos);
    }
    PutPostingType(Books(), Journal(), Books().GetItemId(TypesList(), type), pos,
                   {form.name, form.debit, form.credit, form.factor});
    Changed();
    return pos;
}

bool COperTypes::DeletePosting(int type, int pos) {
    if (pos < 0 || pos >= PostingCount(type))
        return false;
    if (!ConfirmPostingChange(type) || !AskToDestroy(m_prompt, kDeletePosting))
        return false;
    Books().RemoveItem(PostingsList(type), pos);
    Changed();
    return true;
}

bool COperTypes::MovePosting(int type, int pos, bool up) {
    const int other = up ? pos - 1 : pos + 1;
    const int n = PostingCount(type);
    if (pos < 0 || pos >= n || other < 0 || other >= n)
        return false;
    if (!ConfirmPostingChange(type))
        return false;
    Books().SwapItems(PostingsList(type), pos, other);
    Changed();
    return true;
}

// ------------------------------------------------------------- clipboard

std::string COperTypes::CopyType(int type) const {
    CByteWriter out;
    WriteOperTypeRecord(out, TypeAt(type));
    return out.buffer();
}

std::string COperTypes::CopyPosting(int type, int pos) const {
    CByteWriter out;
    WritePostingRecord(out, PostingAt(type, pos));
    return out.buffer();
}

int COperTypes::PasteType(std::string_view block, int row) {
    CByteReader in(block);
    COperTypeRecord r;
    if (Journal() < 0 || !ReadOperTypeRecord(in, r)) {
        m_prompt.Error(kClipboardNoData);
        return -1;
    }
    std::vector<std::string> names;
    names.reserve(TypeCount());
    for (int t = 0; t < TypeCount(); ++t)
        names.push_back(TypeName(t));
    COperTypeForm form;
    form.name = UniqueName(r.name, names);
    form.doc = r.doc;
    form.period = r.period == 1;
    const int pos = ApplyType(form, row);
    const int typeId = Books().GetItemId(TypesList(), pos);
    const std::string postings = schema::PostingTypes(Journal(), typeId);
    for (const CPostingRecord& p : r.postings) {
        // The type keeps the postings pasted before a missing account.
        const std::string missing = MissingAccountMessage(Books(), p);
        if (!missing.empty()) {
            m_prompt.Error(missing + kPasteStopped);
            break;
        }
        const int at = Books().GetCount(postings);
        Books().AppendItem(postings);
        PutPostingType(Books(), Journal(), typeId, at, p);
    }
    return pos;
}

int COperTypes::PastePosting(int type, std::string_view block, int row) {
    if (type < 0 || type >= TypeCount())
        return -1;
    CByteReader in(block);
    CPostingRecord r;
    if (!ReadPostingRecord(in, r)) {
        m_prompt.Error(kClipboardNoData);
        return -1;
    }
    if (!ConfirmPostingChange(type))
        return -1;
    const std::string missing = MissingAccountMessage(Books(), r);
    if (!missing.empty()) {
        m_prompt.Error(missing);
        return -1;
    }
    CPostingTypeForm form;
    form.name = r.name;
    form.debit = r.debit;
    form.credit = r.credit;
    form.factor = r.factor;
    return ApplyPosting(type, form, row);
}
