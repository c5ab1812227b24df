// CTurnView: "Оборотно-сальдовая ведомость и карточки счетов" (view kind 7).
// The main turnover-balance sheet, the sheet of an account's analytic
// subaccounts and the cards of an account and of an analytic subaccount;
// Enter goes down from a line, Esc back up. The group headers above the
// list and the fields under it stand over their columns wherever the
// columns are widened or scrolled.
#pragma once

#include "turnover/turn_levels.h"
#include "views/view.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class CTurnList;
class CListViewBase;
class CTurnOperationDlg;

class CTurnView : public QWidget, public CVekView {
    Q_OBJECT
public:
    // `frame` is the main window the view is shown in (none for a view on its
    // own).
    CTurnView(CAppState& app, CVekDoc& doc, IPrompt& prompt, IViewFrame* frame = nullptr,
              QWidget* parent = nullptr);
    ~CTurnView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    void OnDatesChanged() override { GoToMainSheet(); }
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // How the dialogs are run: modal by default; tests answer them.
    using OperationRunner = std::function<int(CTurnOperationDlg&)>;
    void SetOperationRunner(OperationRunner runner) { m_runOperation = std::move(runner); }

    const CTurnLevels& Levels() const { return m_levels; }
    CListViewBase* List() const;
    QLabel* TitleLabel() const { return m_title; }
    QLabel* SubtitleLabel() const { return m_subtitle; }
    QLabel* GroupLabel(int group) const { return m_groups[group]; }
    QLabel* TopLabel() const { return m_topLabel; }
    QLineEdit* TopField(int i) const { return m_top[i]; }
    QLineEdit* BottomLabel() const { return m_bottomLabel; }
    // The bottom field under column 1-6.
    QLineEdit* BottomField(int column) const { return m_bottom[column]; }

    // Enter on the selected line.
    void DrillDown();
    void LevelUp();
    // Fits the seven columns into the width of the list.
    void FitColumns();
    // What printing the current level puts on paper.
    CPrintTable BuildPrintTable() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void GoToMainSheet();
    // Runs `fill` under the wait cursor, then shows the level.
    template <class Fn> void Fill(Fn fill);
    void Show();
    void Place();
    void OpenOperation(const CTurnOperationRef& ref);

    IViewFrame* m_frame;
    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    CTurnLevels m_levels;
    CTurnList* m_list;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_groups[3];
    QLabel* m_topLabel;
    QLineEdit* m_top[2];
    QLineEdit* m_bottomLabel;
    QLineEdit* m_bottom[kTurnColumns]; // 1-6 used
    bool m_filled = false;
    bool m_sized = false;
    OperationRunner m_runOperation;
};
