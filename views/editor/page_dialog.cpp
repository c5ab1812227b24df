/*
 * Edits a page element: orientation as a two-option group where index 1 means landscape, and the
 * page number; Values maps the index back to the landscape flag.
 */
#include "views/editor/page_dialog.h"

#include <QGridLayout>
#include <QLineEdit>

CPageDialog::CPageDialog(const PageValues& values, QWidget* parent)
    : CElementDialog(ElementKind::Page, parent) {
    m_orientation = new CRadioGroup("Ориентация", {"книжная", "альбомная"}, "orientation",
                                    values.landscape ? 1 : 0);
    Body()->addWidget(m_orientation);
    auto* grid = new QGridLayout;
    m_number = AddEdit(grid, 0, "Номер страницы", "number", values.number, true);
    Body()->addLayout(grid);
    Finish();
}

ElementValues CPageDialog::Values() const {
    return PageValues{m_orientation->Checked() == 1, TextOf(m_number)};
}
