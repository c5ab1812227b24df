// vektool example STANDARD SOURCE OUT: the demo books "Пример.vek", built
// from the delivered template of new books and a readable source text of the
// firm's details, initial balances, operations and documents.
//
// Sections of the source (blank lines and lines starting with "#" ignored):
//   [Даты] INITIAL | FIRST | LAST   the date of the initial balances and the
//                                   reporting period, "DD.MM.YYYY"
//   [Параметры]                     lines "NAME | VALUE": parameters of the
//                                   pages, such as the firm's details
//   [Остатки]                       lines "CODE | DEBIT | CREDIT"
//   [Операции] JOURNAL              lines "DATE | TYPE | SUM | No | COMMENT",
//                                   TYPE an operation type of the journal
//   [Документы] ID                  the documents of the document journal
//                                   with the identifier ID: a line
//                                   "Документ | DATE | No | COMMENT" and then
//                                   its parameters "NAME = VALUE", where "\t"
//                                   stands for a tab
// A document's date in figures and in words and, from its "_Sum", the sum in
// words are written as the document table and the pages write them.
#include "document/vek_doc.h"
#include "journals/operation_rules.h"
#include "pagectl/amount_text.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "store/trim.h"
#include "tools/tool_command.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CExampleError {
    std::string text;
};

[[noreturn]] void Fail(const std::string& text) {
    throw CExampleError{text};
}

std::vector<std::string> Bars(std::string_view line) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t bar = line.find('|', from);
        parts.emplace_back(Trim(line.substr(from, bar - from), blank::kWhite));
        if (bar == std::string_view::npos)
            return parts;
        from = bar + 1;
    }
}

double DateOf(const std::string& text) {
    int d = 0, m = 0, y = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) != 3)
        Fail("a date is DD.MM.YYYY, not \"" + text + "\"");
    const double date = MakeDate(y, m, d);
    if (date == 0)
        Fail("no such day " + text);
    return date;
}

Currency AmountOf(const std::string& text) {
    Currency amount;
    if (!text.empty() && !ParseAmount(text, amount))
        Fail("\"" + text + "\" is no amount");
    return amount;
}

class CExampleBuilder {
public:
    explicit CExampleBuilder(CVariantTree& books) : m_books(books) {
        for (int pos = 0; pos < books.GetCount(schema::kPlan); ++pos)
            m_accounts[AccountCode(VarToInt(books.GetField(schema::kPlan, pos, schema::kCount1)),
                                   VarToInt(books.GetField(schema::kPlan, pos, schema::kCount2)),
                                   false)] = books.GetItemId(schema::kPlan, pos);
    }

    void Line(std::string_view raw) {
        const std::string line(Trim(raw, blank::kWhite));
        if (line.empty() || line[0] == '#')
            return;
        if (line[0] == '[') {
            Section(line);
            return;
        }
        const std::vector<std::string> parts = Bars(line);
        switch (m_section) {
        case Kind::Parameters:
            if (parts.size() != 2 || parts[0].empty())
                Fail("expected \"NAME | VALUE\"");
            m_books.SetProperty(CVariant(parts[1]), parts[0]);
            return;
        case Kind::Balances:
            if (parts.size() != 3)
                Fail("expected \"CODE | DEBIT | CREDIT\"");
            Balance(parts[0], AmountOf(parts[1]), AmountOf(parts[2]));
            return;
        case Kind::Operations:
            if (parts.size() != 5)
                Fail("expected \"DATE | TYPE | SUM | No | COMMENT\"");
            Operation(parts);
            return;
        case Kind::Documents:
            if (parts.size() == 4 && parts[0] == "Документ")
                Document(parts);
            else
                DocumentParameter(line);
            return;
        case Kind::None:
            break;
        }
        Fail("text before the first section");
    }

    void Finish() { FinishDocument(); }

private:
    enum class Kind { None, Parameters, Balances, Operations, Documents };

