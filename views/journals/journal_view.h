// CJournalView: the operations of the current journal (view kind 1), the
// first screen of the bookkeeping edition. The rules are CJournalScreen's;
// the view shows the rows, asks through its dialogs and keeps the selection.
#pragma once

#include "journals/journal_screen.h"
#include "views/journals/journal_dialogs.h"
#include "views/journals/operation_dialog.h"
#include "views/view.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class QLabel;
class CJournalList;
class CListViewBase;

class CJournalView : public QWidget, public CVekView {
    Q_OBJECT
public:
    CJournalView(CAppState& app, CVekDoc& doc, IPrompt& prompt, IViewFrame* frame = nullptr,
                 QWidget* parent = nullptr);
    ~CJournalView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    void OnReleaseHidden() override {}
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // How the modal dialogs are run: exec() by default; tests fill them in.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void SetChoicePicker(COperationDialog::Picker picker) { m_picker = std::move(picker); }

    CJournalScreen& Screen() { return m_screen; }
    CListViewBase* List() const;
    QLabel* CaptionLabel() const { return m_caption; }
    QLabel* FilterLabel() const { return m_filterLabel; }
    CJournalFindDialog* FindDialog() const { return m_find; }
    // Selects every row of these operations, the first one current.
    void SelectOperations(const std::vector<int>& ops) override;
    std::vector<int> SelectedRows() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refill(const std::vector<int>& selectOps, bool rebuildMenus = true);
    std::vector<int> SelectedOperations() const;
    // The operations of the selected rows, kept until the selection changes.
    const std::vector<int>& SelectedOps() const;
    void ApplyOptimalWidths(bool byUser);
    void Add();
    void Change();
    bool Delete();
    void Paste();
    void Move(bool up);
    void OpenFind();
    void FindNext();
    void OpenFilter();
    bool Print(int id);

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    IViewFrame* m_frame;
    CJournalScreen m_screen;
    CJournalList* m_list;
    QLabel* m_caption;
    QLabel* m_filterLabel;
    QPointer<CJournalFindDialog> m_find;
    DialogRunner m_runDialog;
    COperationDialog::Picker m_picker;
    bool m_widthsApplied = false;
    int m_shownJournal = -2;
    mutable std::vector<int> m_selectedOps;
    mutable unsigned m_selectedOpsVersion = 0;
    mutable bool m_selectedOpsKnown = false;
};
