#include "html/doc_journal.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "html/doc_block.h"
#include "html/documents.h"
#include "html/page_catalogue.h"
#include "journals/journal_rows.h"
#include "journals/oper_types.h"
#include "journals/operation_rules.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/trim.h"
#include "store/typed_text.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::string_view kDateParam = "_Date";
constexpr std::string_view kDateWordsParam = "_AbcDate";
constexpr std::string_view kSumParam = "_Sum";
constexpr std::string_view kSumWordsParams[] = {"_AbcSum1", "_AbcSum2"};

constexpr const char* kCannotOpen = "Нет возможности открыть файл \"%s\"";

// The digits of a whole number written in digits, without leading zeros
// ("0" for zero); empty when the text is not one.
std::string NumberDigits(std::string_view text) {
    text = Trim(text, blank::kWhite);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    const size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(text.substr(first));
}

bool NumberLess(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string Trimmed(std::string_view text) {
    return std::string(Trim(text, blank::kWhite));
}

} // namespace

std::string DocumentDateText(double date) {
    return DateText(date);
}

std::string DocumentDateWords(double date) {
    DateParts p;
    if (!DecodeDate(date, p))
        return {};
    const std::string day = (p.day < 10 ? "0" : "") + std::to_string(p.day);
    return day + " " + MonthName(p.month) + " " + std::to_string(p.year) + " г.";
}

