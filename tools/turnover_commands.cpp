// vektool turnover, card, eval and export-ledger: the turnovers of a ".vek"
// file from the command line.
#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/table_export.h"
#include "tools/books_generator.h"
#include "tools/tool_command.h"
#include "turnover/books_reader.h"
#include "turnover/expr_evaluator.h"
#include "turnover/posting_texts.h"
#include "turnover/turnover.h"

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace schema;

namespace {

bool Load(const std::string& path, CVariantTree& books) {
    if (ReadBooksFile(path, books))
        return true;
    std::fprintf(stderr, "vektool: %s cannot be read or is not a set of books\n", path.c_str());
    return false;
}

// "DD.MM.YYYY" -> OLE date; false when it is not a date.
bool ParseDay(const std::string& text, double& date) {
    int d = 0, m = 0, y = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) != 3)
        return false;
    date = MakeDate(y, m, d);
    return date != 0 || (y == 1899 && m == 12 && d == 30);
}

std::string DayText(double date) {
    DateParts p;
    if (!DecodeDate(date, p))
        return "?";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", p.day, p.month, p.year);
    return buf;
}

std::string IsoDay(double date) {
    DateParts p;
    if (!DecodeDate(date, p))
        return "?";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buf;
}

// The plain decimal form for other programs: "-1234.5000".
std::string Plain(Currency c) {
    const bool negative = c.raw < 0;
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(c.raw) : static_cast<uint64_t>(c.raw);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%" PRIu64 ".%04" PRIu64, negative ? "-" : "", mag / 10000,
                  mag % 10000);
    return buf;
}

// Pads a UTF-8 text with spaces to `width` characters.
std::string Pad(const std::string& text, size_t width, bool right) {
    size_t chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    const std::string fill(chars < width ? width - chars : 0, ' ');
    return right ? fill + text : text + fill;
}

Currency Field(const CVariantTree& t, std::string_view list, int pos, std::string_view field) {
    return VarToCurrency(t.GetField(list, pos, field));
}

const std::string_view kAmountFields[] = {kSBD, kSBC, kOD, kOC, kSED, kSEC};

// Prints the sheet lines of `list` (the main sheet or an analytic one), the
// first column naming each line by `codeOf`(position), then `total`.
void PrintSheet(const CVariantTree& results, std::string_view list, bool csv,
                const std::function<std::string(int)>& codeOf, const std::string& totalCaption,
                const std::function<Currency(TurnColumn)>& total) {
    const int n = results.GetCount(list);
    if (csv) {
        for (int p = 0; p < n; ++p) {
            std::string line = codeOf(p);
            for (std::string_view f : kAmountFields)
                line += ";" + Plain(Field(results, list, p, f));
            std::printf("%s\n", line.c_str());
        }
        return;
    }
    const char* const captions[] = {"Сальдо Дт", "Сальдо Кт", "Оборот Дт",
                                    "Оборот Кт", "Сальдо Дт", "Сальдо Кт"};
    std::string header = Pad("Счёт", 16, false);
    for (const char* c : captions)
        header += Pad(c, 20, true);
    std::printf("%s\n", header.c_str());
    for (int p = 0; p < n; ++p) {
        std::string line = Pad(codeOf(p), 16, false);
        for (std::string_view f : kAmountFields)
            line += Pad(FormatMoney(Field(results, list, p, f)), 20, true);
        std::printf("%s\n", line.c_str());
    }
    std::string line = Pad(totalCaption, 16, false);
    for (TurnColumn c : {TurnColumn::SBD, TurnColumn::SBC, TurnColumn::OD, TurnColumn::OC,
                         TurnColumn::SED, TurnColumn::SEC})
        line += Pad(FormatMoney(total(c)), 20, true);
    std::printf("%s\n", line.c_str());
}

