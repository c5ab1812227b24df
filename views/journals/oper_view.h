// COperView: the screen of the operation types of the current journal (view
// kind 13). The operation types on the left, the posting types of the
// selected type on the right; every command acts on the list that last had
// the focus. The rules behind the commands are COperTypes'.
#pragma once

#include "journals/oper_types.h"
#include "views/view.h"
#include "widgets/list_commands.h"

#include <QWidget>

#include <functional>

class CListViewBase;
class QDialog;
class QLabel;

class COperView : public QWidget, public CVekView {
    Q_OBJECT
public:
    COperView(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent = nullptr);
    ~COperView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    // Carries a command out if it is enabled now, as a menu pick or a key does.
    bool RunCommand(int id);

    // How the dialogs are run: modal by default; tests fill them in.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    const COperTypes& Rules() const { return m_rules; }
    CListViewBase* TypeList() const;
    CListViewBase* PostingList() const;
    QLabel* CaptionLabel() const { return m_caption; }
    // Whether the commands act on the posting types.
    bool PostingsFocused() const { return m_postingsFocused; }
    void FocusPostings(bool postings);

    // What the lists show.
    int TypeRows() const;
    int PostingRows() const;
    std::string TypeCell(int row, int column) const;
    std::string PostingCell(int row, int column) const;
    QIcon TypeIcon(int row) const;
    QIcon PostingIcon() const;

    // The two width rules of "Оптимальная ширина столбцов".
    static std::vector<int> TypeWidths(int listWidth, int scrollBar);
    static std::vector<int> PostingWidths(int listWidth, int scrollBar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Fills both lists, selecting operation type `type` and posting `posting`.
    void Fill(int type, int posting);
    void FillPostings(int posting);
    int Type() const;    // the selected operation type; TypeRows() on the placeholder
    int Posting() const; // the selected posting type; PostingRows() on the placeholder
    bool OnRealRow() const;
    // The edit commands of one list (the posting types' or the operation
    // types').
    CListOperations Operations(bool postings);
    void Add(bool postings);
    void Change(bool postings);
    bool Delete(bool postings);
    bool Copy(bool postings, CClipEntry& entry) const;
    void Paste(bool postings, const std::string& block);
    void Move(bool postings, bool up);
    void OptimalWidths();

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    COperTypes m_rules;
    QLabel* m_caption;
    CListViewBase* m_types;
    CListViewBase* m_postings;
    bool m_postingsFocused = false;
    bool m_widthsApplied = false;
    int m_filledType = -1;
    DialogRunner m_runDialog;
};