std::string AddToNumber(std::string_view first, int offset) {
    std::string digits = NumberDigits(first);
    if (digits.empty())
        digits = "0";
    // Decimal addition of a small non-negative offset, digit by digit.
    long carry = std::max(offset, 0);
    for (size_t i = digits.size(); i-- > 0 && carry > 0;) {
        const long d = (digits[i] - '0') + carry;
        digits[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    if (carry > 0)
        digits.insert(0, std::to_string(carry));
    return digits;
}

std::string NextDocumentNumber(const std::vector<std::string>& numbers) {
    std::string largest = "0";
    for (const std::string& n : numbers) {
        const std::string digits = NumberDigits(n);
        if (!digits.empty() && NumberLess(largest, digits))
            largest = digits;
    }
    return AddToNumber(largest, 1);
}

CDocJournal::CDocJournal(CVekDoc& doc, CAppState& app, IPrompt& prompt)
    : m_doc(doc), m_app(app), m_prompt(prompt) {}

CVariantTree& CDocJournal::Books() {
    return m_doc.Books();
}

const CVariantTree& CDocJournal::Books() const {
    return m_doc.Books();
}

std::string CDocJournal::List() const {
    return schema::Documents(m_description.id);
}

std::string CDocJournal::ParamKey(int key, std::string_view name) const {
    return m_description.id + "." + std::to_string(key) + "." + std::string(name);
}

void CDocJournal::Changed() {
    m_doc.MarkChanged();
}

bool CDocJournal::HasJournal() const {
    return m_doc.Catalogue().GetCount(schema::kDocList) > 0;
}

bool CDocJournal::Load(bool report) {
    m_loaded = false;
    m_name.clear();
    m_description = {};
    const CPageCatalogue journals(PageListKind::DocJournals, m_doc.Catalogue(), m_app.programDir);
    if (journals.Count() == 0)
        return false;
    if (m_app.currentDocJournal < 0 || m_app.currentDocJournal >= journals.Count())
        m_app.currentDocJournal = 0;
    m_name = journals.NameAt(m_app.currentDocJournal);
    const std::string path = journals.FilePath(m_name, journals.Traits().files[1]);
    if (!ReadJournalDescription(path, m_description)) {
        m_description = {};
        if (report)
            m_prompt.Error(FormatMessage(kCannotOpen, {path}));
        return false;
    }
    m_loaded = true;
    return true;
}

std::string CDocJournal::Format() const {
    return m_loaded ? std::string(kFormatPrefix) + m_description.typeCode : std::string();
}

// ---------------------------------------------------------------- the table

int CDocJournal::Count() const {
    return m_loaded ? Books().GetCount(List()) : 0;
}

int CDocJournal::KeyAt(int pos) const {
    return Books().GetItemId(List(), pos);
}

int CDocJournal::PositionOfKey(int key) const {
    const int pos = Books().FindItem(List(), key);
    return pos < Count() ? pos : -1;
}

double CDocJournal::DateAt(int pos) const {
    return VarToDate(Books().GetField(List(), pos, schema::kDate));
}

std::string CDocJournal::NumberAt(int pos) const {
    return VarToString(Books().GetField(List(), pos, schema::kDocNum));
}

std::string CDocJournal::CommentAt(int pos) const {
    return VarToString(Books().GetField(List(), pos, schema::kComment));
}

std::string CDocJournal::SumAt(int pos) const {
    return VarToString(Books().GetProperty(ParamKey(KeyAt(pos), kSumParam)));
}

std::vector<std::string> CDocJournal::ColumnHeads() const {
    if (OneColumn())
        return {m_description.commentCaption};
    return {"Дата", "№ документа", m_description.commentCaption, "Сумма"};
}

std::string CDocJournal::CellText(int pos, int column) const {
    if (OneColumn())
        return column == 0 ? CommentAt(pos) : std::string();
    switch (column) {
    case 0:
        return DocumentDateText(DateAt(pos));
    case 1:
        return NumberAt(pos);
    case 2:
        return CommentAt(pos);
    case 3:
        return SumAt(pos);
    }
    return {};
}

// ---------------------------------------------------------------- enabling

bool CDocJournal::CanAdd() const {
    return m_loaded && Count() < kMaxDocuments;
}

bool CDocJournal::CanEdit(const std::vector<int>& rows) const {
    return m_loaded && !rows.empty() && rows.front() >= 0 && rows.back() < Count();
}

bool CDocJournal::CanPaste() const {
    return CanAdd();
}

namespace {

bool Contiguous(const std::vector<int>& rows) {
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1)
            return false;
    return true;
}

} // namespace

bool CDocJournal::CanMoveUp(const std::vector<int>& rows) const {
    if (!CanEdit(rows) || !Contiguous(rows) || rows.front() == 0)
        return false;
    // Documents change places only among documents of one date: the whole
    // block shares the date of the document it passes, or the order of dates
    // would be broken.
    const double other = DateAt(rows.front() - 1);
    return OneColumn() || (!(other < DateAt(rows.front())) && !(other < DateAt(rows.back())));
}

bool CDocJournal::CanMoveDown(const std::vector<int>& rows) const {
    if (!CanEdit(rows) || !Contiguous(rows) || rows.back() + 1 >= Count())
        return false;
    const double other = DateAt(rows.back() + 1);
    return OneColumn() || (!(other > DateAt(rows.back())) && !(other > DateAt(rows.front())));
}

// ---------------------------------------------------------------- dialogs

std::string CDocJournal::ProposedNumber() const {
    std::vector<std::string> numbers;
    const int count = Count();
    numbers.reserve(static_cast<size_t>(count));
    for (int pos = 0; pos < count; ++pos)
        numbers.push_back(NumberAt(pos));
    return NextDocumentNumber(numbers);
}

double CDocJournal::LastDate(double today) const {
    return m_lastDate > 0 ? m_lastDate : today;
}

CDocForm CDocJournal::NewForm(double today) const {
    CDocForm form;
    if (!OneColumn()) {
        form.date = LastDate(today);
        form.number = ProposedNumber();
    }
    return form;
}

CDocField CDocJournal::Check(const CDocForm& form, double shownDate, double workingDate) const {
    if (!OneColumn() && !CheckTypedText(form.number, "№ документа", m_prompt))
        return CDocField::Number;
    if (!CheckTypedText(form.comment,
                        OneColumn() ? m_description.commentCaption : std::string("Комментарий"),
                        m_prompt))
        return CDocField::Comment;
    if (OneColumn() || DateOnly(form.date) == DateOnly(shownDate) ||
        ConfirmUnusualDate(Books(), form.date, workingDate, m_prompt,
                           "Записать документ с этой датой?"))
        return CDocField::None;
    return CDocField::Date;
}

bool CDocJournal::ConfirmPasteDate(double date, double workingDate) const {
    return ConfirmUnusualDate(Books(), date, workingDate, m_prompt,
                              "Вставить документы с этой датой?");
}

CDocForm CDocJournal::ChangeForm(int pos) const {
    CDocForm form;
    form.item = pos;
    form.date = DateAt(pos);
    form.number = NumberAt(pos);
    form.comment = CommentAt(pos);
    return form;
}

// ---------------------------------------------------------------- changes

void CDocJournal::WriteDate(int pos, double date) {
    CVariantTree& books = Books();
    const int key = KeyAt(pos);
    books.SetField(CVariant::Date(date), List(), pos, schema::kDate);
    books.SetProperty(CVariant(DocumentDateText(date)), ParamKey(key, kDateParam));
    books.SetProperty(CVariant(DocumentDateWords(date)), ParamKey(key, kDateWordsParam));
}

int CDocJournal::SortByDate(int key) {
    const int count = Count();
    if (OneColumn() || count < 2)
        return PositionOfKey(key);
    // The order neighbour swaps would give: by date, documents of one date
    // in the order they had.
    CVariantTree& books = Books();
    const std::string list = List();
    std::vector<int> order(static_cast<size_t>(count));
    std::vector<double> dates(static_cast<size_t>(count));
    std::vector<int> ids(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        dates[static_cast<size_t>(p)] = DateAt(p);
        ids[static_cast<size_t>(p)] = books.GetItemId(list, p);
    }
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return dates[static_cast<size_t>(a)] < dates[static_cast<size_t>(b)];
    });
    bool moved = false;
    for (int p = 0; p < count; ++p) {
        const int from = order[static_cast<size_t>(p)];
        if (from != p) {
            books.SetItemId(list, p, ids[static_cast<size_t>(from)]);
            moved = true;
        }
    }
    if (moved)
        Changed();
    return PositionOfKey(key);
}

