#include "widgets/table_print.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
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

TEST(TablePrint, RowsOfSeveralLinesStayWholeOnAPage) {
    struct Case {
        std::vector<int> lines;
        int first, other;
        std::vector<size_t> starts;
    } cases[] = {
        {{}, 10, 20, {0}},
        {{1, 1, 1}, 3, 3, {0}},
        {{2, 2, 2}, 5, 5, {0, 2}},       // the third row does not fit after two
        {{1, 4, 1, 1}, 3, 4, {0, 1, 2}}, // a row of four lines on a page of its own
        {{30, 1}, 10, 10, {0, 1}},       // taller than a page: alone, never stuck
        {{1, 1, 1, 1}, 1, 3, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaginateRowLines(c.lines, c.first, c.other), c.starts) << c.lines.size();
}

TEST(TablePrint, ALongTextOfAWrappedColumnIsPrintedWhole) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("wrapped.pdf");
    CPrintTable table;
    table.columns = {{"№", 0.1}, {"Операция", 0.3, PrintAlign::Left, true}, {"Сумма", 0.2}};
    const std::string name = "Оплата поставщику по счёту на оплату товаров за первый квартал "
                             "с учётом скидки и доставки";
    table.rows = {{{"1", name, "100,00"}}, {{"2", "Выписка", "5,00"}}};
    ASSERT_TRUE(CTablePrinter(QFont("DejaVu Sans", 10)).PrintToPdf(pdf.toStdString(), table));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    if (!text.waitForFinished(20000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not at hand";
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const QString& word : QString::fromStdString(name).split(' '))
        EXPECT_TRUE(printed.contains(word)) << word.toStdString() << " is cut off";
    EXPECT_FALSE(printed.contains(QChar(0x2026))) << "nothing elided";

    // Short texts in a wrapped column keep to one line a row: the same pages
    // as without wrapping.
    CPrintTable plain;
    plain.columns = {{"№", 0.1}, {"Операция", 0.6}};
    for (int r = 0; r < 200; ++r)
        plain.rows.push_back({{std::to_string(r + 1), "Выписка банка"}});
    CPrintTable wrapped = plain;
    wrapped.columns[1].wrap = true;
    const CTablePrinter printer(QFont("DejaVu Sans", 10));
    QPrinter a(QPrinter::HighResolution), b(QPrinter::HighResolution);
    a.setOutputFormat(QPrinter::PdfFormat);
    a.setOutputFileName(dir.filePath("plain.pdf"));
    b.setOutputFormat(QPrinter::PdfFormat);
    b.setOutputFileName(dir.filePath("wrapped-short.pdf"));
    EXPECT_EQ(printer.Render(b, wrapped), printer.Render(a, plain));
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