int Turnover(const std::vector<std::string>& args) {
    std::string path, code, xlsx;
    bool csv = false;
    double from = 0, to = 0;
    bool hasFrom = false, hasTo = false, ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        if (args[i] == "--csv")
            csv = true;
        else if (args[i] == "--xlsx" && i + 1 < args.size())
            xlsx = args[++i];
        else if (args[i] == "--from" && i + 1 < args.size())
            ok = hasFrom = ParseDay(args[++i], from);
        else if (args[i] == "--to" && i + 1 < args.size())
            ok = hasTo = ParseDay(args[++i], to);
        else if (args[i] == "--account" && i + 1 < args.size())
            ok = !(code = args[++i]).empty();
        else if (path.empty() && !args[i].starts_with("--"))
            path = args[i];
        else
            ok = false;
    }
    if (!ok || path.empty() || (!code.empty() && !xlsx.empty())) {
        std::fprintf(stderr, "usage: vektool turnover FILE [--from DD.MM.YYYY --to DD.MM.YYYY] "
                             "[--account CODE] [--csv | --xlsx OUT]\n");
        return 2;
    }
    CVariantTree books;
    if (!Load(path, books))
        return 1;
    if (hasFrom)
        books.SetProperty(CVariant::Date(from), kDate1);
    if (hasTo)
        books.SetProperty(CVariant::Date(to), kDate2);
    bool threeDigits = false;
    UpdateThreeDigits(books, threeDigits);
    CVariantTree results;
    CTurnoverEngine engine(books, results);
    engine.ComputeTurnover();

    int account = -1;
    if (!code.empty()) {
        account = CodeShortName(code).empty()
                      ? FindAccount(books, CodeNumber(code), CodeSubaccount(code), -1)
                      : -1;
        if (account < 0) {
            std::fprintf(stderr, "vektool: the chart has no account %s\n", code.c_str());
            return 1;
        }
        if (!HasAnalytics(books, account)) {
            std::fprintf(stderr, "vektool: %s has no analytic subaccounts\n", code.c_str());
            return 1;
        }
    }
    const int n = results.GetCount(kTurn);
    if (!xlsx.empty()) {
        // The sheet as the program shows it, with its figures as numbers.
        const std::string date1 = DayText(VarToDate(books.GetProperty(kDate1)));
        const std::string date2 = DayText(VarToDate(books.GetProperty(kDate2)));
        CExportTable table;
        table.title = {"Оборотно-сальдовая ведомость с " + date1 + " по " + date2};
        table.columns.push_back({"Счёт", 14, ExportKind::Text});
        for (int c = 0; c < 6; ++c)
            table.columns.push_back({c % 2 ? "Кредит" : "Дебет", 16, ExportKind::Money});
        table.groups = {
            {"Сальдо на " + date1, 1, 2}, {"Обороты", 3, 2}, {"Сальдо на " + date2, 5, 2}};
        for (int p = 0; p < n; ++p) {
            CExportRow row;
            row.cells.push_back(
                AccountCodeOf(books, VarToInt(results.GetField(kTurn, p, kCount12)), threeDigits));
            for (std::string_view f : kAmountFields)
                row.cells.push_back(FormatMoney(Field(results, kTurn, p, f)));
            table.rows.push_back(std::move(row));
        }
        CExportRow total{{"Итого"}, true};
        for (TurnColumn c : {TurnColumn::SBD, TurnColumn::SBC, TurnColumn::OD, TurnColumn::OC,
                             TurnColumn::SED, TurnColumn::SEC})
            total.cells.push_back(FormatMoney(engine.GetTotal(c)));
        table.rows.push_back(std::move(total));
        if (!WriteExportTable(xlsx, table)) {
            std::fprintf(stderr, "vektool: %s cannot be written\n", xlsx.c_str());
            return 1;
        }
        return 0;
    }
    const std::string dates = "с " + DayText(VarToDate(books.GetProperty(kDate1))) + " по " +
                              DayText(VarToDate(books.GetProperty(kDate2)));
    if (account < 0) {
        if (!csv)
            std::printf("Оборотно-сальдовая ведомость %s\n", dates.c_str());
        PrintSheet(
            results, kTurn, csv,
            [&](int p) {
                return AccountCodeOf(books, VarToInt(results.GetField(kTurn, p, kCount12)),
                                     threeDigits);
            },
            "Итого", [&](TurnColumn c) { return engine.GetTotal(c); });
        return 0;
    }
    // The analytic sheet, keyed as the sheet view keys it; its total is the
    // account's own line of the main sheet.
    const std::string key = std::to_string(books.FindItem(kPlan, account));
    engine.ComputeAnalyticTurnover(key, account);
    const std::string list = AnalyticSheet(key);
    int line = -1;
    for (int p = 0; p < results.GetCount(kTurn) && line < 0; ++p)
        if (VarToInt(results.GetField(kTurn, p, kCount12)) == account)
            line = p;
    const std::string_view columns[] = {kSBD, kSBC, kOD, kOC, kSED, kSEC};
    if (!csv)
        std::printf("Анализ счёта %s - %s %s\n", AccountCodeOf(books, account, threeDigits).c_str(),
                    AccountNameOf(books, account).c_str(), dates.c_str());
    PrintSheet(
        results, list, csv,
        [&](int p) {
            return AccountCodeOf(books, account, VarToInt(results.GetField(list, p, kCount3)),
                                 threeDigits);
        },
        "Итого",
        [&](TurnColumn c) {
            return line < 0 ? Currency{} : Field(results, kTurn, line, columns[int(c)]);
        });
    return 0;
}