int CDocJournal::Add(const CDocForm& form, int row) {
    if (!CanAdd())
        return -1;
    CVariantTree& books = Books();
    const std::string list = List();
    const int pos = std::clamp(row, 0, Count());
    const int key = books.InsertItem(list, pos);
    if (!OneColumn()) {
        WriteDate(pos, form.date);
        m_lastDate = form.date;
        books.SetField(CVariant(Trimmed(form.number)), list, pos, schema::kDocNum);
    }
    books.SetField(CVariant(Trimmed(form.comment)), list, pos, schema::kComment);
    Changed();
    return SortByDate(key);
}

int CDocJournal::Change(const CDocForm& form) {
    const int pos = form.item;
    if (!CanEdit({pos}))
        return -1;
    CVariantTree& books = Books();
    const std::string list = List();
    const int key = KeyAt(pos);
    if (!OneColumn()) {
        if (DateAt(pos) != form.date || !books.FindField(list, pos, schema::kDate))
            WriteDate(pos, form.date);
        books.SetField(CVariant(Trimmed(form.number)), list, pos, schema::kDocNum);
    }
    books.SetField(CVariant(Trimmed(form.comment)), list, pos, schema::kComment);
    Changed();
    return SortByDate(key);
}

std::string CDocJournal::DeleteQuestion() const {
    return OneColumn() ? "Удалить выделенные строки?" : "Удалить выделенные документы?";
}

int CDocJournal::Delete(const std::vector<int>& rows) {
    if (!CanEdit(rows) || !m_prompt.AskYesNo(DeleteQuestion()))
        return -1;
    RemoveDocuments(Books(), m_description.id, rows);
    Changed();
    return std::min(rows.front(), Count());
}

std::string CDocJournal::Copy(const std::vector<int>& rows) const {
    CDocBlock block;
    block.oneColumn = OneColumn();
    for (int pos : rows) {
        if (pos < 0 || pos >= Count())
            continue;
        CDocBlock::Document d;
        d.date = DateAt(pos);
        d.number = NumberAt(pos);
        d.comment = CommentAt(pos);
        const int key = KeyAt(pos);
        d.params.reserve(m_description.params.size());
        for (const std::string& name : m_description.params)
            d.params.push_back(VarToString(Books().GetProperty(ParamKey(key, name))));
        block.documents.push_back(std::move(d));
    }
    return WriteDocBlock(block);
}

