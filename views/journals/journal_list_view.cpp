#include "views/journals/journal_list_view.h"

#include "document/app_state.h"
#include "widgets/command_ids.h"
#include "widgets/dialog_buttons.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kCaption = "Список журналов операций";
constexpr int kNameWidth = 300;

} // namespace

// ------------------------------------------------------------- name dialog

CJournalNameDialog::CJournalNameDialog(const CJournalList& rules, CJournalForm& form,
                                       QWidget* parent)
    : QDialog(parent), m_rules(rules), m_form(form), m_name(new QLineEdit(Q(form.name), this)) {
    setObjectName("journalNameDialog");
    setWindowTitle(Q(form.Title()));
    m_name->setObjectName("name");
    m_name->setMinimumWidth(300);
    m_name->installEventFilter(this);
    auto* fields = new QFormLayout;
    auto* label = new QLabel(QString::fromUtf8("&Журнал операций"), this);
    label->setBuddy(m_name);
    fields->addRow(label, m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
    m_name->setFocus();
}

bool CJournalNameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::FocusOut)
        Normalise();
    return QDialog::eventFilter(watched, event);
}

void CJournalNameDialog::Normalise() {
    const QString text = Q(CJournalList::NormaliseName(m_name->text().toStdString()));
    if (text != m_name->text())
        m_name->setText(text);
}

void CJournalNameDialog::accept() {
    Normalise();
    CJournalForm checked = m_form;
    checked.name = m_name->text().toStdString();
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
    CJournalRows(CJournalListView* view, const CJournalList& rules)
        : CListViewBase("JournalListView", view), m_rules(rules) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setIconSize(QSize(16, 16));
    }
    int ItemCount() const override { return m_rules.Count(); }
    std::string CellText(int row, int) const override { return m_rules.NameAt(row); }
    QIcon CellIcon(int, int column) const override { return column == 0 ? EntryIcon() : QIcon(); }
    QIcon PlaceholderIcon() const override { return NewEntryIcon(); }
    std::vector<std::string> PrintTitle() const override { return {kCaption}; }

private:
    const CJournalList& m_rules;
};

CJournalListView::CJournalListView(CAppState& app, CVekDoc& doc, IPrompt& prompt,
                                   std::function<void()> listChanged, QWidget* parent)
    : QWidget(parent), m_app(app), m_doc(doc), m_prompt(prompt), m_rules(doc, app, prompt),
      m_listChanged(std::move(listChanged)),
      m_caption(new QLabel(QString::fromUtf8(kCaption), this)),
      m_list(new CJournalRows(this, m_rules)), m_runDialog([](QDialog& d) { return d.exec(); }) {
    setObjectName("journalListView");
    m_list->setObjectName("journalList");
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setFixedHeight(21);
    m_caption->setContentsMargins(6, 0, 6, 0);
    m_list->SetColumns({{"Журнал операций", kNameWidth}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);
    m_list->SetOperations(prompt, {.add = [this] { Add(); },
                                   .canAdd = [this] { return m_rules.CanAdd(); },
                                   .change = [this] { Change(); },
                                   .remove = [this] { return Delete(); },
                                   .canRemove = [this] { return m_rules.CanDelete(Row()); },
                                   .format = [] { return kJournalListFormat; },
                                   .copy = [this](CClipEntry& entry) { return Copy(entry); },
                                   .paste = [this](const std::string& block) { Paste(block); },
                                   .canPaste = [this] { return m_rules.CanAdd(); },
                                   .move = [this](bool up) { Move(up); }});
    connect(m_list, &CListViewBase::rowActivated, this,
            [this](int row) { RunCommand(row < m_rules.Count() ? ID_EDIT_CHANGE : ID_EDIT_ADD); });
    m_list->Reload();
    m_list->SelectRow(0);
}

CJournalListView::~CJournalListView() = default;

CListViewBase* CJournalListView::List() const {
    return m_list;
}

void CJournalListView::OnInitialUpdate() {
    m_list->Reload();
    m_list->SelectRow(0);
}

void CJournalListView::showEvent(QShowEvent* event) {
    m_list->Reload();
    QWidget::showEvent(event);
}

int CJournalListView::Row() const {
    const int row = m_list->CurrentRow();
    return row < 0 ? m_rules.Count() : row;
}

void CJournalListView::Changed(int select) {
    m_list->Reload();
    m_list->SelectRow(std::clamp(select, 0, m_rules.Count()));
    if (m_listChanged)
        m_listChanged();
}

bool CJournalListView::PrintContent(CPrintTable& table) {
    table = m_list->BuildPrintTable();
    return true;
}

bool CJournalListView::OnUpdateCommand(CCmdUI& ui) {
    return m_list->OnUpdateCommand(ui);
}

bool CJournalListView::OnCommand(int id) {
    if (id == ID_OPTIMAL_WIDTH) {
        m_list->setColumnWidth(0, kNameWidth);
        return true;
    }
    return m_list->OnCommand(id);
}

bool CJournalListView::RunCommand(int id) {
    return RunIfEnabled(*this, id);
}

void CJournalListView::Add() {
    const int row = Row();
    CJournalForm form;
    CJournalNameDialog dialog(m_rules, form, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    Changed(m_rules.Apply(form, row));
}

void CJournalListView::Change() {
    const int row = Row();
    if (row >= m_rules.Count())
        return;
    CJournalForm form = m_rules.ChangeForm(row);
    CJournalNameDialog dialog(m_rules, form, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    Changed(m_rules.Apply(form, row));
}

bool CJournalListView::Delete() {
    const int row = Row();
    if (!m_rules.Delete(row))
        return false;
    Changed(row);
    return true;
}

bool CJournalListView::Copy(CClipEntry& entry) const {
    const int row = Row();
    if (row >= m_rules.Count())
        return false;
    entry.block = m_rules.Copy(row);
    entry.text = m_rules.NameAt(row);
    return true;
}

void CJournalListView::Paste(const std::string& block) {
    // An empty block is refused by the rules with their own message.
    const int pos = m_rules.Paste(block, Row());
    if (pos >= 0)
        Changed(pos);
}

void CJournalListView::Move(bool up) {
    const int row = Row();
    if (m_rules.Move(row, up))
        Changed(row + (up ? -1 : 1));
}
