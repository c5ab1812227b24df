// The four levels of the turnover sheet view over the engine's result store.
#include "turnover/turn_levels.h"

#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "turnover/sheet_lines.h"
#include "turnover/turnover.h"

#include <algorithm>
#include <unordered_set>

using namespace schema;

namespace {

int IntById(const CVariantTree& t, std::string_view list, int id, std::string_view field) {
    const CVariant* v = t.FindFieldById(list, id, field);
    return v ? VarToInt(*v) : 0;
}

Currency MoneyById(const CVariantTree& t, std::string_view list, int id, std::string_view field) {
    const CVariant* v = t.FindFieldById(list, id, field);
    return v ? VarToCurrency(*v) : Currency{};
}

// Position of the first line of `list` whose `keyField` holds `key`, or -1.
int FirstLineOf(const CVariantTree& results, std::string_view list, std::string_view keyField,
                int key) {
    const int n = results.GetCount(list);
    for (int p = 0; p < n; ++p)
        if (IntById(results, list, results.GetItemId(list, p), keyField) == key)
            return p;
    return -1;
}

// The six amounts of a sheet line (all zero for p < 0).
void LineAmounts(const CVariantTree& results, std::string_view list, int p, Currency (&v)[6]) {
    for (int c = 0; c < 6; ++c)
        v[c] = p < 0 ? Currency{}
                     : MoneyById(results, list, results.GetItemId(list, p), kColumnField[c]);
}

// Account numbers of the chart that have subaccounts.
std::unordered_set<int> NumbersWithSubaccounts(const CVariantTree& books) {
    std::unordered_set<int> numbers;
    const int n = books.GetCount(kPlan);
    for (int p = 0; p < n; ++p) {
        const int id = books.GetItemId(kPlan, p);
        if (IntById(books, kPlan, id, kCount2) != 0)
            numbers.insert(IntById(books, kPlan, id, kCount1));
    }
    return numbers;
}

// The screen's form of an amount in a bottom field: the money text and two
// blanks that keep it off the field's right edge.
std::string Field(Currency amount) {
    return FormatMoney(amount) + "  ";
}

} // namespace

CTurnLevels::CTurnLevels(CTurnoverEngine& engine, const bool& threeDigits)
    : m_engine(engine), m_threeDigits(threeDigits) {}

void CTurnLevels::Reset() {
    Fill(TurnLevel::MainSheet, 0);
}

void CTurnLevels::Refill(int row) {
    Fill(m_screen.level, row);
}

bool CTurnLevels::ComputeWhatItRestsOn(TurnLevel level) {
    if (level == TurnLevel::MainSheet)
        return true;
    // The books may have changed since the level was filled: its opening and
    // closing figures come from the account's line of the main sheet (and of
    // the analytic sheet for an analytic card), so those are computed again
    // before the lines, and the line is found again by its account, since its
    // position and key may differ now.
    m_engine.ComputeTurnover();
    const CVariantTree& results = m_engine.results();
    const int line = FirstLineOf(results, kTurn, kCount12, m_account);
    if (line < 0)
        return false;
    m_mainLine = line;
    m_key = std::to_string(results.GetItemId(kTurn, line));
    if (level != TurnLevel::AnalyticCard)
        return true;
    m_engine.ComputeAnalyticTurnover(m_key, m_account);
    const int analyticLine = FirstLineOf(results, AnalyticSheet(m_key), kCount3, m_analytic);
    if (analyticLine < 0)
        return false;
    m_analyticLine = analyticLine;
    return true;
}

void CTurnLevels::Fill(TurnLevel level, int select) {
    // A level whose account (or analytic subaccount) left the sheets falls
    // back one level, the line it came from selected.
    while (!ComputeWhatItRestsOn(level)) {
        level = level == TurnLevel::AnalyticCard ? TurnLevel::AnalyticSheet : TurnLevel::MainSheet;
        select = level == TurnLevel::AnalyticSheet ? m_analyticLine : m_mainLine;
    }
    CTurnScreen screen;
    screen.level = level;
    m_screen = std::move(screen);
    CommonPeriod();
    switch (level) {
    case TurnLevel::MainSheet:
        FillMainSheet();
        break;
    case TurnLevel::AnalyticSheet:
        FillAnalyticSheet();
        break;
    case TurnLevel::AccountCard:
        FillCard(false);
        break;
    case TurnLevel::AnalyticCard:
        FillCard(true);
        break;
    }
    const int n = static_cast<int>(m_screen.lines.size());
    m_screen.selected = n == 0 ? -1 : std::min(std::max(select, 0), n - 1);
}

