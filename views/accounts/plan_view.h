// CPlanView: the chart of accounts, or the analytic subaccounts of one of its
// accounts, as a list with its captions. Every command of the list (add,
// change, delete, cut, copy, paste, one level up, into the analytic
// subaccounts, optimal widths, print and preview) comes through the command
// router or the keys of the list; the rules behind them are CPlan's. The
// default reporting period is the main window's command, as in every view.
#pragma once

#include "accounts/plan.h"
#include "views/view.h"

#include <QWidget>

class CPlanList;
class CListViewBase;
struct CClipEntry;
class QLabel;

class CPlanView : public QWidget, public CVekView {
    Q_OBJECT
public:
    CPlanView(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent = nullptr);
    ~CPlanView() override;

    QWidget* Widget() override { return this; }
    // Other books: back to the whole chart, on its first row.
    void OnInitialUpdate() override;
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    // Carries a command out if it is enabled now, as a menu pick or a key does.
    bool RunCommand(int id);

    PlanMode Mode() const { return m_mode; }
    // The account whose analytic subaccounts are shown.
    int ShownAccount() const { return m_account; }
    CListViewBase* List() const;
    QLabel* Caption(int line) const { return line == 1 ? m_caption1 : m_caption2; }

    // What the list shows (for the list itself).
    int ItemCount() const;
    std::string CellText(int row, int column) const;
    QIcon CellIcon(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fills the captions and the columns for the mode and selects `row`.
    void ShowMode(PlanMode mode, int row);
    bool OnRealRow() const;
    bool RunDialog(CAccountForm& form);
    void Select(int row);
    void Add();
    void Change();
    bool Delete();
    bool Copy(CClipEntry& entry) const;
    void Paste(const std::string& block);
    void OpenAnalytics();
    void LevelUp();

    CPlan m_plan;
    PlanMode m_mode = PlanMode::Accounts;
    int m_account = -1;
    int m_chartPos = 0; // the row of the chart to return to from the analytic subaccounts
    QLabel* m_caption1;
    QLabel* m_caption2;
    CPlanList* m_list;
};
