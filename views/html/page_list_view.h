// CPageListView: the screen of one list of pages (reports, data sets or
// document journals): the list of entries with their row images under the
// list's caption, its edit commands and its name dialog. The rules are
// CPageList's. CAccListView, CDataListView and CDocListView are its three
// lists.
#pragma once

#include "html/page_list.h"
#include "views/entry_list_view.h"

struct CClipEntry;

class CPageListView : public CEntryListView {
    Q_OBJECT
public:
    // `listChanged` rebuilds the menus made from the lists; through `frame`
    // the entry's page files open in the source editor (F8, F7) while source
    // access is on.
    CPageListView(PageListKind kind, CAppState& app, CVekDoc& doc, IPrompt& prompt,
                  std::function<void()> listChanged, IViewFrame* frame = nullptr,
                  QWidget* parent = nullptr);
    ~CPageListView() override;

    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    const CPageList& Rules() const { return m_rules; }

private:
    void Add();
    void Change();
    bool Delete(bool cut);
    bool Copy(CClipEntry& entry) const;
    void Paste(const std::string& block);
    void Move(bool up);
    // The editor's mode for the entry's file of F8 (first) or F7 (second);
    // 0 when the list has no such file.
    int ModeOfKey(bool f7) const;

    CPageList m_rules;
    CAppState& m_app;
    IViewFrame* m_frame;
    // Set while a Cut runs: its delete asks the cut's question.
    bool m_cutting = false;
};

// The list of reports (view kind 12).
class CAccListView : public CPageListView {
public:
    CAccListView(CAppState& app, CVekDoc& doc, IPrompt& prompt, std::function<void()> listChanged,
                 IViewFrame* frame = nullptr)
        : CPageListView(PageListKind::Reports, app, doc, prompt, std::move(listChanged), frame) {}
};

// The list of data sets (view kind 11).
class CDataListView : public CPageListView {
public:
    CDataListView(CAppState& app, CVekDoc& doc, IPrompt& prompt, std::function<void()> listChanged,
                  IViewFrame* frame = nullptr)
        : CPageListView(PageListKind::DataSets, app, doc, prompt, std::move(listChanged), frame) {}
};

// The list of document journals (view kind 10).
class CDocListView : public CPageListView {
public:
    CDocListView(CAppState& app, CVekDoc& doc, IPrompt& prompt, std::function<void()> listChanged,
                 IViewFrame* frame = nullptr)
        : CPageListView(PageListKind::DocJournals, app, doc, prompt, std::move(listChanged),
                        frame) {}
};
