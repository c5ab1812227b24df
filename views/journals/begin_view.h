// CBeginView: the screen "Начальное состояние счетов" (view kind 6). The
// accounts that have an initial balance and, for an account with analytic
// subaccounts, its lines per analytic subaccount; under the list the totals,
// each under its column wherever the columns are scrolled or widened.
#pragma once

#include "journals/begin_balances.h"
#include "views/journals/begin_entry_dialog.h"
#include "views/view.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class CBeginList;
class CListViewBase;

class CBeginView : public QWidget, public CVekView {
    Q_OBJECT
public:
    CBeginView(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent = nullptr);
    ~CBeginView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    void OnDatesChanged() override { Refresh(); }
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // How the entry dialog is run: modal by default; tests fill it in.
    using DialogRunner = std::function<int(CBeginEntryDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // The account picker the entry dialog offers.
    void SetPicker(CBeginEntryDialog::Picker picker) { m_picker = std::move(picker); }

    const CBeginBalances& Rules() const { return m_rules; }
    CListViewBase* List() const;
    QLabel* CaptionLabel() const { return m_caption; }
    QLabel* AccountLabel() const { return m_account; }
    // The totals line: 0 "Итого", 1 debit, 2 credit.
    QLineEdit* TotalField(int column) const { return m_totals[column]; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refresh();
    void SetLevelColumns();
    void PlaceTotals();
    void Open(int row);
    void AddEntry();
    void ChangeEntry();
    bool DeleteEntry();
    void LevelUp();
    int Row() const; // the current item row, or -1 on the placeholder

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    CBeginBalances m_rules;
    CBeginList* m_list;
    QLabel* m_caption;
    QLabel* m_account;
    QWidget* m_totalsBar;
    QLineEdit* m_totals[3];
    DialogRunner m_runDialog;
    CBeginEntryDialog::Picker m_picker;
};