int Card(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vektool card FILE ACCOUNT\n");
        return 2;
    }
    CVariantTree books;
    if (!Load(args[0], books))
        return 1;
    const std::string& code = args[1];
    const int account = FindAccount(books, CodeNumber(code), CodeSubaccount(code), -1);
    const std::string shortName = CodeShortName(code);
    const int analytic = shortName.empty() ? -1 : FindAnalytic(books, account, shortName, -1);
    if (account < 0 || (!shortName.empty() && analytic < 0)) {
        std::fprintf(stderr, "vektool: the chart has no account %s\n", code.c_str());
        return 1;
    }
    // An account with subaccounts takes no postings of its own: its sheet
    // line sums theirs, so its card would not add up to it.
    bool hasSubaccounts = false;
    for (int p = 0; p < books.GetCount(kPlan) && CodeSubaccount(code) == 0; ++p)
        hasSubaccounts =
            hasSubaccounts || (VarToInt(books.GetField(kPlan, p, kCount1)) == CodeNumber(code) &&
                               VarToInt(books.GetField(kPlan, p, kCount2)) > 0);
    if (hasSubaccounts) {
        std::fprintf(stderr, "vektool: %s has subaccounts; ask for the card of one of them\n",
                     code.c_str());
        return 1;
    }
    bool threeDigits = false;
    UpdateThreeDigits(books, threeDigits);
    CVariantTree results;
    CTurnoverEngine engine(books, results);
    engine.ComputeTurnover();
    // The account's sheet line (if it has one) and its analytic sheet, as the
    // turnover sheet view opens them before a card.
    std::string list(kTurn);
    std::string keyField(kCount12);
    int key = account;
    if (analytic >= 0) {
        const std::string lineKey = std::to_string(books.FindItem(kPlan, account));
        engine.ComputeAnalyticTurnover(lineKey, account);
        engine.ComputeAnalyticCard(account, analytic, lineKey, threeDigits);
        list = AnalyticSheet(lineKey);
        keyField = kCount3;
        key = analytic;
    } else {
        engine.ComputeCard(account, threeDigits);
    }
    int line = -1;
    for (int p = 0; p < results.GetCount(list) && line < 0; ++p)
        if (VarToInt(results.GetField(list, p, keyField)) == key)
            line = p;
    auto lineField = [&](std::string_view f) {
        return line < 0 ? Currency{} : Field(results, list, line, f);
    };

    std::printf(
        "Счёт %s - %s\n",
        (analytic >= 0 ? AccountCodeOf(books, account, analytic, threeDigits)
                       : AccountCodeOf(books, account, threeDigits))
            .c_str(),
        (analytic >= 0 ? AnalyticNameOf(books, account, analytic) : AccountNameOf(books, account))
            .c_str());
    std::printf(
        "%s%s%s\n",
        Pad("Сальдо на " + DayText(VarToDate(books.GetProperty(kDate1))), 84, false).c_str(),
        Pad(FormatMoney(lineField(kSBD)), 18, true).c_str(),
        Pad(FormatMoney(lineField(kSBC)), 18, true).c_str());
    std::printf("%s%s%s%s%s%s%s\n", Pad("Дата", 12, false).c_str(), Pad("Дебет", 18, false).c_str(),
                Pad("Кредит", 18, false).c_str(), Pad("Оборот Дт", 18, true).c_str(),
                Pad("Оборот Кт", 18, true).c_str(), Pad("Сальдо Дт", 18, true).c_str(),
                Pad("Сальдо Кт", 18, true).c_str());
    Currency od, oc;
    for (int p = 0; p < results.GetCount(kCard); ++p) {
        AddChecked(od, Field(results, kCard, p, kOD));
        AddChecked(oc, Field(results, kCard, p, kOC));
        std::printf("%s%s%s%s%s%s%s\n",
                    Pad(DayText(VarToDate(results.GetField(kCard, p, kDate))), 12, false).c_str(),
                    Pad(VarToString(results.GetField(kCard, p, kDebit)), 18, false).c_str(),
                    Pad(VarToString(results.GetField(kCard, p, kCredit)), 18, false).c_str(),
                    Pad(FormatMoney(Field(results, kCard, p, kOD)), 18, true).c_str(),
                    Pad(FormatMoney(Field(results, kCard, p, kOC)), 18, true).c_str(),
                    Pad(FormatMoney(Field(results, kCard, p, kSED)), 18, true).c_str(),
                    Pad(FormatMoney(Field(results, kCard, p, kSEC)), 18, true).c_str());
    }
    std::printf(
        "%s%s%s%s%s\n",
        Pad("Обороты и сальдо на " + DayText(VarToDate(books.GetProperty(kDate2))), 48, false)
            .c_str(),
        Pad(FormatMoney(od), 18, true).c_str(), Pad(FormatMoney(oc), 18, true).c_str(),
        Pad(FormatMoney(lineField(kSED)), 18, true).c_str(),
        Pad(FormatMoney(lineField(kSEC)), 18, true).c_str());
    return 0;
}

