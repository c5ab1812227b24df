#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/ui_settings.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The user drags the edge of a column to `width`.
void Drag(CListViewBase& view, int column, int width) {
    QWidget* head = view.horizontalHeader()->viewport();
    QTest::mousePress(head, Qt::LeftButton, {}, QPoint(2, 2));
    view.horizontalHeader()->resizeSection(column, width);
    QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(2, 2));
}

class CNumbersView : public CListViewBase {
public:
    explicit CNumbersView(int n) : CListViewBase("NumbersView"), items(n) {
        SetColumns({{"Номер", 60, PrintAlign::Right}, {"Текст", 150}});
    }
    int ItemCount() const override { return items; }
    std::string CellText(int row, int column) const override {
        return column == 0 ? std::to_string(row + 1) : "строка " + std::to_string(row + 1);
    }
    std::vector<std::string> PrintTitle() const override { return {"Числа"}; }
    int items;
};

// A narrow column under a long head, and a long name in a short column.
class CTypesView : public CListViewBase {
public:
    CTypesView() : CListViewBase("TypesView") {
        SetColumns({{"Тип операции", 60}, {"За период", 16, PrintAlign::Center}});
    }
    int ItemCount() const override { return 2; }
    std::string CellText(int row, int column) const override {
        return column == 1 ? "Да" : row == 0 ? "Платёжное поручение поставщику" : "Выписка";
    }
};

} // namespace

TEST(ListView, PlaceholderRowAndSelection) {
    CNumbersView view(3);
    EXPECT_EQ(view.model()->rowCount(), 4) << "one empty row after the items";
    EXPECT_EQ(view.model()->index(3, 1).data().toString(), QString());
    EXPECT_EQ(view.model()->index(1, 1).data().toString(), QString::fromUtf8("строка 2"));

    view.SelectRow(3);
    EXPECT_TRUE(view.OnPlaceholder());
    EXPECT_TRUE(view.SelectedRows().empty()) << "the placeholder is no item";
    view.OnCommand(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(view.SelectedRows(), (std::vector<int>{0, 1, 2}));

    // Fewer items after a change: the current row stays within the list.
    view.SelectRow(2);
    view.items = 1;
    view.Reload();
    EXPECT_EQ(view.CurrentRow(), 1);
    EXPECT_TRUE(view.OnPlaceholder());

    view.items = 0;
    view.Reload();
    CCmdUI ui(ID_EDIT_SELECT_ALL);
    EXPECT_TRUE(view.OnUpdateCommand(ui));
    EXPECT_FALSE(ui.enabled());
}

TEST(ListView, ColumnWidthsKeptInSettings) {
    WriteUiSetting("NumbersViewWidth0", "");
    WriteUiSetting("NumbersViewWidth1", "");
    {
        CNumbersView view(2);
        EXPECT_EQ(view.columnWidth(0), 60);
        view.setColumnWidth(0, 75); // the program's own width is not kept
        Drag(view, 1, 222);
    }
    EXPECT_EQ(ReadUiSetting("NumbersViewWidth1"), "222");
    EXPECT_EQ(ReadUiSetting("NumbersViewWidth0"), "");
    WriteUiSetting("NumbersViewWidth0", "0"); // a vanished column is not restored
    CNumbersView again(2);
    EXPECT_EQ(again.columnWidth(1), 222);
    EXPECT_EQ(again.columnWidth(0), 60);
}

TEST(ListView, ColumnsFitTheirTextsOnFirstDisplayAndKeepTheUsersWidths) {
    WriteUiSetting("TypesViewWidth0", "");
    WriteUiSetting("TypesViewWidth1", "");
    const QString name = QString::fromUtf8("Платёжное поручение поставщику");
    {
        CTypesView view;
        view.resize(700, 200);
        view.show();
        QHeaderView* head = view.horizontalHeader();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return view.columnWidth(1) >= head->sectionSizeHint(1);
        })) << "the head \"За период\" shows whole";
        EXPECT_GE(view.columnWidth(0), view.fontMetrics().horizontalAdvance(name));
        EXPECT_TRUE(ReadUiSetting("TypesViewWidth0").empty()) << "the program's width is not kept";
        Drag(view, 0, 90); // the user narrows the names
    }
    CTypesView again;
    again.resize(700, 200);
    again.show();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return again.columnWidth(1) >= again.horizontalHeader()->sectionSizeHint(1); }));
    EXPECT_EQ(again.columnWidth(0), 90) << "the user's width stays";
}

TEST(ListView, PrintTableFollowsTheList) {
    CNumbersView view(25);
    view.setColumnWidth(0, 100);
    view.setColumnWidth(1, 300);
    CPrintTable table = view.BuildPrintTable();
    EXPECT_EQ(table.title, std::vector<std::string>{"Числа"});
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_DOUBLE_EQ(table.columns[0].fraction, 0.25);
    EXPECT_EQ(table.columns[0].align, PrintAlign::Right);
    ASSERT_EQ(table.rows.size(), 25u) << "no placeholder on paper";
    EXPECT_EQ(table.rows[24].cells[1], "строка 25");
}
