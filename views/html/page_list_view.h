// CPageListView: the screen of one list of pages (reports, data sets or
// document journals): a caption over the list of entries with their row
// images, the list's edit commands and its name dialog. The rules are
// CPageList's; after every change the view asks the frame to rebuild the
// menus made from the lists. CAccListView, CDataListView and CDocListView
// are its three lists.
#pragma once

#include "html/page_list.h"
#include "views/view.h"

#include <QWidget>

#include <functional>

class CListViewBase;
class QDialog;
class QLabel;
struct CClipEntry;

class CPageListView : public QWidget, public CVekView {
    Q_OBJECT
public:
    // `listChanged` rebuilds the menus made from the lists.
    CPageListView(PageListKind kind, CAppState& app, CVekDoc& doc, IPrompt& prompt,
                  std::function<void()> listChanged, QWidget* parent = nullptr);
    ~CPageListView() override;

    QWidget* Widget() override { return this; }
    void OnInitialUpdate() override;
    bool PrintContent(CPrintTable& table) override;
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    bool RunCommand(int id);

    // How the name dialog is run (tests answer it); exec() by default.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    const CPageList& Rules() const { return m_rules; }
    CListViewBase* List() const { return m_list; }
    QLabel* CaptionLabel() const { return m_caption; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int Row() const; // the selected entry, Count() on the placeholder
    int MenuWidth() const;
    // Shows the list again with the entry `select` (or the placeholder)
    // selected and the row after it in sight, and rebuilds the menus.
    void Changed(int select);
    void Add();
    void Change();
    bool Delete(bool cut);
    bool Copy(CClipEntry& entry) const;
    void Paste(const std::string& block);
    void Move(bool up);

    CPageList m_rules;
    std::function<void()> m_listChanged;
    QLabel* m_caption;
    CListViewBase* m_list;
    DialogRunner m_runDialog;
    // Set while a Cut runs: its delete asks the cut's question.
    bool m_cutting = false;
};

// The list of reports (view kind 12).
class CAccListView : public CPageListView {
public:
    CAccListView(CAppState& app, CVekDoc& doc, IPrompt& prompt, std::function<void()> listChanged)
        : CPageListView(PageListKind::Reports, app, doc, prompt, std::move(listChanged)) {}
};

// The list of data sets (view kind 11).
class CDataListView : public CPageListView {
public:
    CDataListView(CAppState& app, CVekDoc& doc, IPrompt& prompt, std::function<void()> listChanged)
        : CPageListView(PageListKind::DataSets, app, doc, prompt, std::move(listChanged)) {}
};

// The list of document journals (view kind 10).
class CDocListView : public CPageListView {
public:
    CDocListView(CAppState& app, CVekDoc& doc, IPrompt& prompt, std::function<void()> listChanged)
        : CPageListView(PageListKind::DocJournals, app, doc, prompt, std::move(listChanged)) {}
};