    void Section(const std::string& line) {
        FinishDocument();
        const size_t close = line.find(']');
        if (close == std::string::npos)
            Fail("a section is \"[NAME] ...\"");
        const std::string name = line.substr(1, close - 1);
        const std::string rest(Trim(std::string_view(line).substr(close + 1), blank::kWhite));
        if (name == "Даты") {
            const std::vector<std::string> dates = Bars(rest);
            if (dates.size() != 3)
                Fail("expected \"[Даты] INITIAL | FIRST | LAST\"");
            m_books.SetProperty(CVariant::Date(DateOf(dates[0])), schema::kDate0);
            m_books.SetProperty(CVariant::Date(DateOf(dates[1])), schema::kDate1);
            m_books.SetProperty(CVariant::Date(DateOf(dates[2])), schema::kDate2);
            m_section = Kind::None;
        } else if (name == "Параметры") {
            m_section = Kind::Parameters;
        } else if (name == "Остатки") {
            m_section = Kind::Balances;
        } else if (name == "Операции") {
            m_journal = -1;
            for (int pos = 0; pos < m_books.GetCount(schema::kJournalList); ++pos)
                if (VarToString(m_books.GetField(schema::kJournalList, pos, schema::kJournal)) ==
                    rest)
                    m_journal = m_books.GetItemId(schema::kJournalList, pos);
            if (m_journal < 0)
                Fail("no journal \"" + rest + "\" in the template");
            m_section = Kind::Operations;
        } else if (name == "Документы") {
            if (rest.empty())
                Fail("documents need the journal's identifier");
            m_docJournal = rest;
            m_section = Kind::Documents;
        } else {
            Fail("unknown section [" + name + "]");
        }
    }

    int Account(const std::string& code) {
        const auto it = m_accounts.find(code);
        if (it == m_accounts.end())
            Fail("no account \"" + code + "\" in the chart");
        return it->second;
    }

    void Balance(const std::string& code, Currency debit, Currency credit) {
        const int account = Account(code);
        const int pos = m_books.GetCount(schema::kBegin);
        const int id = m_books.AppendItem(schema::kBegin);
        m_books.SetField(CVariant(account), schema::kBegin, pos, schema::kCount12);
        const std::string lines = schema::BeginLines(id);
        m_books.AppendItem(lines);
        m_books.SetField(CVariant(debit), lines, 0, schema::kDebit);
        m_books.SetField(CVariant(credit), lines, 0, schema::kCredit);
        m_debit = m_debit + debit;
        m_credit = m_credit + credit;
    }

    void Operation(const std::vector<std::string>& parts) {
        COperationData op;
        op.date = DateOf(parts[0]);
        const std::string types = schema::OperTypes(m_journal);
        op.type = -1;
        for (int pos = 0; pos < m_books.GetCount(types); ++pos)
            if (VarToString(m_books.GetField(types, pos, schema::kOper)) == parts[1])
                op.type = m_books.GetItemId(types, pos);
        if (op.type < 0)
            Fail("no operation type \"" + parts[1] + "\" in the journal");
        op.sum = AmountOf(parts[2]);
        op.doc = parts[3];
        op.comment2 = parts[4];
        const std::string list = schema::Operations(m_journal);
        const int pos = m_books.GetCount(list);
        m_books.AppendItem(list);
        WriteOperation(m_books, m_journal, pos, op);
    }

    void Document(const std::vector<std::string>& parts) {
        FinishDocument();
        const double date = DateOf(parts[1]);
        const std::string list = schema::Documents(m_docJournal);
        const int pos = m_books.GetCount(list);
        m_docKey = m_books.AppendItem(list);
        m_books.SetField(CVariant::Date(date), list, pos, schema::kDate);
        m_books.SetField(CVariant(parts[2]), list, pos, schema::kDocNum);
        m_books.SetField(CVariant(parts[3]), list, pos, schema::kComment);
        DateParts day;
        DecodeDate(date, day);
        SetDocParam("_Date", DateText(date));
        SetDocParam("_AbcDate", DateText(date).substr(0, 2) + " " + MonthName(day.month) + " " +
                                    std::to_string(day.year) + " г.");
    }

