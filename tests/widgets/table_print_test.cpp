#include "widgets/table_print.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TablePrint, PaginateRows) {
    struct Case {
        size_t rows;
        int first, other;
        std::vector<size_t> starts;
    } cases[] = {
        {0, 10, 20, {0}},            // an empty table still has its page
        {10, 10, 20, {0}},           // exactly full
        {11, 10, 20, {0, 10}},       // one row over
        {55, 5, 20, {0, 5, 25, 45}}, // a shorter first page (title)
        {3, 0, 0, {0, 1, 2}},        // a huge font: one row a page, never stuck
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaginateRows(c.rows, c.first, c.other), c.starts) << c.rows;
}

namespace {

CPrintTable SampleTable(int rows) {
    CPrintTable t;
    t.title = {"План счетов", "на 01.01.2026"};
    t.columns = {{"Счёт", 0.15, PrintAlign::Left},
                 {"Наименование", 0.6, PrintAlign::Left},
                 {"Сумма", 0.25, PrintAlign::Right}};
    for (int i = 0; i < rows; ++i)
        t.rows.push_back({{std::to_string(i), "Расчёты с поставщиками и подрядчиками", "1 234,56"},
                          i % 10 == 9,
                          false});
    return t;
}

int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page/") + pdf.count("/Type /Page "));
}

} // namespace

TEST(TablePrint, PdfPagesFollowFontAndOrientation) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small.pdf");
    QFont font("DejaVu Sans", 10);
    CTablePrinter printer(font);
    CPrintTable table = SampleTable(150);
    ASSERT_TRUE(printer.PrintToPdf(small.toStdString(), table));
    const int portraitPages = PdfPages(small);
    EXPECT_GE(portraitPages, 2);

    // Twice the font: about twice the pages.
    QFont big("DejaVu Sans", 20);
    const QString large = dir.filePath("large.pdf");
    ASSERT_TRUE(CTablePrinter(big).PrintToPdf(large.toStdString(), table));
    EXPECT_GT(PdfPages(large), portraitPages + 1);

    // Landscape A4 holds fewer lines a page than portrait.
    table.landscape = true;
    QPrinter landscape(QPrinter::HighResolution);
    landscape.setOutputFormat(QPrinter::PdfFormat);
    landscape.setOutputFileName(dir.filePath("landscape.pdf"));
    EXPECT_GT(printer.Render(landscape, table), portraitPages);
    EXPECT_EQ(landscape.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(landscape.pageLayout().pageSize().id(), QPageSize::A4);

    // An empty table prints one page; an unwritable path fails.
    EXPECT_EQ(PdfPages(dir.filePath("small.pdf")), portraitPages);
    QPrinter empty(QPrinter::HighResolution);
    empty.setOutputFormat(QPrinter::PdfFormat);
    empty.setOutputFileName(dir.filePath("empty.pdf"));
    EXPECT_EQ(printer.Render(empty, CPrintTable{}), 1);
    EXPECT_FALSE(printer.PrintToPdf("/nonexistent-dir/x.pdf", table));
}
