#include "views/html/page_list_view.h"

#include "views/html/page_list_icons.h"
#include "views/html/page_name_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"
#include "widgets/wait_cursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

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

} // namespace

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
                             std::function<void()> listChanged, QWidget* parent)
    : QWidget(parent), m_rules(kind, doc, app, prompt), m_listChanged(std::move(listChanged)),
      m_caption(new QLabel(QString::fromUtf8(m_rules.Traits().caption), this)),
      m_list(new CPageRows(kind, this, m_rules)), m_runDialog([](QDialog& d) { return d.exec(); }) {
    setObjectName(QString(ObjectName(kind)) + "View");
    m_list->setObjectName(ObjectName(kind));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setFixedHeight(21);
    m_caption->setContentsMargins(6, 0, 6, 0);
    std::vector<CListViewBase::Column> columns{{m_rules.Traits().nameColumn, kNameWidth}};
    if (kind == PageListKind::Reports)
        columns.push_back({"Меню", MenuWidth(), PrintAlign::Right});
    m_list->SetColumns(std::move(columns));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);
    m_list->SetOperations(prompt, {.add = [this] { Add(); },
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
    m_list->SetCommandKeys([this](int id) { RunCommand(id); });
    connect(m_list, &CListViewBase::rowActivated, this,
            [this](int row) { RunCommand(row < m_rules.Count() ? ID_EDIT_CHANGE : ID_EDIT_ADD); });
    m_list->Reload();
    m_list->SelectRow(0);
}

CPageListView::~CPageListView() = default;

int CPageListView::MenuWidth() const {
    // Never so narrow that the column's head is cut.
    const QFontMetrics head(m_list->horizontalHeader()->font());
    return std::max(kMenuWidth, head.horizontalAdvance(QString::fromUtf8("Меню")) + 12);
}

void CPageListView::OnInitialUpdate() {
    m_list->Reload();
    m_list->SelectRow(0);
}

void CPageListView::showEvent(QShowEvent* event) {
    m_list->Reload();
    QWidget::showEvent(event);
}

int CPageListView::Row() const {
    const int row = m_list->CurrentRow();
    return row < 0 ? m_rules.Count() : row;
}

void CPageListView::Changed(int select) {
    m_list->Reload();
    const int row = std::clamp(select, 0, m_rules.Count());
    // The row after the selected one comes into sight too.
    if (row < m_rules.Count())
        m_list->SelectRow(row + 1);
    m_list->SelectRow(row);
    if (m_listChanged)
        m_listChanged();
}

bool CPageListView::PrintContent(CPrintTable& table) {
    table = m_list->BuildPrintTable();
    return true;
}

bool CPageListView::OnUpdateCommand(CCmdUI& ui) {
    return m_list->OnUpdateCommand(ui);
}

bool CPageListView::OnCommand(int id) {
    switch (id) {
    case ID_OPTIMAL_WIDTH:
        m_list->setColumnWidth(0, kNameWidth);
        if (m_rules.Kind() == PageListKind::Reports)
            m_list->setColumnWidth(1, MenuWidth());
        return true;
    case ID_EDIT_CUT: {
        m_cutting = true;
        const bool done = m_list->OnCommand(id);
        m_cutting = false;
        return done;
    }
    }
    return m_list->OnCommand(id);
}

bool CPageListView::RunCommand(int id) {
    return RunIfEnabled(*this, id);
}

void CPageListView::Add() {
    const int row = Row();
    CPageEntryForm form;
    CPageNameDialog dialog(m_rules, form, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    const int pos = m_rules.Add(form, row);
    if (pos >= 0)
        Changed(pos);
}

void CPageListView::Change() {
    const int row = Row();
    if (!m_rules.CanChange(row))
        return;
    CPageEntryForm form = m_rules.ChangeForm(row);
    CPageNameDialog dialog(m_rules, form, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    if (m_rules.Change(form) >= 0)
        Changed(row);
}

bool CPageListView::Delete(bool cut) {
    CWaitCursor wait;
    const int row = Row();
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
    entry.text = m_rules.NameAt(row);
    return true;
}

void CPageListView::Paste(const std::string& block) {
    CWaitCursor wait;
    const int pos = m_rules.Paste(block, Row());
    if (pos >= 0)
        Changed(pos);
}

void CPageListView::Move(bool up) {
    const int row = Row();
    if (m_rules.Move(row, up))
        Changed(row + (up ? -1 : 1));
}
