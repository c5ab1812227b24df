// The shared report-style list of the views (chart of accounts, journals,
// balances, turnover sheets, page lists): columns, whole-row selection, grid
// lines, one empty placeholder row after the last item, column widths kept in
// the settings, optimal widths, printing through the table service, and the
// edit commands of the list with their keys (widgets/list_commands.h).
// A view derives from it and says how many items it has and what each cell
// shows; the rows are never copied out of the books.
#pragma once

#include "widgets/command_router.h"
#include "widgets/list_commands.h"
#include "widgets/table_print.h"

#include <QIcon>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CListModel;

class CListViewBase : public QTableView, public ICommandTarget {
    Q_OBJECT
public:
    struct Column {
        std::string header;
        int width = 100; // default width in pixels
        PrintAlign align = PrintAlign::Left;
        double printShare = 0; // share of the printed width; 0 = by the screen width
    };

    // `settingsName` names the view in the settings ("PlanView"); its column
    // widths are kept there as `settingsName` "Width" n.
    explicit CListViewBase(std::string settingsName, QWidget* parent = nullptr);
    ~CListViewBase() override;

    void SetColumns(std::vector<Column> columns);
    // Names the view in the settings from now on (a list whose columns change
    // with what it shows keeps the widths of each set under its own name);
    // SetColumns then reads the widths kept under it.
    void SetSettingsName(std::string name) { m_settingsName = std::move(name); }
    const std::vector<Column>& columns() const { return m_columns; }

    // What the list shows: the number of items (the placeholder comes after
    // them) and the text of a cell.
    virtual int ItemCount() const = 0;
    virtual std::string CellText(int row, int column) const = 0;
    // A picture in front of a cell's text (a row's image is the one of its
    // first column); none by default.
    virtual QIcon CellIcon(int /*row*/, int /*column*/) const { return {}; }
    // The picture of the placeholder row; none by default. NewEntryIcon() is
    // the one the editable lists share.
    virtual QIcon PlaceholderIcon() const { return {}; }
    static QIcon NewEntryIcon();
    // The picture of an entry of the lists of names (journals, data sets,
    // document journals): a bound book.
    static QIcon EntryIcon();

    // Shows the items again after the books changed, keeping the current row
    // where it can.
    void Reload();
    // The current row; ItemCount() when it is the placeholder, -1 for none.
    int CurrentRow() const;
    bool OnPlaceholder() const { return CurrentRow() == ItemCount(); }
    void SelectRow(int row);
    // Selects these item rows (any order), each run of neighbours as one
    // range, the first of them current, and keeps the row after the last in
    // sight. A block of thousands of rows stays one range: asking which rows
    // are selected then costs nothing.
    void SelectRows(const std::vector<int>& rows);
    // Selected item rows in ascending order, without the placeholder. Worked
    // out once per change of the selection: the commands ask for it on every
    // update pass.
    const std::vector<int>& SelectedRows() const;
    // Grows by one each time the selection changes (or the rows are shown
    // anew), so that what a view derives from the selection can be kept
    // until then.
    unsigned SelectionVersion() const { return m_selectionVersion; }
    // How many times the selected rows were worked out from the selection.
    int SelectionScans() const { return m_selectionScans; }
    // Whether the user may select several rows ("select all" is a command of
    // such lists only).
    bool SelectsSeveral() const;
    // Selects every item row (not the placeholder).
    void SelectAllItems();
    // Widens every column to its longest text.
    void OptimalWidths();
    // A width the program chooses (not the user's): not kept in the
    // settings, and the column still grows to fit its texts.
    void SetAutoWidth(int column, int width);
    // Whether the user gave the column its width (now or in an earlier run).
    bool UserSized(int column) const;

    // What printing puts on paper; by default the heading lines of
    // PrintTitle() and all items as the list shows them.
    virtual std::vector<std::string> PrintTitle() const { return {}; }
    virtual CPrintTable BuildPrintTable() const;

    // The edit commands of the list, from the view's operations; `prompt`
    // tells the user when the clipboard cannot take a copy. From then on the
    // keys of the list commands (CListCommands::CommandOfKey) run them.
    void SetOperations(IPrompt& prompt, CListOperations ops);
    // When set, the keys of the list commands go to `run` (a view with
    // commands of its own, which carries a command out only when it is
    // enabled, passing the rest on to the list) instead of moving in the list.
    void SetCommandKeys(std::function<void(int)> run) { m_runCommand = std::move(run); }

    // The edit commands of SetOperations, optimal widths, printing, preview
    // and "select all".
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;
    // Carries a command of the list out if it is enabled now, as a key does.
    bool RunCommand(int id) { return RunIfEnabled(*this, id); }

signals:
    // Double click or Enter on a row (the placeholder included).
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SaveWidth(int column, int width);
    // Grows every column the user has not sized to its head and the texts
    // shown, so that nothing is cut on first display.
    void FitColumns();
    void SelectionMoved();

    std::string m_settingsName;
    std::vector<Column> m_columns;
    CListModel* m_model;
    bool m_restoring = false;
    std::function<void(int)> m_runCommand;
    std::vector<bool> m_userSized;
    std::unique_ptr<CListCommands> m_commands;
    mutable std::vector<int> m_selected;
    mutable bool m_selectedKnown = false;
    mutable int m_selectionScans = 0;
    unsigned m_selectionVersion = 0;
};
