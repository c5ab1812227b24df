// CEntryListView: what the screens of the lists of named entries share (the
// operations journals, the reports, the data sets, the document journals): a
// bold caption over the list, the list shown again whenever the screen
// shows, Enter or a double click changing an entry (adding one on the
// placeholder), the selection after a change and the menus made from the
// lists rebuilt after it, printing, and the seam through which tests answer
// the name dialogs.
#pragma once

#include "views/view.h"

#include <QWidget>

#include <functional>
#include <string>

class CListViewBase;
class QDialog;
class QLabel;

class CEntryListView : public QWidget, public CVekView {
public:
    ~CEntryListView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    // Carries a command out if it is enabled now, as a key or a menu does.
    bool RunCommand(int id);

    // How a name dialog is run (tests answer it); exec() by default.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    CListViewBase* List() const { return m_list; }
    QLabel* CaptionLabel() const { return m_caption; }

protected:
    // `listChanged` rebuilds the menus made from the lists.
    CEntryListView(const std::string& caption, std::function<void()> listChanged, QWidget* parent);
    // The list under the caption; the derived view makes it once its rules
    // exist.
    void SetList(CListViewBase* list);
    // The selected entry; the number of entries on the placeholder or when
    // nothing is selected.
    int Row() const;
    // Shows the list again with the entry at `select` selected (the
    // placeholder past the last entry) and the row after it in sight, and
    // rebuilds the menus made from the lists.
    void Changed(int select);
    int RunDialog(QDialog& dialog) { return m_runDialog(dialog); }
    void showEvent(QShowEvent* event) override;
    // Enter or a double click on `row`: changes the entry, or adds one on the
    // placeholder.
    virtual void Activated(int row);

private:
    std::function<void()> m_listChanged;
    QLabel* m_caption;
    CListViewBase* m_list = nullptr;
    DialogRunner m_runDialog;
};
