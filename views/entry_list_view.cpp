/*
 * Gives the list screens a bold caption and a list set later by SetList, and passes commands,
 * printing and activation on to that list. The constructor leaves m_list null, so SetList must run
 * before anything that uses it. Activating a row past the last entry adds one, and any other row
 * is changed. Changed reloads the list, selects a row and then calls the listChanged callback.
 */
#include "views/entry_list_view.h"

#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

CEntryListView::CEntryListView(const std::string& caption, std::function<void()> listChanged,
                               QWidget* parent)
    : QWidget(parent), m_listChanged(std::move(listChanged)),
      m_caption(new QLabel(Q(caption), this)), m_runDialog([](QDialog& d) { return d.exec(); }) {
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setFixedHeight(21);
    m_caption->setContentsMargins(6, 0, 6, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
}

CEntryListView::~CEntryListView() = default;

void CEntryListView::SetList(CListViewBase* list) {
    m_list = list;
    // The list takes all the space left under the fixed-height caption, and focus given to the
    // view passes on to it.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_list, 1);
    setFocusProxy(m_list);
    connect(m_list, &CListViewBase::rowActivated, this, [this](int row) { Activated(row); });
    m_list->Reload();
    m_list->SelectRow(0);
}

void CEntryListView::Activated(int row) {
    // Rows from ItemCount onward are the placeholder, so they add instead of change.
    RunCommand(row < m_list->ItemCount() ? ID_EDIT_CHANGE : ID_EDIT_ADD);
}

void CEntryListView::OnInitialUpdate() {
    m_list->Reload();
    m_list->SelectRow(0);
}

void CEntryListView::showEvent(QShowEvent* event) {
    m_list->Reload();
    QWidget::showEvent(event);
}

int CEntryListView::Row() const {
    const int row = m_list->CurrentRow();
    // Example: with 3 entries and nothing selected, this returns 3, the placeholder.
    return row < 0 ? m_list->ItemCount() : row;
}

void CEntryListView::Changed(int select) {
    m_list->Reload();
    const int count = m_list->ItemCount();
    // Example: select 7 with 5 entries clamps to 5, the placeholder, and the row+1 step is
    // skipped. Selecting row+1 before row scrolls the next row into sight.
    const int row = std::clamp(select, 0, count);
    // The row after the selected one comes into sight too.
    if (row < count)
        m_list->SelectRow(row + 1);
    m_list->SelectRow(row);
    if (m_listChanged)
        m_listChanged();
}

bool CEntryListView::PrintContent(CPrintTable& table) {
    table = m_list->BuildPrintTable();
    return true;
}

bool CEntryListView::OnUpdateCommand(CCmdUI& ui) {
    return m_list->OnUpdateCommand(ui);
}

bool CEntryListView::OnCommand(int id) {
    return m_list->OnCommand(id);
}

bool CEntryListView::RunCommand(int id) {
    // RunIfEnabled runs the command only when it is enabled now.
    return RunIfEnabled(*this, id);
}
