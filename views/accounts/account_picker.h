// CAccountPicker: the selection dialog in which the user picks an account of
// the chart, an analytic subaccount of an account, or an account and then one
// of its analytic subaccounts.
//
// How to use it from a dialog or view (results are item identifiers: the
// account's in "_Plan", the analytic subaccount's in "_P." account):
//
//     int account = currentAccount;   // preselected when it is in the chart, else -1
//     if (CAccountPicker::PickAccount(this, doc.Books(), app.threeDigits, account))
//         ... account is the chosen one ...
//
//     // For a field that holds an account code: the typed code preselects,
//     // the chosen account's code comes back.
//     std::string code = edit->text().toStdString();
//     if (CAccountPicker::PickAccountCode(this, books, threeDigits, code)) ...
//
//     int analytic = currentAnalytic; // preselected, or -1
//     if (CAccountPicker::PickAnalytic(this, books, threeDigits, account, analytic))
//         ...
//
//     // Account, then (only if it has analytic subaccounts) one of those;
//     // Backspace goes back from the second list to the accounts.
//     if (CAccountPicker::PickAccountAndAnalytic(this, books, threeDigits, account, analytic))
//         ... analytic is -1 when the account has no analytic subaccounts ...
//
// Each returns false when the user cancels, leaving the arguments unchanged.
// A first-order account that has subaccounts takes no postings, so it cannot
// be chosen: OK is disabled on it and double click does nothing.
#pragma once

#include "store/variant_tree.h"

#include <QDialog>
#include <QTimer>

#include <string>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;

class CAccountPicker : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Account, Analytic, AccountAndAnalytic };

    static bool PickAccount(QWidget* parent, const CVariantTree& books, bool threeDigits,
                            int& account);
    static bool PickAccountCode(QWidget* parent, const CVariantTree& books, bool threeDigits,
                                std::string& code);
    static bool PickAnalytic(QWidget* parent, const CVariantTree& books, bool threeDigits,
                             int account, int& analytic);
    static bool PickAccountAndAnalytic(QWidget* parent, const CVariantTree& books, bool threeDigits,
                                       int& account, int& analytic);

    // `account` and `analytic` are preselected (and for Mode::Analytic the
    // account whose subaccounts are listed).
    CAccountPicker(const CVariantTree& books, bool threeDigits, Mode mode, int account,
                   int analytic, QWidget* parent = nullptr);

    int Account() const { return m_account; }
    int Analytic() const { return m_analytic; }
    // Whether the analytic subaccounts are shown (else the accounts).
    bool ShowingAnalytics() const { return m_showingAnalytics; }
    QTreeWidget* List() const { return m_list; }
    bool OkEnabled() const;

    // OK, Enter and double click: choose the current row (or, in the third
    // mode, go on to its analytic subaccounts).
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAccounts(int select);
    void ShowAnalytics(int select);
    // Runs on the 100 ms timer and on every change of the current row.
    void UpdateOk();
    bool CurrentIsParentAccount() const;

    const CVariantTree& m_books;
    bool m_threeDigits;
    Mode m_mode;
    int m_account;
    int m_analytic;
    bool m_showingAnalytics = false;
    QTreeWidget* m_list;
    QDialogButtonBox* m_buttons;
    QTimer m_timer;
};
