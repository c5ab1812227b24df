/*
 * Shows one list of pages as a table and connects its edit commands to the CPageList it owns.
 * CPageRows reads counts, texts and icons from those rules on each request. The view's Add,
 * Change, Delete, Copy, Paste and Move each act on the selected row through the rules and, on
 * success, pass to Changed the position the entry ended at. F7 and F8 set the program's current
 * entry of the list's kind before the frame opens the source editor. A Cut runs the base command
 * with m_cutting set, so the delete it reaches is told that it is a cut.
 */
#include "views/html/page_list_view.h"

#include "document/app_state.h"
#include "views/html/page_list_icons.h"
#include "views/html/page_name_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/list_commands.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"
#include "widgets/wait_cursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Widths in pixels, used both when the list is built and by "optimal width": the name column, and
// the least width of the reports' "Меню" column.
constexpr int kNameWidth = 300;
constexpr int kMenuWidth = 30;

// The names of the views in the settings, where their column widths live.
const char* SettingsName(PageListKind kind) {
    switch (kind) {
    case PageListKind::Reports:
        return "AccListView";
    case PageListKind::DataSets:
        return "DataListView";
    case PageListKind::DocJournals:
        break;
    }
    return "DocListView";
}

// The list's object name; the view's is the same with "View" added, as in "accListView".
const char* ObjectName(PageListKind kind) {
    switch (kind) {
    case PageListKind::Reports:
        return "accList";
    case PageListKind::DataSets:
        return "dataList";
    case PageListKind::DocJournals:
        break;
    }
    return "docList";
}

// The width of the reports' column "Меню": never so narrow that its head is cut.
int MenuWidth(const CListViewBase& list) {
    const QFontMetrics head(list.horizontalHeader()->font());
    // The head's text plus 12 pixels of room: a head 40 pixels wide gives 52, and a head under 18
    // pixels wide leaves the 30 of kMenuWidth.
    return std::max(kMenuWidth, head.horizontalAdvance(QString::fromUtf8("Меню")) + 12);
}

} // namespace

// The table of one list. Its only state is a reference to the view's rules, so each row, text and
// icon is whatever the rules hold when it is asked.
class CPageRows : public CListViewBase {
public:
    CPageRows(PageListKind kind, QWidget* parent, const CPageList& rules)
        : CListViewBase(SettingsName(kind), parent), m_rules(rules) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setIconSize(QSize(16, 16));
    }
    int ItemCount() const override { return m_rules.Count(); }
    std::string CellText(int row, int column) const override {
        if (column == 0)
            return m_rules.NameAt(row);
        // The second column of the reports: a folder's number of entries.
        return m_rules.KindAt(row) == PageEntryKind::Folder ? std::to_string(m_rules.MenuAt(row))
                                                            : std::string();
    }
    QIcon CellIcon(int row, int column) const override {
        if (column != 0)
            return {};
        switch (m_rules.KindAt(row)) {
        case PageEntryKind::Separator:
            return SeparatorIcon();
        case PageEntryKind::Folder:
            return FolderIcon();
        case PageEntryKind::Report:
            // Only reports are told apart by whether they are still as delivered; entries of the
            // other lists fall through to the shared entry image below.
            return m_rules.AsDelivered(row) ? DeliveredReportIcon() : ChangedReportIcon();
        case PageEntryKind::Entry:
            break;
        }
        return EntryIcon();
    }
    QIcon PlaceholderIcon() const override { return NewEntryIcon(); }
    std::vector<std::string> PrintTitle() const override { return {m_rules.Traits().caption}; }

private:
    const CPageList& m_rules;
};

CPageListView::CPageListView(PageListKind kind, CAppState& app, CVekDoc& doc, IPrompt& prompt,
                             std::function<void()> listChanged, IViewFrame* frame, QWidget* parent)
    : CEntryListView(PageListTraits(kind).caption, std::move(listChanged), parent),
      m_rules(kind, doc, app, prompt), m_app(app), m_frame(frame) {
    setObjectName(QString(ObjectName(kind)) + "View");
    auto* list = new CPageRows(kind, this, m_rules);
    list->setObjectName(ObjectName(kind));
    // Every list has the name column; only reports add the right-aligned "Меню" column, so only
    // they have a column 1 and reach the second branch of CellText.
    std::vector<CListViewBase::Column> columns{{m_rules.Traits().nameColumn, kNameWidth}};
    if (kind == PageListKind::Reports)
        columns.push_back({"Меню", MenuWidth(*list), PrintAlign::Right});
    list->SetColumns(std::move(columns));
    SetList(list);
    // Each operation is a lambda on this view that reads the selected row when it runs; remove
    // passes m_cutting, which is true only while OnCommand runs a Cut.
    list->SetOperations(prompt, {.add = [this] { Add(); },
                                 .canAdd = [this] { return m_rules.CanAdd(); },
                                 .change = [this] { Change(); },
                                 .canChange = [this] { return m_rules.CanChange(Row()); },
                                 .remove = [this] { return Delete(m_cutting); },
                                 .canRemove = [this] { return m_rules.CanDelete(Row()); },
                                 .format = [this] { return m_rules.Traits().format; },
                                 .copy = [this](CClipEntry& entry) { return Copy(entry); },
                                 .canCopy = [this] { return m_rules.CanCopy(Row()); },
                                 .paste = [this](const std::string& block) { Paste(block); },
                                 .canPaste = [this] { return m_rules.CanPaste(); },
                                 .move = [this](bool up) { Move(up); },
                                 .canMove =
                                     [this](bool up) {
                                         return up ? m_rules.CanMoveUp(Row())
                                                   : m_rules.CanMoveDown(Row());
                                     }});
    // The keys come through the view, which knows a Cut from a Delete.
    list->SetCommandKeys([this](int id) { RunCommand(id); });
}

