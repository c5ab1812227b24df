/*
 * Shows the journal list as one name column and runs its editing commands. The name dialog edits a
 * copy of a CJournalForm and writes it back only when CJournalList::Check accepts it. CJournalRows
 * reads the count and names straight from the same CJournalList the view owns. The view wires the
 * list's command table to Add, Change, Delete, Copy, Paste and Move. Each of these asks the rules
 * to do the work and then passes Changed the row to select.
 */
#include "views/journals/journal_list_view.h"

#include "document/app_state.h"
#include "widgets/command_ids.h"
#include "widgets/dialog_buttons.h"
#include "widgets/list_commands.h"
#include "widgets/list_view.h"
#include "widgets/name_edit.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kCaption = "Список журналов операций";
// The name column's width, used when the list is built and again by the optimal-width command,
// which just restores it.
constexpr int kNameWidth = 300;

} // namespace

// ------------------------------------------------------------- name dialog

CJournalNameDialog::CJournalNameDialog(const CJournalList& rules, CJournalForm& form,
                                       QWidget* parent)
    : QDialog(parent), m_rules(rules), m_form(form),
      m_name(new CNameEdit(form.name, &CJournalList::NormaliseName, this)) {
    setObjectName("journalNameDialog");
    setWindowTitle(Q(form.Title()));
    auto* fields = new QFormLayout;
    auto* label = new QLabel(QString::fromUtf8("&Журнал операций"), this);
    label->setBuddy(m_name);
    fields->addRow(label, m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
    m_name->setFocus();
}

// The normalised name is checked in a copy of the form. A refused name keeps the dialog open with
// the text selected for retyping, and the caller's form is left as it was.
void CJournalNameDialog::accept() {
    CJournalForm checked = m_form;
    checked.name = m_name->Normalised();
    if (!m_rules.Check(checked)) {
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    m_form = checked;
    QDialog::accept();
}

// ------------------------------------------------------------- the list

class CJournalRows : public CListViewBase {
public:
    CJournalRows(QWidget* view, const CJournalList& rules)
        : CListViewBase("JournalListView", view), m_rules(rules) {
        // Single selection, so Row() names the one row each command works on.
        setSelectionMode(QAbstractItemView::SingleSelection);
        setIconSize(QSize(16, 16));
    }
    int ItemCount() const override { return m_rules.Count(); }
    // The list has one column, so the column argument is ignored and each row shows the journal's
    // name.
    std::string CellText(int row, int) const override { return m_rules.NameAt(row); }
    QIcon CellIcon(int, int column) const override { return column == 0 ? EntryIcon() : QIcon(); }
    // The row past the last journal, the one for adding, gets the new-entry icon instead of the
    // entry icon.
    QIcon PlaceholderIcon() const override { return NewEntryIcon(); }
    std::vector<std::string> PrintTitle() const override { return {kCaption}; }

private:
    const CJournalList& m_rules;
};

CJournalListView::CJournalListView(CAppState& app, CVekDoc& doc, IPrompt& prompt,
                                   std::function<void()> listChanged, QWidget* parent)
    : CEntryListView(kCaption, std::move(listChanged), parent), m_rules(doc, app, prompt) {
    setObjectName("journalListView");
    auto* list = new CJournalRows(this, m_rules);
    list->setObjectName("journals");
    list->SetColumns({{"Журнал операций", kNameWidth}});
    SetList(list);
    list->SetOperations(prompt, {.add = [this] { Add(); },
                                 .canAdd = [this] { return m_rules.CanAdd(); },
                                 .change = [this] { Change(); },
                                 .remove = [this] { return Delete(); },
                                 .canRemove = [this] { return m_rules.CanDelete(Row()); },
                                 .format = [] { return kJournalListFormat; },
                                 .copy = [this](CClipEntry& entry) { return Copy(entry); },
                                 .paste = [this](const std::string& block) { Paste(block); },
                                 .canPaste = [this] { return m_rules.CanAdd(); },
                                 .move = [this](bool up) { Move(up); }});
}

CJournalListView::~CJournalListView() = default;

bool CJournalListView::OnCommand(int id) {
    if (id == ID_OPTIMAL_WIDTH) {
        // Resets the single column to its fixed width rather than measuring the names.
        List()->setColumnWidth(0, kNameWidth);
        return true;
    }
    return CEntryListView::OnCommand(id);
}

void CJournalListView::Add() {
    // The row is read before the dialog runs, and the rules insert the new journal at that
    // position. Changed then gets the row Apply returns.
    const int row = Row();
    CJournalForm form;
    CJournalNameDialog dialog(m_rules, form, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    Changed(m_rules.Apply(form, row));
}

void CJournalListView::Change() {
    const int row = Row();
    // A row at or past Count() is the add row, which has no journal to change.
    if (row >= m_rules.Count())
        return;
    CJournalForm form = m_rules.ChangeForm(row);
    CJournalNameDialog dialog(m_rules, form, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    Changed(m_rules.Apply(form, row));
}

bool CJournalListView::Delete() {
    const int row = Row();
    // When the rules refuse the delete, nothing changes and false tells the list the command
    // failed.
    if (!m_rules.Delete(row))
        return false;
    Changed(row);
    return true;
}

bool CJournalListView::Copy(CClipEntry& entry) const {
    const int row = Row();
    if (row >= m_rules.Count())
        return false;
    // The block is what Paste gets back later; the text, the journal's name, is the readable form
    // of the copy.
    entry.block = m_rules.Copy(row);
    entry.text = m_rules.NameAt(row);
    return true;
}

void CJournalListView::Paste(const std::string& block) {
    // An empty block is refused by the rules with their own message.
    const int pos = m_rules.Paste(block, Row());
    // A negative position means the rules refused the block, so nothing is refreshed.
    if (pos >= 0)
        Changed(pos);
}

void CJournalListView::Move(bool up) {
    const int row = Row();
    // The selection follows the moved journal: for a move up from row 3, Changed gets row 2.
    if (m_rules.Move(row, up))
        Changed(row + (up ? -1 : 1));
}
