#include "store/dos_import.h"

#include "store/bytes.h"
#include "store/codepage.h"
#include "store/schema.h"

#include <cstdio>
#include <vector>

namespace {

constexpr size_t kJournalRecord = 48;
constexpr size_t kDateRecord = 6;
constexpr size_t kAccountRecord = 50;
constexpr size_t kBalanceRecord = 20;
constexpr size_t kOperationRecord = 86;
constexpr size_t kOperTypeRecord = 108;
constexpr int kMaxPostings = 5;

// Thrown inside the importer only, for a file that cannot be read as a whole.
struct CDosError {
    std::string text;
};

// One record: fixed-size bytes read by offset.
class CRecord {
public:
    explicit CRecord(std::string_view bytes) : m_bytes(bytes) {}

    int I16(size_t offset) const {
        auto b = [&](size_t i) { return static_cast<unsigned char>(m_bytes[offset + i]); };
        return static_cast<int16_t>(static_cast<uint16_t>(b(0) | (b(1) << 8)));
    }
    double F64(size_t offset) const {
        CByteReader in(m_bytes.substr(offset, 8));
        return in.f64();
    }
    // A zero-terminated text of at most `maxChars` characters.
    std::string Text(size_t offset, size_t maxChars) const {
        std::string_view field = m_bytes.substr(offset, maxChars);
        return OemToUtf8(field.substr(0, field.find('\0')));
    }
    // A date of three numbers: day, month and a two-digit year.
    CVariant Date(size_t offset) const {
        int day = I16(offset), month = I16(offset + 2), year = I16(offset + 4);
        year += year < 81 ? 2000 : 1900;
        double d = 0;
        if (!EncodeDate(year, month, day, d))
            return CVariant::Null(); // no date recorded: leave the field out
        return CVariant::Date(d);
    }

private:
    std::string_view m_bytes;
};

// The sections of the file in order.
class CSections {
public:
    explicit CSections(std::string_view bytes) : m_in(bytes), m_bytes(bytes) {
        m_in.bytes(kDosHeaderSize);
        if (!m_in.ok())
            throw CDosError{"файл обрывается в заголовке"};
    }

    std::string_view Next(const char* what) {
        uint32_t length = m_in.u32();
        size_t start = m_in.position();
        if (!m_in.ok() || length > m_in.remaining())
            throw CDosError{std::string("файл обрывается в разделе \"") + what + "\""};
        m_in.bytes(length);
        return m_bytes.substr(start, length);
    }

