/*
 * Holds the base of every element dialog and the widget groups the dialogs are built from. A
 * derived constructor passes its kind to the base, which sets the title. It then adds its rows to
 * Body() and calls Finish() last. MakeElementDialog picks the derived class from the alternative
 * the values hold. Each group creates its widgets from a value in its constructor, and its Value()
 * or accessor reads them back. Everything returned is text or a flag, so checking is left to the
 * caller.
 */
#include "views/editor/element_dialog.h"

#include "views/editor/block_dialog.h"
#include "views/editor/cell_row_fields_dialog.h"
#include "views/editor/cell_row_text_dialog.h"
#include "views/editor/field_dialog.h"
#include "views/editor/page_dialog.h"
#include "views/editor/source_text.h"
#include "views/editor/table_cell_field_dialog.h"
#include "views/editor/table_cell_text_dialog.h"
#include "views/editor/table_dialog.h"
#include "views/editor/text_dialog.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CElementDialog::CElementDialog(ElementKind kind, QWidget* parent)
    : QDialog(parent), m_body(new QVBoxLayout(this)) {
    setWindowTitle(QString::fromUtf8(MarkersOf(kind).dialogTitle));
    setObjectName("elementDialog");
}

void CElementDialog::Finish() {
    m_body->addWidget(OkCancelButtons(this));
}

// The lambda states its return type, so every branch yields the same unique_ptr to the base.
std::unique_ptr<CElementDialog> MakeElementDialog(const ElementValues& values, QWidget* parent) {
    return std::visit(
        [parent](const auto& v) -> std::unique_ptr<CElementDialog> {
            using V = std::decay_t<decltype(v)>;
            // The last branch has no test: any alternative not named before it gets a
            // CTableCellFieldDialog. A new alternative added to ElementValues needs its own branch
            // above it.
            if constexpr (std::is_same_v<V, PageValues>)
                return std::make_unique<CPageDialog>(v, parent);
            else if constexpr (std::is_same_v<V, BlockValues>)
                return std::make_unique<CBlockDialog>(v, parent);
            else if constexpr (std::is_same_v<V, TextValues>)
                return std::make_unique<CTextDialog>(v, parent);
            else if constexpr (std::is_same_v<V, FieldValues>)
                return std::make_unique<CFieldDialog>(v, parent);
            else if constexpr (std::is_same_v<V, CellRowTextValues>)
                return std::make_unique<CCellRowTextDialog>(v, parent);
            else if constexpr (std::is_same_v<V, CellRowFieldsValues>)
                return std::make_unique<CCellRowFieldsDialog>(v, parent);
            else if constexpr (std::is_same_v<V, TableValues>)
                return std::make_unique<CTableDialog>(v, parent);
            else if constexpr (std::is_same_v<V, TableCellTextValues>)
                return std::make_unique<CTableCellTextDialog>(v, parent);
            else
                return std::make_unique<CTableCellFieldDialog>(v, parent);
        },
        values);
}

// ---------------------------------------------------------------- parts

QLineEdit* AddEdit(QGridLayout* grid, int row, const char* label, const char* name,
                   const std::string& value, bool digits) {
    auto* edit = new QLineEdit(Q(value));
    edit->setObjectName(name);
    // The validator is parented to the edit, so it goes with it. "[0-9]*" also accepts empty text,
    // so an empty value can still be confirmed.
    if (digits)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    auto* caption = new QLabel(QString::fromUtf8(label));
    // The buddy lets a mnemonic in the label, such as the & in "В&ысота", move the focus to this
    // edit.
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QPlainTextEdit* MakeTextEdit(const std::string& value) {
    auto* edit = new QPlainTextEdit(EditorText(value));
    edit->setObjectName("text");
    // Tab moves the focus on instead of being typed into the text, so the keyboard can still reach
    // the other fields and the buttons.
    edit->setTabChangesFocus(true);
    edit->setMinimumHeight(90);
    return edit;
}

std::string TextOf(const QPlainTextEdit* edit) {
    // Reads the text through DocumentText, the counterpart of the EditorText used to fill the
    // edit.
    return DocumentText(*edit->document());
}

std::string TextOf(const QLineEdit* edit) {
    return S(edit->text());
}

CRadioGroup::CRadioGroup(const char* title, const std::vector<const char*>& captions,
                         const char* name, int checked, QWidget* parent)
    : QGroupBox(QString::fromUtf8(title), parent) {
    // The buttons are named after the group plus their index, for example align0, align1 and
    // align2.
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(captions[i]));
        button->setObjectName(QString("%1%2").arg(name).arg(i));
        // A `checked` index outside the captions leaves every button unchecked. The buttons become
        // children of the group box through its layout, and Qt's auto-exclusivity among siblings
        // keeps at most one checked.
        button->setChecked(static_cast<int>(i) == checked);
        layout->addWidget(button);
        m_buttons.push_back(button);
    }
}

int CRadioGroup::Checked() const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return static_cast<int>(i);
    // With no button checked, the answer is 0, the first caption.
    return 0;
}

CRadioGroup* MakeAlignGroup(TextAlign align) {
    // The enum value is used directly as the index of the caption. With align cast to 2, "правое"
    // is checked, and AlignOf casts the index back, so the enumerators must follow the caption
    // order.
    return new CRadioGroup("Выравнивание текста", {"левое", "по центру", "правое"}, "align",
                           static_cast<int>(align));
}

TextAlign AlignOf(const CRadioGroup* group) {
    return static_cast<TextAlign>(group->Checked());
}

CRadioGroup* MakeSizeGroup(TextSize size) {
    // The same index mapping as alignment, here over five captions.
    return new CRadioGroup(
        "Свойства текста",
        {"нормальный", "маленький", "большой", "сдвиг последующих строк", "сдвиг всех строк"},
        "size", static_cast<int>(size));
}

