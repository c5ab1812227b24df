/*
 * Shows the current document journal as an editable table, or a panel offering to make one when
 * the program has no journal. CDocJournal m_rules holds the data and the rules; CDocRows reads it
 * cell by cell, and the edit operations wired into the table call back into Add, Change, Delete,
 * Copy, Paste and Move, most of which ask the journal and then reselect rows. Fill reloads the
 * journal on construction, on each show and on initial update, rebuilds columns only when their
 * heads change, and decides which row to select. m_app.currentDocument links this table with the
 * document view both ways.
 */
#include "views/html/doc_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "html/page_list.h"
#include "html/page_show.h"
#include "views/html/doc_dialog.h"
#include "views/html/doc_paste_dialog.h"
#include "views/html/page_name_dialog.h"
#include "views/journals/journal_dialogs.h"
#include "widgets/clipboard.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_commands.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shares of the printed width: the date and the sum as wide as their texts,
// the number with room for its head, the comment the rest.
constexpr double kPrintShares[] = {24.0 / 170, 30.0 / 170, 94.0 / 170, 22.0 / 170};
// Screen widths in pixels of date, number, comment and sum; the print shares above add up to
// 170/170, the whole printed width.
constexpr int kWidths[] = {80, 100, 300, 100};
constexpr int kCommentWidth = 500;

double Today() {
    return OleOfDate(QDate::currentDate());
}

// The date the unusual dates are measured from: the books' working date, or
// today in books that have none yet.
double WorkingDate(const CVekDoc& doc) {
    return doc.WorkingDate() > 0 ? doc.WorkingDate() : Today();
}

} // namespace

// Presents the journal's rows by asking m_rules for each cell; it keeps a reference to the journal
// and no data of its own.
class CDocRows : public CListViewBase {
public:
    CDocRows(QWidget* parent, const CDocJournal& rules)
        : CListViewBase("DocView", parent), m_rules(rules) {}
    int ItemCount() const override { return m_rules.Count(); }
    std::string CellText(int row, int column) const override {
        return m_rules.CellText(row, column);
    }
    QIcon PlaceholderIcon() const override { return NewEntryIcon(); }
    std::vector<std::string> PrintTitle() const override { return {m_rules.Name()}; }

private:
    const CDocJournal& m_rules;
};

CDocView::CDocView(CViewContext& context, QWidget* parent)
    : CEntryListView("", nullptr, parent), m_app(context.app), m_doc(context.doc),
      m_prompt(context.prompt), m_frame(context.frame),
      m_rules(context.doc, context.app, context.prompt), m_rows(new CDocRows(this, m_rules)),
      m_noJournal(new QWidget(this)),
      m_makeJournal(new QPushButton(QString::fromUtf8("Создать журнал документов..."), this)) {
    setObjectName("docView");
    m_rows->setObjectName("documents");

    // The first screen of a program without any document journal.
    m_noJournal->setObjectName("noJournal");
    m_makeJournal->setObjectName("makeJournal");
    auto* text = new QLabel(QString::fromUtf8("Нет ни одного журнала документов.\n\n"
                                              "Журнал документов хранит документы одного вида: "
                                              "счета, накладные, приказы."),
                            m_noJournal);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* panel = new QVBoxLayout(m_noJournal);
    panel->addStretch(1);
    panel->addWidget(text);
    panel->addWidget(m_makeJournal, 0, Qt::AlignHCenter);
    panel->addStretch(2);
    m_noJournal->hide();
    layout()->addWidget(m_noJournal);
    connect(m_makeJournal, &QPushButton::clicked, this, [this] { MakeJournal(); });

    SetList(m_rows);
    // Each operation pairs an action with a test the table uses to enable it; change, delete and
    // copy share the same CanEdit test on the selected rows.
    m_rows->SetOperations(m_prompt,
                          {.add = [this] { Add(); },
                           .canAdd = [this] { return m_rules.CanAdd(); },
                           .change = [this] { Change(); },
                           .canChange = [this] { return m_rules.CanEdit(m_rows->SelectedRows()); },
                           .remove = [this] { return Delete(); },
                           .canRemove = [this] { return m_rules.CanEdit(m_rows->SelectedRows()); },
                           .format = [this] { return m_rules.Format(); },
                           .copy = [this](CClipEntry& entry) { return Copy(entry); },
                           .canCopy = [this] { return m_rules.CanEdit(m_rows->SelectedRows()); },
                           .paste = [this](const std::string& block) { Paste(block); },
                           .canPaste = [this] { return m_rules.CanPaste(); },
                           .move = [this](bool up) { Move(up); },
                           .canMove =
                               [this](bool up) {
                                   const std::vector<int> rows = m_rows->SelectedRows();
                                   return up ? m_rules.CanMoveUp(rows) : m_rules.CanMoveDown(rows);
                               },
                           .canSelectAll = [this] { return m_rules.Count() > 0; }});
    m_rows->SetCommandKeys([this](int id) { RunCommand(id); });
    // The document shown from here, and the one to select on coming back.
    connect(m_rows->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                // An unloaded journal leaves the remembered document alone, so a failed read does
                // not reset the row the document view comes back to.
                if (index.isValid() && m_rules.Loaded())
                    m_app.currentDocument = index.row();
            });
    // Quiet fill: a journal that cannot be read is reported only later, by OnInitialUpdate or
    // showEvent.
    Fill(false);
}