void CTurnLevels::CommonPeriod() {
    const CVariantTree& books = m_engine.books();
    m_screen.date1 = DateText(VarToDate(books.GetProperty(kDate1)));
    m_screen.date2 = DateText(VarToDate(books.GetProperty(kDate2)));
    if (m_screen.level == TurnLevel::MainSheet || m_screen.level == TurnLevel::AnalyticSheet) {
        m_screen.groups[0] = " Сальдо на " + m_screen.date1;
        m_screen.groups[1] = " Обороты";
        m_screen.groups[2] = " Сальдо на " + m_screen.date2;
        m_screen.bottomLabel = "Итого  ";
        m_screen.columns[1] = "Дебет";
        m_screen.columns[2] = "Кредит";
    } else {
        m_screen.cardColumns = true;
        m_screen.columns[0] = "Дата";
        m_screen.columns[1] = "Дебет";
        m_screen.columns[2] = "Кредит";
        m_screen.groups[0] = " Счета";
        m_screen.groups[1] = " Обороты";
        m_screen.groups[2] = " Сальдо";
        m_screen.topLabel = "Сальдо на " + m_screen.date1 + "  ";
        m_screen.bottomLabel = "Обороты и сальдо на " + m_screen.date2 + "  ";
    }
}

void CTurnLevels::FillMainSheet() {
    m_engine.ComputeTurnover();
    const CVariantTree& books = m_engine.books();
    const CVariantTree& results = m_engine.results();
    m_screen.title = "Главная оборотно-сальдовая ведомость";
    m_screen.columns[0] = "Счёт";

    static constexpr std::string_view totals[6] = {kSBDT, kSBCT, kODT, kOCT, kSEDT, kSECT};
    for (int c = 0; c < 6; ++c) {
        m_screen.totals[c] = VarToCurrency(results.GetProperty(totals[c]));
        m_screen.bottom[c + 1] = Field(m_screen.totals[c]);
    }

    const std::unordered_set<int> withSubaccounts = NumbersWithSubaccounts(books);
    const int n = results.GetCount(kTurn);
    m_screen.lines.resize(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        const int id = results.GetItemId(kTurn, p);
        const int account = IntById(results, kTurn, id, kCount12);
        CTurnLine& line = m_screen.lines[p];
        line.cells[0] = AccountCodeOf(books, account, m_threeDigits);
        line.analytics = HasAnalytics(books, account);
        if (line.analytics)
            line.image = TurnImage::Analytics;
        else if (IntById(books, kPlan, account, kCount2) == 0 &&
                 withSubaccounts.count(IntById(books, kPlan, account, kCount1)))
            line.image = TurnImage::Subaccounts;
        for (int c = 0; c < 6; ++c)
            line.cells[c + 1] = FormatMoney(MoneyById(results, kTurn, id, kColumnField[c]));
    }
}

void CTurnLevels::FillAnalyticSheet() {
    const CVariantTree& books = m_engine.books();
    const CVariantTree& results = m_engine.results();
    const std::string code = AccountCodeOf(books, m_account, m_threeDigits);
    m_screen.title = "Оборотно-сальдовая ведомость по аналитическим субсчетам счёта " + code +
                     " - " + AccountNameOf(books, m_account);
    m_screen.columns[0] = "Субсчёт";

    LineAmounts(results, kTurn, FirstLineOf(results, kTurn, kCount12, m_account), m_screen.totals);
    for (int c = 0; c < 6; ++c)
        m_screen.bottom[c + 1] = Field(m_screen.totals[c]);

    m_engine.ComputeAnalyticTurnover(m_key, m_account);
    const std::string list = AnalyticSheet(m_key);
    const std::string analytics = AnalyticList(m_account);
    const int n = results.GetCount(list);
    m_screen.lines.resize(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        const int id = results.GetItemId(list, p);
        const int analytic = IntById(results, list, id, kCount3);
        CTurnLine& line = m_screen.lines[p];
        line.cells[0] = VarToString(books.GetFieldById(analytics, analytic, kCount3));
        for (int c = 0; c < 6; ++c)
            line.cells[c + 1] = FormatMoney(MoneyById(results, list, id, kColumnField[c]));
    }
}

