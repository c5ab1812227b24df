// CPlan: the chart of accounts ("_Plan") and the analytic subaccounts of its
// accounts ("_P." a) with every rule of editing them: what the account dialog
// starts with, how it normalises and checks what was typed, adding, changing
// (with the renumbering of a first-order account's subaccounts), deleting
// (after the books' consistency queries), the chart order, the
// three-digit-accounts flag, and the two clipboard blocks with paste merging.
//
// The view and its dialogs only show and ask; every message goes through the
// prompt. "pos" is a position in a list, "id" an item identifier.
#pragma once

#include "store/prompt.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>

class CVekDoc;
struct CAppState;

// The two things the chart view shows: the chart itself, or the analytic
// subaccounts of one account.
enum class PlanMode { Accounts = 1, Analytics = 2 };

// Names of the clipboard blocks: one account with its analytic subaccounts,
// and one analytic subaccount.
inline constexpr const char* kPlanAccountFormat = "CF_VEK_PLAN1";
inline constexpr const char* kPlanAnalyticFormat = "CF_VEK_PLAN2";

// The icon of an account row.
enum class PlanIcon { Plain = 1, WithSubaccounts = 2, WithAnalytics = 3 };
PlanIcon PlanIconAt(const CVariantTree& books, int pos);
// A first-order account followed by subaccounts of its number: it takes no
// postings, so it can neither be picked nor given analytic subaccounts.
bool HasSubaccountsAt(const CVariantTree& books, int pos);

// What the account dialog edits. The dialog mirrors these fields and hands
// them back; CPlan says what they start with and whether they may be applied.
struct CAccountForm {
    static constexpr int kCodeMaxLength = 12;

    PlanMode mode = PlanMode::Accounts;
    int account = -1; // analytic mode: the account whose subaccounts are edited
    int item = -1;    // the item being changed; -1 when adding
    std::string code; // account code, or the short name of an analytic subaccount
    std::string name;
    bool codeReadOnly = false; // "Другие" and the special entries keep their code

    bool Adding() const { return item < 0; }
    std::string Title() const { return Adding() ? "Добавить" : "Изменить"; }
    std::string CodeLabel() const { return mode == PlanMode::Accounts ? "&Счёт" : "&Субсчёт"; }
};

class CPlan {
public:
    CPlan(CVekDoc& doc, CAppState& app, IPrompt& prompt);

    CVariantTree& Books();
    const CVariantTree& Books() const;
    bool ThreeDigits() const;

    // Rows.
    int AccountCount() const;
    int AccountId(int pos) const;
    int AccountPos(int id) const; // AccountCount() when absent
    std::string CodeAt(int pos) const;
    std::string NameAt(int pos) const;
    int AnalyticCount(int account) const;
    std::string ShortNameAt(int account, int pos) const;
    std::string AnalyticNameAt(int account, int pos) const;
    // "Счёт 60 - Поставщики": the second caption of the analytic mode.
    std::string AccountCaption(int account) const;

    // The account dialog: what it starts with, the rewriting of its fields
    // when they lose the focus, and the checks on OK (false: a message was
    // shown and the dialog stays open with the focus on the code).
    CAccountForm AddAccountForm() const;
    CAccountForm ChangeAccountForm(int pos) const;
    CAccountForm AddAnalyticForm(int account) const;
    CAccountForm ChangeAnalyticForm(int account, int pos) const;
    std::string NormaliseCode(const CAccountForm& form, std::string_view typed) const;
    static std::string NormaliseName(std::string_view typed);
    // `nameRefused` tells whether a refusal was about the name (the dialog
    // then puts the focus there instead of on the code).
    bool Check(const CAccountForm& form, bool* nameRefused = nullptr) const;
    // Writes a checked form into the books: a new item goes in at `row` (the
    // selected row, or the placeholder to append). Returns the position of the
    // item once the order is restored.
    int Apply(const CAccountForm& form, int row);

    // Deleting, with the checks and the question; false when nothing was deleted.
    bool DeleteAccount(int pos);
    bool DeleteAnalytic(int account, int pos);

    // Clipboard blocks of the current item, and pasting one back. Paste
    // returns the position of the pasted item, or -1 when it was refused
    // (with its message).
    std::string CopyAccount(int pos) const;
    std::string CopyAnalytic(int account, int pos) const;
    int PasteAccount(std::string_view block);
    int PasteAnalytic(int account, std::string_view block);

private:
    struct CNumbers {
        int number = 0;
        int sub = 0;
    };
    CNumbers NumbersAt(int pos) const;
    bool CheckCode(const CAccountForm& form) const;
    bool HasSubaccountsOf(int number) const;
    // Puts the chart in ascending order of number and subaccount number.
    void RestoreOrder();
    // Every change: document modified, turnovers out of date, and the width
    // of account numbers recomputed.
    void Changed();
    int PutAnalytic(int account, const std::string& shortName, const std::string& name);
    void EnsureOthers(int account);

    CVekDoc& m_doc;
    CAppState& m_app;
    IPrompt& m_prompt;
};