// m_find is a QPointer, null once the find dialog has been destroyed elsewhere, so only a live
// dialog is deleted here.
CDocView::~CDocView() {
    if (m_find)
        delete m_find;
}

void CDocView::OnInitialUpdate() {
    // Forgetting the last report lets an unreadable description be reported again on this fill.
    m_reported.clear();
    Fill(true);
    m_rows->SelectRow(0);
}

void CDocView::showEvent(QShowEvent* event) {
    Fill(true);
    CEntryListView::showEvent(event);
}

void CDocView::Fill(bool report) {
    // The first load is quiet; the loud second load runs at most once per journal name. Example:
    // journal "Счета" unreadable, the first Fill(true) reports it, later shows skip it until a
    // successful load clears m_reported.
    const bool loaded = m_rules.Load(false);
    if (!loaded && report && m_rules.HasJournal() && m_reported != m_rules.Name()) {
        m_reported = m_rules.Name();
        m_rules.Load(true);
    }
    if (loaded)
        m_reported.clear();
    const bool any = m_rules.HasJournal();
    m_noJournal->setVisible(!any);
    m_rows->setVisible(any);
    CaptionLabel()->setVisible(any);
    CaptionLabel()->setText(Q(m_rules.Name()));

    // The columns follow the journal's layout; widths are kept per layout.
    const bool oneColumn = m_rules.OneColumn();
    const std::vector<std::string> heads = m_rules.ColumnHeads();
    // Rebuilding only on a change of heads keeps the widths the user dragged through ordinary
    // refills.
    if (heads != m_headsShown) {
        m_headsShown = heads;
        std::vector<CListViewBase::Column> columns;
        // The one-column layout needs at least one head and reads only heads[0].
        if (oneColumn) {
            m_rows->SetSettingsName("DocView1");
            columns.push_back({heads[0], kCommentWidth});
        } else {
            m_rows->SetSettingsName("DocView");
            // kWidths and kPrintShares are indexed by head position, so the four-column layout
            // expects at most four heads; the fourth, the sum, is right-aligned.
            for (size_t c = 0; c < heads.size(); ++c)
                columns.push_back({heads[c], kWidths[c],
                                   c == 3 ? PrintAlign::Right : PrintAlign::Left, kPrintShares[c]});
        }
        m_rows->SetColumns(std::move(columns));
    }
    // Reload comes before any selection so that the selected row exists in the table.
    m_rows->Reload();
    // Another journal starts at its first document; coming back from a
    // document selects the one shown last.
    const std::string shown = std::to_string(m_app.currentDocJournal) + ":" + m_rules.Name();
    // Example: switching from "0:Счета" to "1:Накладные" selects row 0; returning from a document
    // of "0:Счета" restores m_app.currentDocument if it lies within 0..Count, Count being the row
    // past the last document.
    if (shown != m_journalShown) {
        m_journalShown = shown;
        m_rows->SelectRow(0);
    } else if (m_app.currentDocument >= 0 && m_app.currentDocument <= m_rules.Count() &&
               m_app.currentDocument != m_rows->CurrentRow()) {
        m_rows->SelectRow(m_app.currentDocument);
    }
}

// The row past the last document adds one; any other row opens that document through the same
// command as Ctrl+Enter.
void CDocView::Activated(int row) {
    if (row >= m_rules.Count())
        RunCommand(ID_EDIT_ADD);
    else
        RunCommand(ID_KEY_CTRL_ENTER);
}

void CDocView::SelectRows(const std::vector<int>& rows) {
    m_rows->Reload();
    // An empty result selects the row past the last document.
    if (rows.empty()) {
        m_rows->SelectRow(m_rules.Count());
        return;
    }
    m_rows->SelectRows(rows);
}

bool CDocView::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_EDIT_FIND:
        ui.Enable(m_rules.Loaded() && !m_find);
        return true;
    case ID_EDIT_FIND_NEXT:
        ui.Enable(m_rules.Loaded() && !m_findText.empty());
        return true;
    case ID_OPTIMAL_WIDTH:
        return true;
    case ID_KEY_CTRL_ENTER:
        ui.Enable(m_rules.CanEdit({m_rows->CurrentRow()}));
        return true;
    // Source editing needs a journal, source access in the app state and the frame's consent.
    case ID_KEY_F7:
    case ID_KEY_F8:
        ui.Enable(m_rules.HasJournal() && m_app.sourceAccess && m_frame.CanEditSource());
        return true;
    }
    return CEntryListView::OnUpdateCommand(ui);
}

