#include "journals/journal_list.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "journals/oper_types.h"
#include "store/ask.h"
#include "store/books.h"
#include "store/bytes.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/typed_text.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kEnterName = "Введите имя журнала операций";
constexpr const char* kNameExists = "Журнал операций \"%s\" уже существует";
constexpr const char* kDeleteQuestion =
    "При удалении журнала операций будут удалены все операции и все типы операций этого "
    "журнала.\n\nУдалить журнал операций \"%s\"?";
constexpr const char* kCopyOperations = "Скопировать в буфер обмена операции из журнала \"%s\"?";

// The fields of an operation that travel as they are, in the order of the block.
const std::string_view kOperationFields[] = {
    schema::kDate,   schema::kDocType, schema::kDoc,      schema::kComment1,
    schema::kPeriod, schema::kYear,    schema::kComment2, schema::kSum,
};

void SetIfPresent(CVariantTree& books, const CVariant& v, const std::string& list, int pos,
                  std::string_view field) {
    if (!v.isEmpty() && !v.isNull())
        books.SetField(v, list, pos, field);
}

} // namespace

CJournalList::CJournalList(CVekDoc& doc, CAppState& app, IPrompt& prompt)
    : m_doc(doc), m_app(app), m_prompt(prompt) {}

CVariantTree& CJournalList::Books() {
    return m_doc.Books();
}

const CVariantTree& CJournalList::Books() const {
    return m_doc.Books();
}

int CJournalList::Count() const {
    return Books().GetCount(schema::kJournalList);
}

std::string CJournalList::NameAt(int pos) const {
    return TextFieldAt(Books(), schema::kJournalList, pos, schema::kJournal);
}

void CJournalList::Changed() {
    m_app.currentJournal = 0;
    m_doc.MarkChanged();
}

CJournalForm CJournalList::ChangeForm(int pos) const {
    return {pos, NameAt(pos)};
}

std::string CJournalList::NormaliseName(std::string_view typed) {
    return NormaliseBlanks(typed);
}

bool CJournalList::Check(const CJournalForm& form) const {
    if (form.name.empty()) {
        m_prompt.Error(kEnterName);
        return false;
    }
    for (int j = 0; j < Count(); ++j)
        if (j != form.item && NameAt(j) == form.name) {
            m_prompt.Error(FormatMessage(kNameExists, {form.name}));
            return false;
        }
    return CheckTypedText(form.name, "Журнал операций", m_prompt);
}

int CJournalList::Apply(const CJournalForm& form, int row) {
    int pos = form.item;
    if (form.Adding()) {
        pos = std::clamp(row, 0, Count());
        Books().InsertItem(schema::kJournalList, pos);
    }
    Books().SetField(CVariant(form.name), schema::kJournalList, pos, schema::kJournal);
    Changed();
    return pos;
}

bool CJournalList::Delete(int pos) {
    if (!CanDelete(pos) || !AskToDestroy(m_prompt, FormatMessage(kDeleteQuestion, {NameAt(pos)})))
        return false;
    CVariantTree& books = Books();
    const int j = books.GetItemId(schema::kJournalList, pos);
    auto clear = [&](const std::string& list) {
        for (int p = books.GetCount(list) - 1; p >= 0; --p)
            books.RemoveItem(list, p);
    };
    clear(schema::Operations(j));
    const std::string types = schema::OperTypes(j);
    for (int t = books.GetCount(types) - 1; t >= 0; --t) {
        clear(schema::PostingTypes(j, books.GetItemId(types, t)));
        books.RemoveItem(types, t);
    }
    books.RemoveItem(schema::kJournalList, pos);
    Changed();
    return true;
}

bool CJournalList::Move(int pos, bool up) {
    const int other = up ? pos - 1 : pos + 1;
    if (pos < 0 || pos >= Count() || other < 0 || other >= Count())
        return false;
    Books().SwapItems(schema::kJournalList, pos, other);
    Changed();
    return true;
}

