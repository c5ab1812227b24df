// The element kinds, their markers and the values their dialogs start from.
#include "editor/elements.h"

#include "editor/element_markup.h"
#include "store/format.h"

using namespace elements_internal;

namespace {

const ElementMarkers kMarkers[kElementKindCount] = {
    {"&Страница", "Страница", "<!--Начало страницы: ", "<!--/Конец страницы-->",
     "<!--/Начало страницы-->", "<!--Конец страницы: "},
    {"&Блок", "Блок", "<!--Начало блока: ", "<!--/Конец блока-->", "<!--/Начало блока-->",
     "<!--Конец блока: "},
    {"&Текст", "Текст", "<!--Текст: ", "<!--/Текст-->", nullptr, nullptr},
    {"&Поле", "Поле", "<!--Поле: ", "<!--/Поле-->", nullptr, nullptr},
    {"Строка ячеек - т&екст", "Строка ячеек - текст",
     "<!--Строка ячеек - текст: ", "<!--/Строка ячеек - текст-->", nullptr, nullptr},
    {"Строка ячеек - п&оля", "Строка ячеек - поля",
     "<!--Строка ячеек - поля: ", "<!--/Строка ячеек - поля-->", nullptr, nullptr},
    {"Табл&ица", "Таблица", "<!--Начало таблицы: ", "<!--/Конец таблицы-->",
     "<!--/Начало таблицы-->", "<!--Конец таблицы: "},
    {"Ячейка таблицы - те&кст", "Ячейка таблицы - текст",
     "<!--Ячейка таблицы - текст: ", "<!--/Ячейка таблицы - текст-->", nullptr, nullptr},
    {"Ячейка таблицы - по&ле", "Ячейка таблицы - поле",
     "<!--Ячейка таблицы - поле: ", "<!--/Ячейка таблицы - поле-->", nullptr, nullptr},
};

} // namespace

const ElementMarkers& MarkersOf(ElementKind kind) {
    return kMarkers[static_cast<int>(kind)];
}

bool IsContainer(ElementKind kind) {
    return kind == ElementKind::Page || kind == ElementKind::Block || kind == ElementKind::Table;
}

bool IsTableCell(ElementKind kind) {
    return kind == ElementKind::TableCellText || kind == ElementKind::TableCellField;
}

ElementKind KindOf(const ElementValues& values) {
    return static_cast<ElementKind>(values.index());
}

ElementValues DefaultValues(ElementKind kind) {
    switch (kind) {
    case ElementKind::Page:
        return PageValues{};
    case ElementKind::Block:
        return BlockValues{};
    case ElementKind::Text:
        return TextValues{};
    case ElementKind::Field:
        return FieldValues{};
    case ElementKind::CellRowText:
        return CellRowTextValues{};
    case ElementKind::CellRowFields:
        return CellRowFieldsValues{};
    case ElementKind::Table:
        return TableValues{};
    case ElementKind::TableCellText:
        return TableCellTextValues{};
    case ElementKind::TableCellField:
        return TableCellFieldValues{};
    }
    return PageValues{};
}

CElementMemory::CElementMemory() {
    for (int k = 0; k < kElementKindCount; ++k)
        m_last[static_cast<size_t>(k)] = DefaultValues(static_cast<ElementKind>(k));
}

const ElementValues& CElementMemory::Last(ElementKind kind) const {
    return m_last[static_cast<size_t>(kind)];
}

void CElementMemory::Remember(const ElementValues& values) {
    m_last[values.index()] = values;
}

std::string InputClass(bool saved, bool bold, TextAlign align) {
    std::string c = "i";
    if (!saved)
        c += 'd';
    if (bold)
        c += 'b';
    c += AlignName(align)[0];
    return c;
}

std::string AbbreviatedTitle(std::string_view text) {
    std::string collapsed = CollapseWhiteSpace(text);
    std::vector<std::string> chars = CodePoints(collapsed);
    if (chars.size() <= 15)
        return collapsed;
    std::string out;
    for (size_t i = 0; i < 15; ++i)
        out += chars[i];
    return out + "...";
}

std::string CellRowWidth(size_t cells) {
    size_t tenths = cells * 4;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