CPageListView::~CPageListView() = default;

// Read from the switch: reports give 3 for F7 and 4 for F8, data sets 0 and 2, document journals 5
// and 1. The 0 means F7 is never enabled on the list of data sets.
int CPageListView::ModeOfKey(bool f7) const {
    switch (m_rules.Kind()) {
    case PageListKind::Reports:
        return f7 ? 3 : 4;
    case PageListKind::DataSets:
        return f7 ? 0 : 2;
    case PageListKind::DocJournals:
        break;
    }
    return f7 ? 5 : 1;
}

bool CPageListView::OnUpdateCommand(CCmdUI& ui) {
    if (ui.id() == ID_KEY_F7 || ui.id() == ID_KEY_F8) {
        const int row = Row();
        // All must hold: a frame that can edit sources, source access switched on, a file for the
        // key, a row below Count and an entry that owns its files.
        ui.Enable(m_frame && m_frame->CanEditSource() && m_app.sourceAccess &&
                  ModeOfKey(ui.id() == ID_KEY_F7) != 0 && row < m_rules.Count() &&
                  m_rules.OwnsFiles(row));
        return true;
    }
    return CEntryListView::OnUpdateCommand(ui);
}

bool CPageListView::OnCommand(int id) {
    switch (id) {
    case ID_KEY_F7:
    case ID_KEY_F8: {
        // The editor edits the current entry of the list: the selected one.
        const int row = Row();
        switch (m_rules.Kind()) {
        case PageListKind::Reports:
            m_app.currentReport = row;
            break;
        case PageListKind::DataSets:
            m_app.currentDataSet = row;
            break;
        case PageListKind::DocJournals:
            m_app.currentDocJournal = row;
            break;
        }
        // The same number ModeOfKey gave the enabling check is passed to the editor as a
        // SourceMode.
        m_frame->EditSource(static_cast<SourceMode>(ModeOfKey(id == ID_KEY_F7)));
        return true;
    }
    case ID_OPTIMAL_WIDTH:
        // Restores the default widths; the "Меню" width is worked out again from the header's
        // current font.
        List()->setColumnWidth(0, kNameWidth);
        if (m_rules.Kind() == PageListKind::Reports)
            List()->setColumnWidth(1, MenuWidth(*List()));
        return true;
    case ID_EDIT_CUT: {
        // The flag is cleared as soon as the base command returns, so only a delete reached from
        // inside this Cut sees it set.
        m_cutting = true;
        const bool done = CEntryListView::OnCommand(id);
        m_cutting = false;
        return done;
    }
    }
    return CEntryListView::OnCommand(id);
}

void CPageListView::Add() {
    // The row is read before the dialog opens; the rules add the new entry relative to it and
    // return a negative position when nothing was added.
    const int row = Row();
    CPageEntryForm form;
    CPageNameDialog dialog(m_rules, form, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    const int pos = m_rules.Add(form, row);
    if (pos >= 0)
        Changed(pos);
}

void CPageListView::Change() {
    const int row = Row();
    // A row the rules won't let change opens no dialog at all.
    if (!m_rules.CanChange(row))
        return;
    // The dialog edits a form filled from the entry; the row is reported as changed only when
    // Change returns a position of zero or more.
    CPageEntryForm form = m_rules.ChangeForm(row);
    CPageNameDialog dialog(m_rules, form, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    if (m_rules.Change(form) >= 0)
        Changed(row);
}

bool CPageListView::Delete(bool cut) {
    CWaitCursor wait;
    const int row = Row();
    // The rules get `cut` so that a Cut and a plain Delete can be handled apart; a refusal leaves
    // the list as it was and returns false.
    if (!m_rules.Delete(row, cut))
        return false;
    Changed(row);
    return true;
}

bool CPageListView::Copy(CClipEntry& entry) const {
    CWaitCursor wait;
    const int row = Row();
    if (!m_rules.Copy(row, entry.block))
        return false;
    // The clipboard entry gets the rules' block and, as its plain text, the entry's name.
    entry.text = m_rules.NameAt(row);
    return true;
}

void CPageListView::Paste(const std::string& block) {
    CWaitCursor wait;
    // The block is pasted relative to the selected row; the rules return where it landed, negative
    // when nothing was pasted.
    const int pos = m_rules.Paste(block, Row());
    if (pos >= 0)
        Changed(pos);
}

void CPageListView::Move(bool up) {
    const int row = Row();
    // After a move the entry sits one row further on: row 3 moved up is reported at 2, moved down
    // at 4.
    if (m_rules.Move(row, up))
        Changed(row + (up ? -1 : 1));
}