std::vector<int> CDocJournal::Paste(std::string_view bytes, int row,
                                    const CDocPasteChoice& choice) {
    CDocBlock block;
    if (!ReadDocBlock(bytes, OneColumn(), block)) {
        m_prompt.Error(kClipboardNoData);
        return {};
    }
    if (!CanPaste() || block.documents.empty())
        return {};
    // A full journal takes what fits.
    const size_t room = static_cast<size_t>(kMaxDocuments - Count());
    if (block.documents.size() > room)
        block.documents.resize(room);

    CVariantTree& books = Books();
    const std::string list = List();
    const bool oneColumn = OneColumn();
    // A block without dates (from a journal of one column) takes the dialog's.
    const bool renumber = !oneColumn && (choice.renumber || block.oneColumn);
    if (!oneColumn && choice.renumber)
        m_lastDate = choice.date;
    std::vector<int> keys;
    int pos = std::clamp(row, 0, Count());
    for (size_t i = 0; i < block.documents.size(); ++i, ++pos) {
        const CDocBlock::Document& d = block.documents[i];
        const int key = books.InsertItem(list, pos);
        keys.push_back(key);
        books.SetField(CVariant(d.comment), list, pos, schema::kComment);
        const size_t n = std::min(d.params.size(), m_description.params.size());
        for (size_t p = 0; p < n; ++p)
            books.SetProperty(CVariant(d.params[p]), ParamKey(key, m_description.params[p]));
        if (oneColumn)
            continue;
        const std::string number =
            renumber ? AddToNumber(choice.firstNumber, static_cast<int>(i)) : d.number;
        books.SetField(CVariant(number), list, pos, schema::kDocNum);
        if (renumber)
            WriteDate(pos, choice.date);
        else
            books.SetField(CVariant::Date(d.date), list, pos, schema::kDate);
        if (choice.zeroSums) {
            books.SetProperty(CVariant(""), ParamKey(key, kSumParam));
            for (std::string_view name : kSumWordsParams)
                books.SetProperty(CVariant(""), ParamKey(key, name));
        }
    }
    Changed();
    if (!keys.empty())
        SortByDate(keys.front());
    std::vector<int> rows;
    rows.reserve(keys.size());
    for (int key : keys)
        rows.push_back(PositionOfKey(key));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int> CDocJournal::Move(const std::vector<int>& rows, bool up) {
    if (!(up ? CanMoveUp(rows) : CanMoveDown(rows)))
        return {};
    CVariantTree& books = Books();
    const std::string list = List();
    // The neighbour goes to the other side of the block.
    const int first = up ? rows.front() - 1 : rows.front();
    const int last = up ? rows.back() : rows.back() + 1;
    std::vector<int> ids;
    for (int p = first; p <= last; ++p)
        ids.push_back(books.GetItemId(list, p));
    if (up)
        std::rotate(ids.begin(), ids.begin() + 1, ids.end());
    else
        std::rotate(ids.rbegin(), ids.rbegin() + 1, ids.rend());
    for (int p = first; p <= last; ++p)
        books.SetItemId(list, p, ids[static_cast<size_t>(p - first)]);
    Changed();
    std::vector<int> moved = rows;
    for (int& r : moved)
        r += up ? -1 : 1;
    return moved;
}

int CDocJournal::FindNext(int current, const std::string& text, bool down, bool matchCase) const {
    const int count = Count();
    const int columns = static_cast<int>(ColumnHeads().size());
    const std::string needle = matchCase ? text : LowerText(text);
    if (!text.empty()) {
        for (int r = down ? current + 1 : current - 1; r >= 0 && r < count; r += down ? 1 : -1) {
            for (int c = 0; c < columns; ++c) {
                const std::string cell = CellText(r, c);
                if ((matchCase ? cell : LowerText(cell)).find(needle) != std::string::npos)
                    return r;
            }
        }
    }
    m_prompt.Warning("Строка \"" + text + "\" не найдена");
    return -1;
}
