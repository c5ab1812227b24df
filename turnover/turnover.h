// The turnover engine: turnover-balance sheets, single-account values,
// turnovers between two accounts and account cards, computed from the books
// (the working store) into the result store.
//
// The same engine serves the document and the page control. The control's
// engine differs in four ways, each a parameter here: it takes the reporting
// period from the result store, computes the analytic sheets of every line of
// the main sheet, keeps its own recalculation flag (the engine works with the
// flag it is given, the document's, or else with one of its own), and reports
// every failure as "Ошибка в функции …()" returning 0.
//
// Operations are read in one pass over the store per computation, the lines
// of a sheet are found through indexes, and the results are exactly those of
// scanning the lines for the first match.
#pragma once

#include "store/prompt.h"
#include "store/schema.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>
#include <vector>

class CBooksReader;

struct CTurnoverOptions {
    // Reporting period "_Date1", "_Date2" read from the result store instead
    // of the books ("_Date0" always comes from the books).
    bool periodFromResults = false;
    // After the main sheet, compute the analytic sheet of every remaining line
    // whose account has analytic subaccounts.
    bool analyticSheetsOfAllLines = false;
    // When set, every operation runs under a guard: a failure is shown here as
    // "Ошибка в функции NAME()" and the operation returns 0. When not set,
    // failures (amounts beyond the range of currency) are thrown as
    // std::overflow_error.
    IPrompt* failures = nullptr;
};

// One of the six amount columns of a sheet line.
enum class TurnColumn { SBD, SBC, OD, OC, SED, SEC };

class CTurnoverEngine {
public:
    // The engine keeps its own recalculation flag (set at the start)...
    CTurnoverEngine(const CVariantTree& books, CVariantTree& results,
                    CTurnoverOptions options = {});
    // ...or uses its owner's, such as the document's.
    CTurnoverEngine(const CVariantTree& books, CVariantTree& results, bool& recalc,
                    CTurnoverOptions options = {});
    CTurnoverEngine(const CTurnoverEngine&) = delete;
    CTurnoverEngine& operator=(const CTurnoverEngine&) = delete;

    // The recalculation flag: set when the books (or the page's period)
    // change; the main sheet is rebuilt only while it is set.
    void SetRecalc() { *m_recalc = true; }
    bool NeedsRecalc() const { return *m_recalc; }

    // Builds "_Turn" and the six totals when the flag is set, and clears it.
    void ComputeTurnover();
    // Builds the analytic sheet "_T." + key of account `account` (always).
    void ComputeAnalyticTurnover(std::string_view key, int account);

    // One column of the line of an account reference ("60", "60-1",
    // "60-1-А", "60-А"), after ComputeTurnover.
    Currency GetAccountValue(std::string_view reference, TurnColumn column);
    Currency GetAccountSBD(std::string_view ref) { return GetAccountValue(ref, TurnColumn::SBD); }
    Currency GetAccountSBC(std::string_view ref) { return GetAccountValue(ref, TurnColumn::SBC); }
    Currency GetAccountOD(std::string_view ref) { return GetAccountValue(ref, TurnColumn::OD); }
    Currency GetAccountOC(std::string_view ref) { return GetAccountValue(ref, TurnColumn::OC); }
    Currency GetAccountSED(std::string_view ref) { return GetAccountValue(ref, TurnColumn::SED); }
    Currency GetAccountSEC(std::string_view ref) { return GetAccountValue(ref, TurnColumn::SEC); }

    // Postings of the period from the debit reference to the credit one;
    // with a non-empty `postingName`, only posting types whose "_Cor"
    // contains it (the page's ST2).
    Currency GetCorrTurnover(std::string_view debitRef, std::string_view creditRef,
                             std::string_view postingName = {});

    // Totals of the last computation, without recomputing (0 when absent).
    Currency GetTotal(TurnColumn column) const;
    Currency GetTotalSBD() const { return GetTotal(TurnColumn::SBD); }
    Currency GetTotalSBC() const { return GetTotal(TurnColumn::SBC); }
    Currency GetTotalOD() const { return GetTotal(TurnColumn::OD); }
    Currency GetTotalOC() const { return GetTotal(TurnColumn::OC); }
    Currency GetTotalSED() const { return GetTotal(TurnColumn::SED); }
    Currency GetTotalSEC() const { return GetTotal(TurnColumn::SEC); }

    // Account cards into "_Card": every posting of the period on the account
    // (or on its analytic subaccount `analytic`) in date order, with running
    // balances from the opening balance of the current "_Turn" (or "_T." key)
    // line. `threeDigits` is the books' three-digit-accounts flag for the
    // account texts of the postings.
    void ComputeCard(int account, bool threeDigits);
    void ComputeAnalyticCard(int account, int analytic, std::string_view key, bool threeDigits);

    const CVariantTree& books() const { return m_books; }
    CVariantTree& results() { return m_results; }

private:
    struct Period {
        double d0 = 0, d1 = 0, d2 = 0;
    };
    Period ReadPeriod() const;
    void BuildMainSheet();
    // Analytic sheets of several accounts, computed in one walk of the books.
    struct AnalyticRequest {
        std::string key;
        int account = 0;
    };
    void BuildAnalyticSheets(const CBooksReader& reader,
                             const std::vector<AnalyticRequest>& requests);
    Currency AccountValue(std::string_view reference, TurnColumn column) const;
    Currency CorrTurnover(std::string_view debitRef, std::string_view creditRef,
                          std::string_view postingName) const;
    void BuildCard(int account, int analytic, bool analyticCard, std::string_view key,
                   bool threeDigits);

    // Runs `fn` under the failure guard named `name` (see CTurnoverOptions).
    template <class T, class Fn> T Guarded(const char* name, Fn fn);

    const CVariantTree& m_books;
    CVariantTree& m_results;
    CTurnoverOptions m_options;
    bool m_ownRecalc = true;
    bool* m_recalc;
};