    // A section of a 16-bit count and that many records of `size` bytes.
    std::vector<CRecord> Records(const char* what, size_t size) {
        std::string_view s = Next(what);
        if (s.size() < 2)
            throw CDosError{std::string("раздел \"") + what + "\" пуст"};
        size_t count = static_cast<unsigned char>(s[0]) | (static_cast<unsigned char>(s[1]) << 8);
        if (2 + count * size > s.size())
            throw CDosError{std::string("число записей раздела \"") + what +
                            "\" больше, чем в нём помещается"};
        std::vector<CRecord> records;
        records.reserve(count);
        for (size_t i = 0; i < count; ++i)
            records.emplace_back(s.substr(2 + i * size, size));
        return records;
    }

private:
    CByteReader m_in;
    std::string_view m_bytes;
};

void SetField(CVariantTree& t, const CVariant& v, std::string_view list, int pos,
              std::string_view field) {
    if (!v.isNull())
        t.SetField(v, list, pos, field);
}

// Appends an item whose identifier equals its position; returns that position.
int Append(CVariantTree& t, std::string_view list) {
    int pos = t.GetCount(list);
    t.AppendItems(list, 1);
    return pos;
}

void ReadOperations(CSections& file, CVariantTree& t, int journal) {
    const std::string list = schema::Operations(journal);
    for (const CRecord& r : file.Records("Операции", kOperationRecord)) {
        int pos = Append(t, list);
        SetField(t, r.Date(2), list, pos, schema::kDate);
        t.SetField(CVariant(DoubleToCurrency(r.F64(8))), list, pos, schema::kSum);
        t.SetField(CVariant(r.I16(16)), list, pos, schema::kOper);
        t.SetField(CVariant(r.Text(20, 8)), list, pos, schema::kDoc);
        t.SetField(CVariant(r.Text(42, 42)), list, pos, schema::kComment2);
    }
}

void ReadOperTypes(CSections& file, CVariantTree& t, int journal) {
    const std::string list = schema::OperTypes(journal);
    for (const CRecord& r : file.Records("Типы операций", kOperTypeRecord)) {
        int type = Append(t, list);
        t.SetField(CVariant(r.Text(2, 42)), list, type, schema::kOper);
        int postings = r.I16(46);
        if (postings < 0 || postings > kMaxPostings)
            throw CDosError{"тип операции \"" + r.Text(2, 42) + "\" имеет " +
                            std::to_string(postings) + " проводок"};
        const std::string cor = schema::PostingTypes(journal, type);
        for (int k = 0; k < postings; ++k) {
            int pos = Append(t, cor);
            t.SetField(CVariant(r.I16(48 + 2 * k)), cor, pos, schema::kDebit12);
            t.SetField(CVariant(r.I16(58 + 2 * k)), cor, pos, schema::kCredit12);
            t.SetField(CVariant(DosFactorText(r.F64(68 + 8 * k))), cor, pos, schema::kFactor);
        }
    }
}

void Import(std::string_view bytes, CVariantTree& t) {
    CSections file(bytes);

    const auto journals = file.Records("Журналы", kJournalRecord);
    for (const CRecord& r : journals) {
        int pos = Append(t, schema::kJournalList);
        t.SetField(CVariant(r.Text(11, kJournalRecord - 11)), schema::kJournalList, pos,
                   schema::kJournal);
    }

    std::string_view dates = file.Next("Даты");
    if (dates.size() < 3 * kDateRecord)
        throw CDosError{"раздел \"Даты\" короче трёх дат"};
    const std::string_view dateNames[] = {schema::kDate0, schema::kDate1, schema::kDate2};
    for (int i = 0; i < 3; ++i) {
        CVariant d = CRecord(dates.substr(i * kDateRecord, kDateRecord)).Date(0);
        if (!d.isNull())
            t.SetProperty(d, dateNames[i]);
    }

    for (const CRecord& r : file.Records("План счетов", kAccountRecord)) {
        int pos = Append(t, schema::kPlan);
        // The first two entries are the special accounts "xx-xx" and "yy-yy".
        int number = pos == 0 ? -2 : pos == 1 ? -1 : r.I16(2);
        t.SetField(CVariant(number), schema::kPlan, pos, schema::kCount1);
        t.SetField(CVariant(r.I16(4)), schema::kPlan, pos, schema::kCount2);
        t.SetField(CVariant(r.Text(6, kAccountRecord - 6)), schema::kPlan, pos, schema::kName);
    }

    for (const CRecord& r : file.Records("Начальное состояние", kBalanceRecord)) {
        int b = Append(t, schema::kBegin);
        t.SetField(CVariant(r.I16(2)), schema::kBegin, b, schema::kCount12);
        const std::string lines = schema::BeginLines(b);
        int pos = Append(t, lines);
        t.SetField(CVariant(DoubleToCurrency(r.F64(4))), lines, pos, schema::kDebit);
        t.SetField(CVariant(DoubleToCurrency(r.F64(12))), lines, pos, schema::kCredit);
    }

    for (int j = 0; j < static_cast<int>(journals.size()); ++j) {
        ReadOperations(file, t, j);
        file.Next("Резерв"); // a section the program never used
        ReadOperTypes(file, t, j);
    }
}

} // namespace

bool IsDosFile(std::string_view head) {
    head = head.substr(0, kDosHeaderSize);
    for (std::string_view sig : {"Zorna 024 2000", "Zorna 024 1998", "Zorna 024", "vek"}) {
        if (head.size() > sig.size() && head.substr(0, sig.size()) == sig &&
            head[sig.size()] == '\0')
            return true;
    }
    return false;
}

std::string DosFactorText(double factor) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%12.10f", factor);
    std::string text = buf;
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

bool ImportDosFile(std::string_view bytes, CVariantTree& out, std::string& error) {
    out.RemoveAll();
    error.clear();
    try {
        Import(bytes, out);
        return true;
    } catch (const CDosError& e) {
        out.RemoveAll();
        error = e.text;
        return false;
    }
}
