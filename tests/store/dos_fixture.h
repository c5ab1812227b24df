// Builds DOS 2.4 files from bytes for the tests of the import.
#pragma once

#include "store/bytes.h"
#include "store/codepage.h"

#include <string>
#include <vector>

namespace dos {

// UTF-8 text to code page 866 (Latin, digits, Cyrillic and the few box
// drawing characters the tests use).
inline std::string Oem(const std::string& utf8) {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, pos);
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp >= 0x0410 && cp <= 0x043F)
            out += static_cast<char>(0x80 + (cp - 0x0410));
        else if (cp >= 0x0440 && cp <= 0x044F)
            out += static_cast<char>(0xE0 + (cp - 0x0440));
        else if (cp == 0x0401)
            out += '\xF0';
        else if (cp == 0x0451)
            out += '\xF1';
        else if (cp == 0x2500)
            out += '\xC4';
        else if (cp == 0x2502)
            out += '\xB3';
        else if (cp == 0x250C)
            out += '\xDA';
        else
            out += '?';
    }
    return out;
}

// A fixed-size record filled by offset.
struct Record {
    std::string bytes;
    explicit Record(size_t size) : bytes(size, '\0') {}
    Record& I16(size_t offset, int v) {
        bytes[offset] = static_cast<char>(v & 0xFF);
        bytes[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    Record& F64(size_t offset, double d) {
        CByteWriter w;
        w.f64(d);
        bytes.replace(offset, 8, w.buffer());
        return *this;
    }
    // Code page 866 text; not terminated when it fills the field.
    Record& Text(size_t offset, const std::string& utf8) {
        std::string oem = Oem(utf8);
        bytes.replace(offset, oem.size(), oem);
        return *this;
    }
    Record& Date(size_t offset, int day, int month, int year2) {
        return I16(offset, day).I16(offset + 2, month).I16(offset + 4, year2);
    }
};

struct Operation {
    int day, month, year2;
    double sum;
    int type;
    std::string doc, comment;
};
struct Posting {
    int debit, credit;
    double factor;
};
struct OperType {
    std::string name;
    std::vector<Posting> postings;
};
struct Journal {
    std::string name;
    std::vector<Operation> operations;
    std::vector<OperType> types;
};
struct Account {
    int number, sub;
    std::string name;
};
struct Balance {
    int account;
    double debit, credit;
};

struct File {
    std::string signature = "Zorna 024 2000";
    std::vector<Journal> journals;
    int dates[3][3] = {{1, 1, 99}, {1, 1, 5}, {31, 3, 5}};
    std::vector<Account> accounts;
    std::vector<Balance> balances;

    static std::string Section(const std::string& content) {
        CByteWriter w;
        w.u32(static_cast<uint32_t>(content.size()));
        w.bytes(content);
        return w.buffer();
    }
    static std::string Records(const std::vector<Record>& records, int count = -1) {
        std::string s =
            Record(2).I16(0, count < 0 ? static_cast<int>(records.size()) : count).bytes;
        for (const Record& r : records)
            s += r.bytes;
        return s;
    }

    std::string Bytes() const {
        std::string out = signature;
        out.resize(256, '\0');
        std::vector<Record> js;
        for (const Journal& j : journals)
            js.push_back(Record(48).Text(11, j.name));
        out += Section(Records(js));
        std::string d;
        for (const auto& date : dates)
            d += Record(6).Date(0, date[0], date[1], date[2]).bytes;
        out += Section(d);
        std::vector<Record> as;
        for (const Account& a : accounts)
            as.push_back(Record(50).I16(2, a.number).I16(4, a.sub).Text(6, a.name));
        out += Section(Records(as));
        std::vector<Record> bs;
        for (const Balance& b : balances)
            bs.push_back(Record(20).I16(0, 7).I16(2, b.account).F64(4, b.debit).F64(12, b.credit));
        out += Section(Records(bs));
        for (const Journal& j : journals) {
            std::vector<Record> os;
            for (const Operation& o : j.operations)
                os.push_back(Record(86)
                                 .Date(2, o.day, o.month, o.year2)
                                 .F64(8, o.sum)
                                 .I16(16, o.type)
                                 .Text(20, o.doc)
                                 .Text(42, o.comment));
            out += Section(Records(os));
            out += Section("unused");
            std::vector<Record> ts;
            for (const OperType& t : j.types) {
                Record r(108);
                r.Text(2, t.name).I16(46, static_cast<int>(t.postings.size()));
                for (size_t k = 0; k < t.postings.size() && k < 5; ++k)
                    r.I16(48 + 2 * k, t.postings[k].debit)
                        .I16(58 + 2 * k, t.postings[k].credit)
                        .F64(68 + 8 * k, t.postings[k].factor);
                ts.push_back(r);
            }
            out += Section(Records(ts));
        }
        return out;
    }
};

// A small file that has something in every section.
inline File Sample() {
    File f;
    f.accounts = {{0, 0, "Особый 1"},
                  {0, 0, "Особый 2"},
                  {50, 0, "Касса"},
                  {51, 0, "Расчётный счёт"},
                  {60, 1, "Поставщики ┌─│"}};
    f.balances = {{2, 1500.25, 0}, {4, 0, 99.999}};
    Journal main{"Основной журнал", {}, {}};
    main.types = {{"Оплата поставщику", {{4, 3, 1.5}, {2, 3, 2}}}, {"Пустой", {}}};
    main.operations = {{15, 2, 5, 1200.5, 0, "12345678", "Оплата по счёту 5"},
                       {28, 2, 5, 10, 1, "", ""}};
    Journal second{"Касса", {}, {}};
    second.types = {{"Выдача", {{2, 3, 0.18}}}};
    second.operations = {{1, 3, 99, 7, 0, "A-1", "Прошлый век"}};
    f.journals = {main, second};
    return f;
}

} // namespace dos
