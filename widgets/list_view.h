// The shared report-style list of the views (chart of accounts, journals,
// balances, turnover sheets, page lists): columns, whole-row selection, grid
// lines, one empty placeholder row after the last item, column widths kept in
// the settings, optimal widths, and printing through the table service.
// A view derives from it and says how many items it has and what each cell
// shows; the rows are never copied out of the books.
#pragma once

#include "widgets/command_router.h"
#include "widgets/table_print.h"

#include <QIcon>
#include <QTableView>

#include <functional>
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

    // Shows the items again after the books changed, keeping the current row
    // where it can.
    void Reload();
    // The current row; ItemCount() when it is the placeholder, -1 for none.
    int CurrentRow() const;
    bool OnPlaceholder() const { return CurrentRow() == ItemCount(); }
    void SelectRow(int row);
    // Selected item rows in ascending order, without the placeholder.
    std::vector<int> SelectedRows() const;
    // Widens every column to its longest text.
    void OptimalWidths();

    // What printing puts on paper; by default the heading lines of
    // PrintTitle() and all items as the list shows them.
    virtual std::vector<std::string> PrintTitle() const { return {}; }
    virtual CPrintTable BuildPrintTable() const;

    // The keys of the list commands: Insert (add), Space (change), Delete,
    // Esc (one level up), Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Enter (one level
    // down), keypad minus and plus (move up and down), as command ids; 0 for
    // any other key.
    static int CommandOfKey(const QKeyEvent* event);
    // When set, those keys go to `run` (which carries a command out only when
    // it is enabled) instead of moving in the list.
    void SetCommandKeys(std::function<void(int)> run) { m_runCommand = std::move(run); }

    // Optimal widths, printing, preview and "select all".
    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

signals:
    // Double click or Enter on a row (the placeholder included).
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SaveWidth(int column, int width);

    std::string m_settingsName;
    std::vector<Column> m_columns;
    CListModel* m_model;
    bool m_restoring = false;
    std::function<void(int)> m_runCommand;
};
