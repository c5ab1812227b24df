// What the turnover sheet view shows at each of its four levels: the main
// turnover-balance sheet, the sheet of one account's analytic subaccounts,
// the card of one account and the card of one analytic subaccount, and how
// the user moves between them (down from a line, back up with the line he
// came from selected again).
//
// The screen is built from the result store after the engine has computed
// the level; nothing here adds amounts up itself.
#pragma once

#include "store/variant.h"
#include "store/variant_tree.h"

#include <string>
#include <vector>

class CTurnoverEngine;

enum class TurnLevel { MainSheet = 1, AnalyticSheet = 2, AccountCard = 3, AnalyticCard = 4 };

// The picture of a sheet line: an ordinary line, an account with subaccounts,
// an account with analytic subaccounts.
enum class TurnImage { Ordinary = 1, Subaccounts = 2, Analytics = 3 };

inline constexpr int kTurnColumns = 7;

struct CTurnLine {
    std::string cells[kTurnColumns];
    TurnImage image = TurnImage::Ordinary;
    bool analytics = false; // the line's account has analytic subaccounts (printed "А")
};

// The copy the compiler writes for the arrays below names a hidden loop
// counter that the reserved-name check takes for ours.
struct CTurnScreen { // NOLINT(bugprone-reserved-identifier)
    TurnLevel level = TurnLevel::MainSheet;
    std::string title;
    std::string subtitle;
    std::string columns[3];   // headers of columns 0-2; 3-6 stay "Дебет"/"Кредит"
    bool cardColumns = false; // columns 1-2 are left-aligned account texts
    std::string groups[3];    // over columns 1-2, 3-4, 5-6
    // The row above a card: its label spans columns 3-4, the opening balance
    // stands under columns 5 and 6.
    std::string topLabel;
    std::string topAmounts[2];
    // The bottom row: the label under column 0 (sheets) or columns 0-2
    // (cards), then one text per column 1-6 (empty where nothing stands).
    std::string bottomLabel;
    std::string bottom[kTurnColumns];
    std::vector<CTurnLine> lines;
    int selected = -1; // the line to select after filling, -1 for none

    // The figures printed under the grid and above it, without the screen's
    // trailing blanks.
    Currency opening[2];      // cards: the opening balance, debit and credit
    Currency totals[6];       // sheets: the six totals; cards: columns 3-6 in [2..5]
    std::string date1, date2; // the reporting period as "%d.%m.%Y"
};

// Where a card line leads: the operation at position `rec` of the journal at
// position `journal` of the journal list.
struct CTurnOperationRef {
    int journal = -1;
    int rec = -1;
};

class CTurnLevels {
public:
    // `threeDigits` is read at each fill (the books may gain three-digit accounts).
    CTurnLevels(CTurnoverEngine& engine, const bool& threeDigits);

    TurnLevel Level() const { return m_screen.level; }
    const CTurnScreen& Screen() const { return m_screen; }

    // Level 1 filled afresh (first display, the period changed, other books).
    void Reset();
    // The current level filled again, keeping the selected line `row`.
    void Refill(int row);

    // Enter or a double click on line `row`. Returns true when the view
    // descended (and the screen is refilled). On a card line nothing is
    // filled: `operation` names the operation to open instead.
    enum class Drill { Nothing, Descended, Operation };
    Drill DrillDown(int row, CTurnOperationRef& operation);

    bool CanGoUp() const { return m_screen.level != TurnLevel::MainSheet; }
    // Esc: a card of an account or an analytic sheet goes back to the main
    // sheet, an analytic card to its analytic sheet; the line the user came
    // from is selected again (or the last, when the sheet became shorter).
    void GoUp();

private:
    void Fill(TurnLevel level, int select);
    // Computes the sheet lines `level` takes its figures from; false when the
    // level's account or analytic subaccount has no line there any more.
    bool ComputeWhatItRestsOn(TurnLevel level);
    void FillMainSheet();
    void FillAnalyticSheet();
    void FillCard(bool analytic);
    void CommonPeriod();

    CTurnoverEngine& m_engine;
    const bool& m_threeDigits;
    CTurnScreen m_screen;

    int m_mainLine = 0;     // "_Turn" position of levels 2 and 3
    int m_analyticLine = 0; // "_T." position of level 4
    int m_account = 0;      // "_Plan" id of levels 2-4
    std::string m_key;      // names "_T." key
    int m_analytic = 0;     // analytic subaccount id of level 4
};
