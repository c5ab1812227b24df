// Command identifiers of menus, toolbars and accelerators. Every command of
// the program is one of these numbers; the active view and the main frame
// decide whether it is enabled and what it does.
#pragma once

#include <string>

enum CommandId : int {
    // File
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_RESTORE = 32850,
    ID_FILE_EXPORT_TABLE = 32870, // the table shown, to a spreadsheet file
    ID_FILE_MRU_FILE1 = 57616,    // .. 57619 for the four recent files
    ID_APP_EXIT = 57665,

    // Edit
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_ADD = 32782,
    ID_EDIT_CHANGE = 32780,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_UP = 32785,
    ID_EDIT_DOWN = 32786,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_FIND = 57636,
    ID_EDIT_FIND_NEXT = 32781,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_REPLACE_NEXT = 32804,
    ID_OPER_FILTER = 32783,

    // View
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_SOURCE_ACCESS = 32798,
    ID_SHOW_TAX_INFO = 32837,
    ID_PRINT_FONT = 32807,
    ID_PRINT_MARGINS = 32831,
    ID_LEVEL_UP = 32784,
    ID_PREV_DOC = 32794,
    ID_NEXT_DOC = 32793,
    ID_TO_JOURNAL = 32789,
    ID_TO_REPORT = 32792,
    ID_OPTIMAL_WIDTH = 32788,

    // Source data and settings
    ID_PLAN = 32772,
    ID_BEGIN_DATE = 32787,
    ID_BEGIN = 32776,
    ID_JOURNAL_LIST = 32771,
    ID_DOC_LIST = 32790,
    ID_DATA_LIST = 32791,
    ID_ACC_LIST = 32774,
    ID_OPER_TYPES = 32773,
    ID_DR_JOURNAL = 32839,

    // Reports
    ID_DEFAULT_PERIOD = 32775,
    ID_CALCULATOR = 32805,
    ID_TURNOVER = 32779,

    // Help
    ID_HELP_INDEX = 57670,
    ID_OPEN_EXAMPLE = 32860, // the demo books of the program folder
    ID_APP_ABOUT = 57664,

    // Hidden modes and accelerators without menu items
    ID_PAUSE_MODE = 32838,
    ID_DEVELOPER_MODE = 32796,
    ID_PROCESSOR = 32809,
    ID_KEY_F1 = 32770,
    ID_KEY_F7 = 32801,
    ID_KEY_F8 = 32800,
    ID_KEY_F9 = 32799,
    ID_KEY_CTRL_ENTER = 32803,
    ID_KEY_CTRL_DOWN = 32795,
    ID_KEY_F2 = 32835,
    ID_KEY_F5 = 32833,
    ID_KEY_F6 = 32834,
    ID_KEY_F11 = 32841,
    ID_KEY_F12 = 32842,
};

// The dynamic ranges: item i of a menu list has the id start + i.
inline constexpr int kJournalFirst = 36864;
inline constexpr int kDocJournalFirst = 37364;
inline constexpr int kDataSetFirst = 37864;
inline constexpr int kReportFirst = 38364;
inline constexpr int kRangeSize = 500;
inline constexpr int kMruCount = 4;

// The object name of a command's action ("editCut", "plan", "journal2",
// "recentFile0"), by which tests find it as a user finds the menu item.
std::string CommandName(int id);