    void DocumentParameter(const std::string& line) {
        const size_t eq = line.find('=');
        if (m_docKey < 0 || eq == std::string::npos)
            Fail("expected \"Документ | DATE | No | COMMENT\" or \"NAME = VALUE\"");
        std::string value(Trim(std::string_view(line).substr(eq + 1), blank::kWhite));
        for (size_t at = value.find("\\t"); at != std::string::npos; at = value.find("\\t", at))
            value.replace(at, 2, "\t");
        // The parts between tabs are trimmed, as the page stores them.
        std::string tidy, part;
        std::istringstream parts(value);
        bool first = true;
        while (std::getline(parts, part, '\t')) {
            tidy += (first ? "" : "\t") + std::string(Trim(part, " "));
            first = false;
        }
        SetDocParam(std::string(Trim(std::string_view(line).substr(0, eq), blank::kWhite)), tidy);
    }

    // The sum of a finished document in words, as its page writes it.
    void FinishDocument() {
        if (m_docKey < 0)
            return;
        const std::string key = DocKey("_Sum");
        const std::string sum = VarToString(m_books.GetProperty(key));
        if (!sum.empty())
            SetDocParam("_AbcSum1", AbcSum(sum));
        m_docKey = -1;
    }

    std::string DocKey(const std::string& name) const {
        return m_docJournal + "." + std::to_string(m_docKey) + "." + name;
    }
    void SetDocParam(const std::string& name, const std::string& value) {
        m_books.SetProperty(CVariant(value), DocKey(name));
    }

public:
    Currency m_debit, m_credit;

private:
    CVariantTree& m_books;
    std::map<std::string, int> m_accounts; // "60-01" -> id
    Kind m_section = Kind::None;
    int m_journal = -1;
    std::string m_docJournal;
    int m_docKey = -1;
};

int ExampleCommand(const std::vector<std::string>& args) {
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vektool example STANDARD SOURCE OUT\n");
        return 2;
    }
    std::string bytes;
    CVariantTree books;
    StoreFileInfo info;
    if (!ReadWholeFile(args[0], bytes) || !LoadAnyStoreFile(bytes, books, info) ||
        (info.kind != StoreFileKind::Template && info.kind != StoreFileKind::Books)) {
        std::fprintf(stderr, "vektool: %s is no template of books\n", args[0].c_str());
        return 2;
    }
    std::ifstream in(args[1]);
    if (!in) {
        std::fprintf(stderr, "vektool: cannot read %s\n", args[1].c_str());
        return 2;
    }
    int number = 0;
    try {
        CExampleBuilder builder(books);
        std::string line;
        while (std::getline(in, line)) {
            ++number;
            builder.Line(line);
        }
        builder.Finish();
        if (builder.m_debit.raw != builder.m_credit.raw)
            Fail("the initial balances do not balance: debit " + FormatMoney(builder.m_debit) +
                 ", credit " + FormatMoney(builder.m_credit));
    } catch (const CExampleError& e) {
        std::fprintf(stderr, "vektool: %s:%d: %s\n", args[1].c_str(), number, e.text.c_str());
        return 1;
    }
    if (!WriteFileAtomically(args[2], BooksFileBytes(books))) {
        std::fprintf(stderr, "vektool: cannot write %s\n", args[2].c_str());
        return 2;
    }
    return 0;
}

VEKTOOL_COMMAND("example",
                "example STANDARD SOURCE OUT   the demo books: the template STANDARD with\n"
                "            the firm, initial balances, operations and documents of the\n"
                "            source text SOURCE, written as the set of books OUT",
                ExampleCommand);

} // namespace