void CTurnLevels::FillCard(bool analytic) {
    const CVariantTree& books = m_engine.books();
    const CVariantTree& results = m_engine.results();
    const std::string code = AccountCodeOf(books, m_account, m_threeDigits);
    const std::string name = AccountNameOf(books, m_account);

    Currency line[6];
    if (analytic) {
        m_screen.title = "Счёт " + code + " - " + name;
        const std::string shortName =
            VarToString(books.GetFieldById(AnalyticList(m_account), m_analytic, kCount3));
        m_screen.subtitle = "Карточка аналитического субсчёта - " + shortName + " - " +
                            AnalyticNameOf(books, m_account, m_analytic);
        const std::string list = AnalyticSheet(m_key);
        LineAmounts(results, list, FirstLineOf(results, list, kCount3, m_analytic), line);
        m_engine.ComputeAnalyticCard(m_account, m_analytic, m_key, m_threeDigits);
    } else {
        m_screen.title = "Карточка счёта " + code + " - " + name;
        LineAmounts(results, kTurn, FirstLineOf(results, kTurn, kCount12, m_account), line);
        m_engine.ComputeCard(m_account, m_threeDigits);
    }
    m_screen.opening[0] = line[0];
    m_screen.opening[1] = line[1];
    m_screen.topAmounts[0] = Field(line[0]);
    m_screen.topAmounts[1] = Field(line[1]);
    for (int c = 2; c < 6; ++c) {
        m_screen.totals[c] = line[c];
        m_screen.bottom[c + 1] = Field(line[c]);
    }

    const int n = results.GetCount(kCard);
    m_screen.lines.resize(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        const int id = results.GetItemId(kCard, p);
        CTurnLine& l = m_screen.lines[p];
        l.cells[0] = DateText(VarToDate(results.GetFieldById(kCard, id, kDate)));
        l.cells[1] = VarToString(results.GetFieldById(kCard, id, kDebit));
        l.cells[2] = VarToString(results.GetFieldById(kCard, id, kCredit));
        static constexpr std::string_view amounts[4] = {kOD, kOC, kSED, kSEC};
        for (int c = 0; c < 4; ++c)
            l.cells[c + 3] = FormatMoney(MoneyById(results, kCard, id, amounts[c]));
    }
    // The running balance stands only on the last line of each day.
    for (int p = 0; p + 1 < n; ++p)
        if (m_screen.lines[p].cells[0] == m_screen.lines[p + 1].cells[0]) {
            m_screen.lines[p].cells[5].clear();
            m_screen.lines[p].cells[6].clear();
        }
}

CTurnLevels::Drill CTurnLevels::DrillDown(int row, CTurnOperationRef& operation) {
    if (row < 0 || row >= static_cast<int>(m_screen.lines.size()))
        return Drill::Nothing;
    const CVariantTree& books = m_engine.books();
    const CVariantTree& results = m_engine.results();
    switch (m_screen.level) {
    case TurnLevel::MainSheet: {
        const int id = results.GetItemId(kTurn, row);
        const int account = IntById(results, kTurn, id, kCount12);
        const bool analytics = HasAnalytics(books, account);
        // An account that is only the sum of its subaccounts has no card:
        // nothing happens, the sheet keeps its place.
        if (!analytics && m_screen.lines[row].image == TurnImage::Subaccounts)
            return Drill::Nothing;
        m_mainLine = row;
        m_account = account;
        if (analytics) {
            m_key = std::to_string(id);
            Fill(TurnLevel::AnalyticSheet, 0);
            return Drill::Descended;
        }
        Fill(TurnLevel::AccountCard, 0);
        return Drill::Descended;
    }
    case TurnLevel::AnalyticSheet: {
        const std::string list = AnalyticSheet(m_key);
        m_analyticLine = row;
        m_analytic = IntById(results, list, results.GetItemId(list, row), kCount3);
        Fill(TurnLevel::AnalyticCard, 0);
        return Drill::Descended;
    }
    case TurnLevel::AccountCard:
    case TurnLevel::AnalyticCard: {
        const int id = results.GetItemId(kCard, row);
        operation.journal = IntById(results, kCard, id, kJournal);
        operation.rec = IntById(results, kCard, id, kRec);
        return Drill::Operation;
    }
    }
    return Drill::Nothing;
}

void CTurnLevels::GoUp() {
    switch (m_screen.level) {
    case TurnLevel::MainSheet:
        break;
    case TurnLevel::AnalyticSheet:
    case TurnLevel::AccountCard:
        Fill(TurnLevel::MainSheet, m_mainLine);
        break;
    case TurnLevel::AnalyticCard:
        Fill(TurnLevel::AnalyticSheet, m_analyticLine);
        break;
    }
}
