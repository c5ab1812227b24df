// vektool standard SOURCE OUT: builds the template of a new set of books
// ("standard") from its readable source text; vektool catalogue OUT writes an
// empty catalogue of pages ("htmlist").
#include "store/bytes.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/trim.h"
#include "store/variant_tree.h"
#include "tools/tool_command.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> SplitBars(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '|'))
        parts.emplace_back(Trim(part, blank::kWhite));
    return parts;
}

// The source text read into a store; false (with `error`) on the first
// line that does not make sense.
class CStandardBuilder {
public:
    explicit CStandardBuilder(CVariantTree& tree) : m_tree(tree) {}

    bool Line(const std::string& raw, int number, std::string& error) {
        const std::string line(Trim(raw, blank::kWhite));
        if (line.empty() || line[0] == '#')
            return true;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (line == "[Счета]") {
            m_section = Section::Accounts;
            return true;
        }
        if (line.rfind("[Журнал]", 0) == 0) {
            const std::string name(Trim(
                std::string_view(line).substr(std::string_view("[Журнал]").size()), blank::kWhite));
            if (name.empty())
                return fail("a journal needs a name");
            m_section = Section::Journal;
            const int pos = m_tree.GetCount(schema::kJournalList);
            m_tree.AppendItem(schema::kJournalList);
            m_tree.SetField(CVariant(name), schema::kJournalList, pos, schema::kJournal);
            m_journal = m_tree.GetItemId(schema::kJournalList, pos);
            m_operType = -1;
            return true;
        }
        const std::vector<std::string> parts = SplitBars(line);
        if (m_section == Section::Accounts) {
            if (parts.size() != 2 || parts[1].empty())
                return fail("expected \"CODE | NAME\"");
            return Account(parts[0], parts[1]) || fail(m_why);
        }
        if (m_section == Section::Journal) {
            if (parts[0] == "Тип" && (parts.size() == 2 || parts.size() == 3) && !parts[1].empty())
                return OperType(parts[1], parts.size() == 3 ? parts[2] : "");
            if (parts[0] == "Проводка" && parts.size() == 5)
                return Posting(parts[1], parts[2], parts[3], parts[4]) || fail(m_why);
            return fail("expected \"Тип | NAME | DOCUMENT\" or "
                        "\"Проводка | NAME | DEBIT | CREDIT | FACTOR\"");
        }
        return fail("text before the first section");
    }

private:
    enum class Section { None, Accounts, Journal };

    bool Account(const std::string& code, const std::string& name) {
        if (code.empty() || code.find_first_not_of("0123456789-") != std::string::npos ||
            code.find('-') != code.rfind('-')) {
            m_why = "bad account code \"" + code + "\"";
            return false;
        }
        const int number = CodeNumber(code);
        const int sub = CodeSubaccount(code);
        if (number < 1 || number > 999 || sub < 0 || sub > 999 ||
            (code.find('-') != std::string::npos && sub == 0)) {
            m_why = "account code out of range \"" + code + "\"";
            return false;
        }
        const std::pair<int, int> key{number, sub};
        if (m_accounts.count(key)) {
            m_why = "account " + code + " twice";
            return false;
        }
        if (!m_accounts.empty() && key < m_accounts.rbegin()->first) {
            m_why = "account " + code + " out of order";
            return false;
        }
        if (sub != 0 && !m_accounts.count({number, 0})) {
            m_why = "subaccount " + code + " without its account";
            return false;
        }
        const int pos = m_tree.GetCount(schema::kPlan);
        m_tree.AppendItem(schema::kPlan);
        m_tree.SetField(CVariant(number), schema::kPlan, pos, schema::kCount1);
        m_tree.SetField(CVariant(sub), schema::kPlan, pos, schema::kCount2);
        m_tree.SetField(CVariant(name), schema::kPlan, pos, schema::kName);
        m_accounts[key] = m_tree.GetItemId(schema::kPlan, pos);
        return true;
    }