std::string CJournalList::Copy(int pos) const {
    const CVariantTree& books = Books();
    const int j = books.GetItemId(schema::kJournalList, pos);
    const std::string types = schema::OperTypes(j);
    CByteWriter out;
    out.ansiString(NameAt(pos));
    const int typeCount = books.GetCount(types);
    out.i32(typeCount);
    for (int t = 0; t < typeCount; ++t)
        WriteOperTypeRecord(out, OperTypeRecordAt(books, m_app.threeDigits, j, t));

    if (!m_prompt.AskYesNo(FormatMessage(kCopyOperations, {NameAt(pos)}))) {
        out.i32(0);
        return out.buffer();
    }
    const std::string ops = schema::Operations(j);
    const int n = books.GetCount(ops);
    out.i32(n);
    for (int o = 0; o < n; ++o) {
        // The type travels as its position: the pasted journal's types get
        // identifiers equal to their positions.
        const int type = books.FindItem(types, IntFieldAt(books, ops, o, schema::kOper));
        out.variant(CVariant(type < typeCount ? type : -1));
        for (std::string_view field : kOperationFields)
            out.variant(books.GetField(ops, o, field));
        const int choices = std::max(0, IntFieldAt(books, ops, o, schema::kQCount));
        out.variant(CVariant(choices));
        for (int k = 0; k < choices; ++k) {
            out.variant(books.GetField(ops, o, schema::CountField(k)));
            out.variant(books.GetField(ops, o, schema::SubCountField(k)));
        }
    }
    return out.buffer();
}

int CJournalList::Paste(std::string_view block, int row) {
    // The whole block is read before the books change, so a damaged one
    // leaves no half journal behind.
    CByteReader in(block);
    const std::string name = in.ansiString();
    const int32_t typeCount = in.i32();
    std::vector<COperTypeRecord> types;
    bool ok = in.ok() && typeCount >= 0 && static_cast<size_t>(typeCount) <= in.remaining() / 4;
    if (ok) {
        types.resize(static_cast<size_t>(typeCount));
        for (COperTypeRecord& t : types)
            if (!(ok = ReadOperTypeRecord(in, t)))
                break;
    }
    struct COperation {
        std::vector<CVariant> values; // type position, the fields, the choice count
        std::vector<CVariant> choices;
    };
    std::vector<COperation> ops;
    const int32_t opCount = ok ? in.i32() : 0;
    ok = ok && in.ok() && opCount >= 0 && static_cast<size_t>(opCount) <= in.remaining() / 10;
    for (int o = 0; ok && o < opCount; ++o) {
        COperation op;
        for (size_t f = 0; f < std::size(kOperationFields) + 2; ++f)
            op.values.push_back(in.variant());
        const int choices = VarToInt(op.values.back());
        ok = in.ok() && choices >= 0 && static_cast<size_t>(choices) <= in.remaining() / 2;
        for (int k = 0; ok && k < 2 * choices; ++k)
            op.choices.push_back(in.variant());
        ok = ok && in.ok();
        ops.push_back(std::move(op));
    }
    if (!ok) {
        m_prompt.Error(kClipboardNoData);
        return -1;
    }

    std::vector<std::string> names;
    names.reserve(Count());
    for (int j = 0; j < Count(); ++j)
        names.push_back(NameAt(j));
    CJournalForm form;
    form.name = UniqueName(name, names);
    const int pos = Apply(form, row);
    CVariantTree& books = Books();
    const int j = books.GetItemId(schema::kJournalList, pos);
    const std::string typeList = schema::OperTypes(j);
    for (const COperTypeRecord& t : types) {
        const int at = books.GetCount(typeList);
        const int id = books.AppendItem(typeList);
        books.SetField(CVariant(t.name), typeList, at, schema::kOper);
        books.SetField(CVariant(t.doc), typeList, at, schema::kDoc);
        books.SetField(CVariant(t.period), typeList, at, schema::kPeriod);
        const std::string postings = schema::PostingTypes(j, id);
        for (const CPostingRecord& p : t.postings) {
            // An account these books do not hold would silently become
            // another one: such a posting type is left out and named.
            const std::string missing = MissingAccountMessage(books, p);
            if (!missing.empty()) {
                m_prompt.Error(missing);
                continue;
            }
            const int pp = books.GetCount(postings);
            books.AppendItem(postings);
            PutPostingType(books, j, id, pp, p);
        }
    }
    const std::string opList = schema::Operations(j);
    for (const COperation& op : ops) {
        const int at = books.GetCount(opList);
        books.AppendItem(opList);
        books.SetField(CVariant(VarToInt(op.values[0])), opList, at, schema::kOper);
        for (size_t f = 0; f < std::size(kOperationFields); ++f)
            SetIfPresent(books, op.values[f + 1], opList, at, kOperationFields[f]);
        books.SetField(CVariant(static_cast<int>(op.choices.size() / 2)), opList, at,
                       schema::kQCount);
        for (size_t k = 0; k < op.choices.size() / 2; ++k) {
            SetIfPresent(books, op.choices[2 * k], opList, at,
                         schema::CountField(static_cast<int>(k)));
            SetIfPresent(books, op.choices[2 * k + 1], opList, at,
                         schema::SubCountField(static_cast<int>(k)));
        }
    }
    return pos;
}
