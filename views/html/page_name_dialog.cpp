/*
 * Edits the name of one page entry and, for reports, the number in "Меню", writing into the
 * caller's form only once the list's rules accept it. The name field normalises its text through
 * CPageList::NormaliseName, and for reports its length is capped.
 */
#include "views/html/page_name_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/name_edit.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPageNameDialog::CPageNameDialog(const CPageList& rules, CPageEntryForm& form, QWidget* parent)
    : QDialog(parent), m_rules(rules), m_form(form),
      m_name(new CNameEdit(form.name, &CPageList::NormaliseName, this)) {
    setObjectName("pageNameDialog");
    setWindowTitle(Q(form.Title()));
    const bool reports = rules.Kind() == PageListKind::Reports;
    if (reports)
        m_name->setMaxLength(CPageList::kMaxReportName);
    auto* fields = new QFormLayout;
    auto* label = new QLabel(Q(std::string("&") + rules.Traits().nameColumn), this);
    label->setBuddy(m_name);
    fields->addRow(label, m_name);
    if (reports) {
        m_menu = new QLineEdit(QString::number(form.menu), this);
        m_menu->setObjectName("menu");
        // A folder holds at most the other entries of the list.
        m_menu->setValidator(new QIntValidator(0, CPageList::kMaxEntries - 1, m_menu));
        m_menu->setMaximumWidth(60);
        auto* menuLabel = new QLabel(QString::fromUtf8("&Меню"), this);
        menuLabel->setBuddy(m_menu);
        fields->addRow(menuLabel, m_menu);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
    m_name->setFocus();
}

void CPageNameDialog::accept() {
    // Working on a copy leaves m_form as it was when the rules refuse, so a Cancel after a refusal
    // returns the caller's form unchanged.
    CPageEntryForm checked = m_form;
    checked.name = m_name->Normalised();
    if (m_menu)
        checked.menu = m_menu->text().toInt();
    if (!m_rules.Check(checked)) {
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    m_form = checked;
    QDialog::accept();
}
