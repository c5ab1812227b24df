/*
 * Gives each command id the object name its action carries. A fixed command takes its name from a
 * table. An id inside one of the dynamic ranges takes the range's prefix plus its index in that
 * range. Any other id becomes "command" followed by its number. Names are looked up in that order,
 * so a table entry wins over a range.
 */
#include "widgets/command_ids.h"

#include <map>

std::string CommandName(int id) {
    // Built once, on the first call. The string is the name that counts, not the identifier:
    // ID_EDIT_CLEAR maps to "editDelete" and ID_DR_JOURNAL to "incomeBook".
    static const std::map<int, const char*> names = {
        {ID_FILE_NEW, "fileNew"},
        {ID_FILE_OPEN, "fileOpen"},
        {ID_FILE_SAVE, "fileSave"},
        {ID_FILE_SAVE_AS, "fileSaveAs"},
        {ID_FILE_RESTORE, "fileRestore"},
        {ID_FILE_PRINT, "filePrint"},
        {ID_FILE_PRINT_PREVIEW, "filePrintPreview"},
        {ID_FILE_EXPORT_TABLE, "fileExportTable"},
        {ID_APP_EXIT, "appExit"},
        {ID_EDIT_CUT, "editCut"},
        {ID_EDIT_COPY, "editCopy"},
        {ID_EDIT_PASTE, "editPaste"},
        {ID_EDIT_ADD, "editAdd"},
        {ID_EDIT_CHANGE, "editChange"},
        {ID_EDIT_CLEAR, "editDelete"},
        {ID_EDIT_UP, "editUp"},
        {ID_EDIT_DOWN, "editDown"},
        {ID_EDIT_SELECT_ALL, "editSelectAll"},
        {ID_EDIT_FIND, "editFind"},
        {ID_EDIT_FIND_NEXT, "editFindNext"},
        {ID_EDIT_REPLACE, "editReplace"},
        {ID_EDIT_REPLACE_NEXT, "editReplaceNext"},
        {ID_OPER_FILTER, "operFilter"},
        {ID_VIEW_TOOLBAR, "viewToolbar"},
        {ID_VIEW_STATUS_BAR, "viewStatusBar"},
        {ID_SOURCE_ACCESS, "sourceAccess"},
        {ID_SHOW_TAX_INFO, "showTaxInfo"},
        {ID_PRINT_FONT, "printFont"},
        {ID_PRINT_MARGINS, "printMargins"},
        {ID_LEVEL_UP, "levelUp"},
        {ID_PREV_DOC, "prevDoc"},
        {ID_NEXT_DOC, "nextDoc"},
        {ID_TO_JOURNAL, "toJournal"},
        {ID_TO_REPORT, "toReport"},
        {ID_OPTIMAL_WIDTH, "optimalWidth"},
        {ID_PLAN, "plan"},
        {ID_BEGIN_DATE, "beginDate"},
        {ID_BEGIN, "begin"},
        {ID_JOURNAL_LIST, "journalList"},
        {ID_DOC_LIST, "docList"},
        {ID_DATA_LIST, "dataList"},
        {ID_ACC_LIST, "accList"},
        {ID_OPER_TYPES, "operTypes"},
        {ID_DR_JOURNAL, "incomeBook"},
        {ID_DEFAULT_PERIOD, "defaultPeriod"},
        {ID_CALCULATOR, "calculator"},
        {ID_TURNOVER, "turnover"},
        {ID_HELP_INDEX, "helpIndex"},
        {ID_OPEN_EXAMPLE, "openExample"},
        {ID_APP_ABOUT, "appAbout"},
        {ID_PAUSE_MODE, "pauseMode"},
        {ID_DEVELOPER_MODE, "developerMode"},
        {ID_PROCESSOR, "processor"},
        {ID_KEY_F1, "keyF1"},
        {ID_KEY_F7, "keyF7"},
        {ID_KEY_F8, "keyF8"},
        {ID_KEY_F9, "keyF9"},
        {ID_KEY_CTRL_ENTER, "keyCtrlEnter"},
        {ID_KEY_CTRL_DOWN, "keyCtrlDown"},
        {ID_KEY_F2, "keyF2"},
        {ID_KEY_F5, "keyF5"},
        {ID_KEY_F6, "keyF6"},
        {ID_KEY_F11, "keyF11"},
        {ID_KEY_F12, "keyF12"},
    };
    if (auto it = names.find(id); it != names.end())
        return it->second;
    // Each range is half-open, [first, first + count). With a size of 500 the journal, document
    // journal, data set and report ranges sit back to back (36864..37363, 37364..37863, and so
    // on), and the recent files take 57616..57619.
    const struct {
        int first;
        int count;
        const char* prefix;
    } ranges[] = {
        {ID_FILE_MRU_FILE1, kMruCount, "recentFile"}, {kJournalFirst, kRangeSize, "journal"},
        {kDocJournalFirst, kRangeSize, "docJournal"}, {kDataSetFirst, kRangeSize, "dataSet"},
        {kReportFirst, kRangeSize, "report"},
    };
    // The first range that holds the id names it: 36866 gives "journal2" and 57616 gives
    // "recentFile0".
    for (const auto& r : ranges)
        if (id >= r.first && id < r.first + r.count)
            return r.prefix + std::to_string(id - r.first);
    // An id claimed by nothing still gets a name that is unique to it, for example 12345 gives
    // "command12345".
    return "command" + std::to_string(id);
}