bool CDocView::OnCommand(int id) {
    switch (id) {
    case ID_EDIT_FIND:
        OpenFind();
        return true;
    case ID_EDIT_FIND_NEXT:
        FindNext();
        return true;
    case ID_KEY_CTRL_ENTER:
        if (m_rules.CanEdit({m_rows->CurrentRow()}))
            m_frame.ShowDocument(m_app.currentDocJournal, m_rows->CurrentRow());
        return true;
    case ID_KEY_F7:
        m_frame.EditSource(SourceMode::Description);
        return true;
    case ID_KEY_F8:
        m_frame.EditSource(SourceMode::DocumentPage);
        return true;
    case ID_OPTIMAL_WIDTH:
        // The one-column layout fits its widths; the four-column one only resets the date column
        // to 80.
        if (m_rules.OneColumn())
            m_rows->OptimalWidths();
        else
            m_rows->setColumnWidth(0, kWidths[0]);
        return true;
    }
    return CEntryListView::OnCommand(id);
}

void CDocView::Add() {
    // The insertion row is taken before the dialog opens; the journal returns the new document's
    // position, negative when nothing was added.
    const int row = Row();
    CDocForm form = m_rules.NewForm(Today());
    CDocDialog dialog(m_rules, form, m_prompt, WorkingDate(m_doc), this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    const int pos = m_rules.Add(form, row);
    if (pos >= 0)
        SelectRows({pos});
}

void CDocView::Change() {
    const std::vector<int> rows = m_rows->SelectedRows();
    if (!m_rules.CanEdit(rows))
        return;
    // The current row wins when it is a document; otherwise, for example on the row past the last,
    // the first selected row is edited.
    const int row = m_rows->CurrentRow() >= 0 && m_rows->CurrentRow() < m_rules.Count()
                        ? m_rows->CurrentRow()
                        : rows.front();
    CDocForm form = m_rules.ChangeForm(row);
    CDocDialog dialog(m_rules, form, m_prompt, WorkingDate(m_doc), this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    const int pos = m_rules.Change(form);
    if (pos >= 0)
        SelectRows({pos});
}

bool CDocView::Delete() {
    CWaitCursor wait;
    const int pos = m_rules.Delete(m_rows->SelectedRows());
    // A negative position means nothing was deleted, and false goes back to the table's operation.
    if (pos < 0)
        return false;
    m_rows->Reload();
    m_rows->SelectRow(pos);
    return true;
}

bool CDocView::Copy(CClipEntry& entry) {
    CWaitCursor wait;
    const std::vector<int> rows = m_rows->SelectedRows();
    if (!m_rules.CanEdit(rows))
        return false;
    entry.block = m_rules.Copy(rows);
    // Other programs get the rows as the table shows them, a tab between cells.
    const int columns = static_cast<int>(m_rules.ColumnHeads().size());
    // Example: two rows of a four-column journal give two lines of four cells each, joined by tabs
    // and each ended by \r\n.
    for (int r : rows) {
        for (int c = 0; c < columns; ++c)
            entry.text += (c ? "\t" : "") + m_rules.CellText(r, c);
        entry.text += "\r\n";
    }
    return true;
}

void CDocView::Paste(const std::string& block) {
    const int row = Row();
    CDocPasteChoice choice;
    // The one-column layout pastes with the default choice and asks nothing.
    if (!m_rules.OneColumn()) {
        CDocPasteDialog dialog(m_rules.LastDate(Today()), m_rules.ProposedNumber(), m_prompt, this);
        // Rejecting still reads the dialog's fields, but renumber false keeps the pasted
        // documents' own dates and numbers.
        choice.renumber = RunDialog(dialog) == QDialog::Accepted;
        choice.date = dialog.Date();
        choice.firstNumber = dialog.FirstNumber();
        // Declining the unusual-date question cancels the whole paste before the sums question is
        // asked.
        if (choice.renumber && !m_rules.ConfirmPasteDate(choice.date, WorkingDate(m_doc)))
            return;
        choice.zeroSums = m_prompt.AskYesNo("Обнулить суммы?");
    }
    CWaitCursor wait;
    const std::vector<int> rows = m_rules.Paste(block, row, choice);
    if (!rows.empty())
        SelectRows(rows);
}

void CDocView::Move(bool up) {
    const std::vector<int> rows = m_rules.Move(m_rows->SelectedRows(), up);
    if (!rows.empty())
        SelectRows(rows);
}

void CDocView::OpenFind() {
    CJournalFindDialog::Open(this, m_find, m_findText, m_findDown, m_matchCase,
                             [this] { FindNext(); });
}

void CDocView::FindNext() {
    // The search starts from the current row; when nothing matches, the selection stays.
    const int row = m_rules.FindNext(m_rows->CurrentRow(), m_findText, m_findDown, m_matchCase);
    if (row >= 0)
        m_rows->SelectRow(row);
}

void CDocView::MakeJournal() {
    CPageList journals(PageListKind::DocJournals, m_doc, m_app, m_prompt);
    CPageEntryForm form;
    CPageNameDialog dialog(journals, form, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    CWaitCursor wait;
    // The new journal goes to the end of the list and becomes current; the dynamic menus are
    // rebuilt after the change, and OnInitialUpdate refills the table and selects its first row.
    const int pos = journals.Add(form, journals.Count());
    if (pos < 0)
        return;
    m_app.currentDocJournal = pos;
    m_frame.RebuildDynamicMenus();
    OnInitialUpdate();
    m_rows->setFocus();
}
