/*
 * Static tables that describe the main window's commands by id: every menu item and accelerator,
 * the accelerators only the first edition has, and the toolbar of each edition.
 * CMainFrame::BuildActions turns each CMenuItem into a QAction through the router. BuildMenus and
 * BuildToolBar then place those actions by id. Each table is a function-local static, built on the
 * first call and returned by reference for the rest of the program, so callers may keep the
 * reference.
 */
#include "app/menu_table.h"

#include "widgets/command_ids.h"

// keyText is only the label shown after a tab in the menu, and keys are what actually run the
// command. They can differ: ID_EDIT_CHANGE shows "Пробел" and binds Space, while ID_HELP_INDEX
// shows "F1" but binds nothing, because F1 belongs to ID_KEY_F1 further down. Items that bind
// several sequences, such as ID_EDIT_UP with the main and the keypad minus, need both because Qt
// tells the keypad key apart by KeypadModifier. BuildActions adds every entry here in both
// editions. So Ctrl+H and F4 for the replace commands work in the second edition too, even though
// only the first edition puts them in a menu.
const std::vector<CMenuItem>& MenuItems() {
    static const std::vector<CMenuItem> items = {
        {ID_FILE_NEW, "Создать", "Ctrl+N", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ID_FILE_OPEN, "Открыть...", "Ctrl+O", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {ID_FILE_SAVE, "Сохранить", "Ctrl+S", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {ID_FILE_SAVE_AS, "Сохранить как...", "", {}},
        {ID_FILE_RESTORE, "Восстановить из резервной копии...", "", {}},
        {ID_FILE_PRINT, "Печать...", "Ctrl+P", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ID_FILE_PRINT_PREVIEW, "Предварительный просмотр", "", {}},
        {ID_FILE_EXPORT_TABLE, "Экспорт таблицы...", "", {}},
        {ID_APP_EXIT, "Выход", "", {}},
        {ID_EDIT_CUT, "Вырезать в буфер", "Ctrl+X", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {ID_EDIT_COPY, "Копировать в буфер", "Ctrl+C", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {ID_EDIT_PASTE, "Вставить из буфера", "Ctrl+V", {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {ID_EDIT_ADD, "Добавить...", "Insert", {QKeySequence(Qt::Key_Insert)}},
        {ID_EDIT_CHANGE, "Изменить...", "Пробел", {QKeySequence(Qt::Key_Space)}},
        {ID_EDIT_CLEAR, "Удалить", "Delete", {QKeySequence(Qt::Key_Delete)}},
        {ID_EDIT_UP,
         "Переместить вверх",
         "-",
         {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}},
        {ID_EDIT_DOWN,
         "Переместить вниз",
         "+",
         {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)}},
        {ID_EDIT_SELECT_ALL, "Выделить всё", "Ctrl+A", {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {ID_EDIT_FIND, "Найти...", "Ctrl+F", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {ID_EDIT_FIND_NEXT, "Найти далее", "F3", {QKeySequence(Qt::Key_F3)}},
        {ID_EDIT_REPLACE, "Заменить", "Ctrl+H", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        {ID_EDIT_REPLACE_NEXT, "Заменить и найти далее", "F4", {QKeySequence(Qt::Key_F4)}},
        {ID_OPER_FILTER, "Фильтр операций...", "", {}},
        {ID_VIEW_TOOLBAR, "Панель инструментов", "", {}},
        {ID_VIEW_STATUS_BAR, "Строка состояния", "", {}},
        {ID_SOURCE_ACCESS, "Доступ к исходному коду отчётов", "", {}},
        {ID_SHOW_TAX_INFO, "Показывать информацию для регистров", "", {}},
        {ID_PRINT_FONT, "Шрифт для печати таблиц...", "", {}},
        {ID_PRINT_MARGINS, "Параметры печати документов и отчётов...", "", {}},
        {ID_LEVEL_UP, "На один уровень вверх", "Esc", {QKeySequence(Qt::Key_Escape)}},
        {ID_PREV_DOC,
         "К предыдущему документу",
         "Ctrl+Page Up",
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
        {ID_NEXT_DOC,
         "К следующему документу",
         "Ctrl+Page Down",
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {ID_TO_JOURNAL, "В текущий журнал операций", "", {}},
        {ID_TO_REPORT, "В текущий отчёт", "", {}},
        {ID_OPTIMAL_WIDTH, "Оптимальная ширина столбцов", "", {}},
        {ID_PLAN, "План счетов", "", {}},
        {ID_BEGIN_DATE, "Дата начального состояния счетов...", "", {}},
        {ID_BEGIN, "Начальное состояние счетов", "", {}},
        {ID_DEFAULT_PERIOD, "Отчётный период по умолчанию...", "", {}},
        {ID_CALCULATOR, "Калькулятор...", "Ctrl+F9", {QKeySequence(Qt::CTRL | Qt::Key_F9)}},
        {ID_TURNOVER, "Оборотно-сальдовая ведомость и карточки счетов", "", {}},
        {ID_JOURNAL_LIST, "Список журналов операций", "", {}},
        {ID_DOC_LIST, "Список журналов &документов", "", {}},
        {ID_DATA_LIST, "Список &реквизитов", "", {}},
        {ID_ACC_LIST, "Список от&чётов", "", {}},
        {ID_OPER_TYPES, "Типы операций", "", {}},
        {ID_DR_JOURNAL, "Книга доходов и расходов для ПБОЮЛ", "", {}},
        {ID_HELP_INDEX, "Справка", "F1", {}},
        {ID_OPEN_EXAMPLE, "Открыть пример", "", {}},
        {ID_APP_ABOUT, "О программе", "", {}},
        // Accelerators without menu items.
        {ID_KEY_F1, "", "", {QKeySequence(Qt::Key_F1)}},
        {ID_KEY_F7, "", "", {QKeySequence(Qt::Key_F7)}},
        {ID_KEY_F8, "", "", {QKeySequence(Qt::Key_F8)}},
        {ID_KEY_F9, "", "", {QKeySequence(Qt::Key_F9)}},
        {ID_KEY_CTRL_ENTER,
         "",
         "",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {ID_KEY_CTRL_DOWN, "", "", {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
        {ID_PROCESSOR, "", "", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)}},
    };
    // An '&' in a text, as in "Список &реквизитов", marks the menu mnemonic letter. BuildActions
    // strips it from tooltips.
    return items;
}

// BuildActions adds these after MenuItems, and only when m_app.firstEdition is set. In the second
// edition Ctrl+Alt+D, Ctrl+Alt+S, F2, F5, F6, F11 and F12 therefore run no command.
const std::vector<CMenuItem>& FirstEditionKeys() {
    static const std::vector<CMenuItem> items = {
        {ID_DEVELOPER_MODE, "", "", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)}},
        {ID_PAUSE_MODE, "", "", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)}},
        {ID_KEY_F2, "", "", {QKeySequence(Qt::Key_F2)}},
        {ID_KEY_F5, "", "", {QKeySequence(Qt::Key_F5)}},
        {ID_KEY_F6, "", "", {QKeySequence(Qt::Key_F6)}},
        {ID_KEY_F11, "", "", {QKeySequence(Qt::Key_F11)}},
        {ID_KEY_F12, "", "", {QKeySequence(Qt::Key_F12)}},
    };
    return items;
}

// kMenuSeparator (0) entries become toolbar separators, and the other ids are placed left to
// right. The second list leaves out the first-edition-only commands: ID_OPER_FILTER,
// ID_TO_JOURNAL, ID_TO_REPORT, ID_TURNOVER and ID_OPER_TYPES, together with the separators that
// grouped them.
const std::vector<int>& ToolbarButtons(bool firstEdition) {
    // clang-format off
    static const std::vector<int> first = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kMenuSeparator,
        ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, kMenuSeparator,
        ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, kMenuSeparator,
        ID_EDIT_ADD, ID_EDIT_CHANGE, ID_EDIT_CLEAR, kMenuSeparator,
        ID_EDIT_UP, ID_EDIT_DOWN, kMenuSeparator,
        ID_EDIT_FIND, ID_OPER_FILTER, kMenuSeparator,
        ID_LEVEL_UP, ID_PREV_DOC, ID_NEXT_DOC, kMenuSeparator,
        ID_TO_JOURNAL, ID_TO_REPORT, kMenuSeparator,
        ID_OPTIMAL_WIDTH, kMenuSeparator,
        ID_DEFAULT_PERIOD, ID_CALCULATOR, ID_TURNOVER, kMenuSeparator,
        ID_OPER_TYPES, kMenuSeparator,
        ID_HELP_INDEX};
    static const std::vector<int> second = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kMenuSeparator,
        ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, kMenuSeparator,
        ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, kMenuSeparator,
        ID_EDIT_ADD, ID_EDIT_CHANGE, ID_EDIT_CLEAR, kMenuSeparator,
        ID_EDIT_UP, ID_EDIT_DOWN, kMenuSeparator,
        ID_EDIT_FIND, kMenuSeparator,
        ID_LEVEL_UP, ID_PREV_DOC, ID_NEXT_DOC, kMenuSeparator,
        ID_OPTIMAL_WIDTH, kMenuSeparator,
        ID_DEFAULT_PERIOD, ID_CALCULATOR, kMenuSeparator,
        ID_HELP_INDEX};
    // clang-format on
    return firstEdition ? first : second;
}