TextSize SizeOf(const CRadioGroup* group) {
    return static_cast<TextSize>(group->Checked());
}

CPlacementGroup::CPlacementGroup(const std::string& left, const std::string& top,
                                 const std::string& width)
    : QGroupBox(QString::fromUtf8("Расположение")) {
    // None of the three edits has a validator, so any text comes back from Left(), Top() and
    // Width().
    auto* grid = new QGridLayout(this);
    m_left = AddEdit(grid, 0, "слева", "left", left);
    m_top = AddEdit(grid, 1, "сверху", "top", top);
    m_width = AddEdit(grid, 2, "ширина", "width", width);
}

std::string CPlacementGroup::Left() const {
    return TextOf(m_left);
}
std::string CPlacementGroup::Top() const {
    return TextOf(m_top);
}
std::string CPlacementGroup::Width() const {
    return TextOf(m_width);
}

namespace {
QCheckBox* Check(const char* caption, const char* name, bool on) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}
} // namespace

CBordersGroup::CBordersGroup(const Borders& borders, bool leftRightFirst)
    : QGroupBox(QString::fromUtf8("Границы")), m_left(Check("левая", "borderLeft", borders.left)),
      m_top(Check("верхняя", "borderTop", borders.top)),
      m_right(Check("правая", "borderRight", borders.right)),
      m_bottom(Check("нижняя", "borderBottom", borders.bottom)) {
    auto* layout = new QVBoxLayout(this);
    // With leftRightFirst true the column reads левая, правая, верхняя, нижняя; with false it
    // reads левая, верхняя, правая, нижняя.
    const std::vector<QCheckBox*> order = leftRightFirst
                                              ? std::vector{m_left, m_right, m_top, m_bottom}
                                              : std::vector{m_left, m_top, m_right, m_bottom};
    for (QCheckBox* box : order)
        layout->addWidget(box);
}

Borders CBordersGroup::Value() const {
    return {m_left->isChecked(), m_top->isChecked(), m_right->isChecked(), m_bottom->isChecked()};
}

CCellLayoutGroup::CCellLayoutGroup(const CellLayout& cell) {
    auto* row = new QHBoxLayout(this);
    // With zero margins the group sits flush inside the layout of the dialog that holds it.
    row->setContentsMargins(0, 0, 0, 0);

    // A check box that enables its edit.
    auto pair = [](QGridLayout* grid, int r, const char* caption, const char* name, bool on,
                   const std::string& value, bool digits, QCheckBox*& box, QLineEdit*& edit) {
        // The box is named after its edit plus "On", for example widthOn. The temporary string
        // lives until Check returns, and setObjectName keeps its own copy.
        box = Check(caption, (std::string(name) + "On").c_str(), on);
        edit = new QLineEdit(Q(value));
        edit->setObjectName(name);
        if (digits)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        // Each edit starts enabled only if its box is on and then follows the box's toggles. A
        // disabled edit keeps its text.
        edit->setEnabled(on);
        QObject::connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        grid->addWidget(box, r, 0);
        grid->addWidget(edit, r, 1);
    };
    auto* sizes = new QGroupBox(QString::fromUtf8("Размеры"));
    auto* sizesGrid = new QGridLayout(sizes);
    // Width and height take any text, and the spans further down take digits only.
    pair(sizesGrid, 0, "ширина", "width", cell.hasWidth, cell.width, false, m_hasWidth, m_width);
    pair(sizesGrid, 1, "высота", "height", cell.hasHeight, cell.height, false, m_hasHeight,
         m_height);
    auto* merge = new QGroupBox(QString::fromUtf8("Объединение"));
    auto* mergeGrid = new QGridLayout(merge);
    pair(mergeGrid, 0, "ширина", "colspan", cell.mergeWidth, cell.colspan, true, m_mergeWidth,
         m_colspan);
    pair(mergeGrid, 1, "высота", "rowspan", cell.mergeHeight, cell.rowspan, true, m_mergeHeight,
         m_rowspan);
    auto* left = new QVBoxLayout;
    left->addWidget(sizes);
    left->addWidget(merge);
    row->addLayout(left);

    // true gives the cells' order: левая, правая, верхняя, нижняя.
    m_borders = new CBordersGroup(cell.borders, true);
    row->addWidget(m_borders);

    auto* place = new QGroupBox(QString::fromUtf8("Расположение"));
    auto* placeLayout = new QVBoxLayout(place);
    m_first = Check("первая ячейка", "firstCell", cell.firstCell);
    m_last = Check("последняя ячейка", "lastCell", cell.lastCell);
    placeLayout->addWidget(m_first);
    placeLayout->addWidget(m_last);
    auto* right = new QVBoxLayout;
    right->addWidget(place);
    m_align = MakeAlignGroup(cell.align);
    right->addWidget(m_align);
    row->addLayout(right);
}

// Every edit's text is read even when its box is off, so a caller must look at the has and merge
// flags before using width, height or the spans.
CellLayout CCellLayoutGroup::Value() const {
    CellLayout cell;
    cell.hasWidth = m_hasWidth->isChecked();
    cell.width = TextOf(m_width);
    cell.hasHeight = m_hasHeight->isChecked();
    cell.height = TextOf(m_height);
    cell.mergeWidth = m_mergeWidth->isChecked();
    cell.colspan = TextOf(m_colspan);
    cell.mergeHeight = m_mergeHeight->isChecked();
    cell.rowspan = TextOf(m_rowspan);
    cell.borders = m_borders->Value();
    cell.firstCell = m_first->isChecked();
    cell.lastCell = m_last->isChecked();
    cell.align = AlignOf(m_align);
    return cell;
}