int Eval(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vektool eval FILE EXPRESSION\n");
        return 2;
    }
    CVariantTree books;
    if (!Load(args[0], books))
        return 1;
    CVariantTree results;
    CTurnoverEngine engine(books, results);
    // The totals functions read the last computed sheet: compute it, as the
    // program has when the sheet has been shown.
    engine.ComputeTurnover();
    CExprEvaluator evaluator(&engine);
    std::string expression = args[1];
    std::printf("%s\n", evaluator.Calculate(expression).c_str());
    return evaluator.Error().empty() ? 0 : 1;
}

// A description fit for one line of a ledger file.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return CollapseWhiteSpace(text);
}

int ExportLedger(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vektool export-ledger FILE\n");
        return 2;
    }
    CVariantTree books;
    if (!Load(args[0], books))
        return 1;
    bool threeDigits = false;
    UpdateThreeDigits(books, threeDigits);
    auto posting = [](const std::string& account, Currency amount) {
        std::printf("    %s  %s\n", Pad(account, 30, false).c_str(), Plain(amount).c_str());
    };

    // The initial balances as one opening transaction; what does not balance
    // goes to an equity account so that the tools accept it.
    std::printf("%s Начальное состояние счетов\n",
                IsoDay(VarToDate(books.GetProperty(kDate0))).c_str());
    Currency opening;
    for (int b = 0; b < books.GetCount(kBegin); ++b) {
        const int account = VarToInt(books.GetField(kBegin, b, kCount12));
        const std::string lines = BeginLines(books.GetItemId(kBegin, b));
        const bool analytics = HasAnalytics(books, account);
        for (int q = 0;
             q < (analytics ? books.GetCount(lines) : std::min(1, books.GetCount(lines))); ++q) {
            Currency amount = Field(books, lines, q, kDebit);
            AddChecked(amount, -Field(books, lines, q, kCredit));
            if (amount.raw == 0)
                continue;
            posting(analytics
                        ? AccountCodeOf(books, account, VarToInt(books.GetField(lines, q, kCount3)),
                                        threeDigits)
                        : AccountCodeOf(books, account, threeDigits),
                    amount);
            AddChecked(opening, amount);
        }
    }
    if (opening.raw != 0)
        posting("Начальные остатки", -opening);
    std::printf("\n");

    // Every non-zero posting, journal by journal.
    CBooksReader reader(books);
    CPostingTexts texts(books, threeDigits);
    std::map<std::pair<int, int>, std::string> typeNames;
    // Operations dated before the initial balances count in no sheet: they
    // stay out of the ledger as well, so that its balances are the sheet's.
    const double date0 = VarToDate(books.GetProperty(kDate0));
    reader.ForEachPosting(
        [date0](double date) { return date < date0 ? kSkip : 2; },
        [&](const COperationView& op, int, const CPostingType& pt, Currency amount) {
            const int type = VarToInt(books.GetField(Operations(op.journalId), op.pos, kOper));
            auto [it, added] = typeNames.try_emplace({op.journalId, type});
            if (added)
                it->second =
                    OneLine(VarToString(books.GetFieldById(OperTypes(op.journalId), type, kOper)));
            std::printf("%s %s\n", IsoDay(op.date).c_str(),
                        (it->second + (pt.name.empty() ? "" : ": " + OneLine(pt.name))).c_str());
            posting(texts.Of(op.journalId, op.pos, pt.pos, PostingSide::Debit), amount);
            posting(texts.Of(op.journalId, op.pos, pt.pos, PostingSide::Credit), -amount);
            std::printf("\n");
        });
    return 0;
}

VEKTOOL_COMMAND("turnover",
                "turnover FILE [--from DD.MM.YYYY --to DD.MM.YYYY] [--account CODE] [--csv]\n"
                "            print the main turnover-balance sheet and its totals, or with\n"
                "            --account the analytic sheet of an account (41, 60-01); with --csv\n"
                "            one line per sheet line: account;SBD;SBC;OD;OC;SED;SEC",
                Turnover);
VEKTOOL_COMMAND("card",
                "card FILE ACCOUNT\n"
                "            print the card of an account (60, 60-01, 41-А) for the period",
                Card);
VEKTOOL_COMMAND("eval",
                "eval FILE EXPRESSION\n"
                "            evaluate a calculator expression such as SED[\"60\"]-SBD[\"60\"]",
                Eval);
VEKTOOL_COMMAND("export-ledger",
                "export-ledger FILE\n"
                "            print the initial balances and every posting as plain-text\n"
                "            double-entry transactions",
                ExportLedger);

} // namespace
