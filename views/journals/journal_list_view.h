// CJournalListView: the screen "Список журналов операций" (view kind 9) and
// its name dialog CJournalNameDialog. The rules are CJournalList's; after
// every change the view asks the frame to rebuild the menus that list the
// journals.
#pragma once

#include "journals/journal_list.h"
#include "views/view.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class CListViewBase;
struct CClipEntry;
class QLabel;
class QLineEdit;

class CJournalNameDialog : public QDialog {
    Q_OBJECT
public:
    CJournalNameDialog(const CJournalList& rules, CJournalForm& form, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Normalise();

    const CJournalList& m_rules;
    CJournalForm& m_form;
    QLineEdit* m_name;
};

class CJournalListView : public QWidget, public CVekView {
    Q_OBJECT
public:
    // `listChanged` rebuilds the menus of the journals.
    CJournalListView(CAppState& app, CVekDoc& doc, IPrompt& prompt,
                     std::function<void()> listChanged, QWidget* parent = nullptr);
    ~CJournalListView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    bool RunCommand(int id);

    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    const CJournalList& Rules() const { return m_rules; }
    CListViewBase* List() const;
    QLabel* CaptionLabel() const { return m_caption; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int Row() const; // the selected journal, Count() on the placeholder
    void Changed(int select);
    void Add();
    void Change();
    bool Delete();
    bool Copy(CClipEntry& entry) const;
    void Paste(const std::string& block);
    void Move(bool up);

    CAppState& m_app;
    CVekDoc& m_doc;
    IPrompt& m_prompt;
    CJournalList m_rules;
    std::function<void()> m_listChanged;
    QLabel* m_caption;
    CListViewBase* m_list;
    DialogRunner m_runDialog;
};