    bool OperType(const std::string& name, const std::string& doc) {
        const std::string list = schema::OperTypes(m_journal);
        const int pos = m_tree.GetCount(list);
        m_tree.AppendItem(list);
        m_tree.SetField(CVariant(name), list, pos, schema::kOper);
        if (!doc.empty())
            m_tree.SetField(CVariant(doc), list, pos, schema::kDoc);
        m_operType = m_tree.GetItemId(list, pos);
        return true;
    }

    bool AccountId(const std::string& code, int& id) {
        auto it = m_accounts.find({CodeNumber(code), CodeSubaccount(code)});
        if (code.empty() || it == m_accounts.end()) {
            m_why = "no account \"" + code + "\" in the chart";
            return false;
        }
        id = it->second;
        return true;
    }

    bool Posting(const std::string& name, const std::string& debit, const std::string& credit,
                 const std::string& factorText) {
        if (m_operType < 0) {
            m_why = "a posting type before its operation type";
            return false;
        }
        int debitId = 0, creditId = 0;
        if (!AccountId(debit, debitId) || !AccountId(credit, creditId))
            return false;
        const Factor factor = ParseFactor(factorText);
        if (factor.value == 0) {
            m_why = "factor \"" + factorText + "\" is zero or no number";
            return false;
        }
        const std::string list = schema::PostingTypes(m_journal, m_operType);
        const int pos = m_tree.GetCount(list);
        m_tree.AppendItem(list);
        m_tree.SetField(CVariant(name), list, pos, schema::kCor);
        m_tree.SetField(CVariant(debitId), list, pos, schema::kDebit12);
        m_tree.SetField(CVariant(creditId), list, pos, schema::kCredit12);
        m_tree.SetField(CVariant(factor.text), list, pos, schema::kFactor);
        return true;
    }

    CVariantTree& m_tree;
    Section m_section = Section::None;
    std::map<std::pair<int, int>, int> m_accounts; // (number, subaccount) -> id
    int m_journal = -1;
    int m_operType = -1;
    std::string m_why;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

int BuildStandard(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vektool standard SOURCE OUT\n");
        return 2;
    }
    std::ifstream in(args[0]);
    if (!in) {
        std::fprintf(stderr, "vektool: cannot read %s\n", args[0].c_str());
        return 2;
    }
    CVariantTree tree;
    CStandardBuilder builder(tree);
    std::string line, error;
    int number = 0;
    while (std::getline(in, line)) {
        if (!builder.Line(line, ++number, error)) {
            std::fprintf(stderr, "vektool: %s: %s\n", args[0].c_str(), error.c_str());
            return 1;
        }
    }
    if (tree.GetCount(schema::kJournalList) == 0) {
        // A new set of books always has a journal to enter operations into.
        tree.AppendItem(schema::kJournalList);
        tree.SetField(CVariant("Журнал"), schema::kJournalList, 0, schema::kJournal);
    }
    CByteWriter out;
    out.ansiString("Zorna 3.0");
    tree.Store(out);
    if (!WriteFile(args[1], out.buffer())) {
        std::fprintf(stderr, "vektool: cannot write %s\n", args[1].c_str());
        return 2;
    }
    return 0;
}

int EmptyCatalogue(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vektool catalogue OUT\n");
        return 2;
    }
    CVariantTree tree;
    CByteWriter out;
    tree.Store(out);
    if (!WriteFile(args[0], out.buffer())) {
        std::fprintf(stderr, "vektool: cannot write %s\n", args[0].c_str());
        return 2;
    }
    return 0;
}

} // namespace

VEKTOOL_COMMAND("standard",
                "standard SOURCE OUT\n"
                "builds the template of new sets of books from its source text",
                BuildStandard);
VEKTOOL_COMMAND("catalogue", "catalogue OUT\nwrites an empty catalogue of pages (htmlist)",
                EmptyCatalogue);
