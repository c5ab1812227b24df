// A shown page printed from the File menu: the page set-up of the pages and
// the print style sheet shape the paper, and the print parameters of the
// program move what is printed.
#include "store/store_file.h"
#include "tests/html/page_views_fixture.h"
#include "views/html/data_view.h"
#include "widgets/command_ids.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>

#include <cstdio>
#include <filesystem>
#include <regex>

namespace {

class PagePrintTest : public PageViewsTest {
protected:
    // Shows the data set "Бланк": a printed form on the portrait page rule.
    CWebBrowser2* ShowForm() {
        if (!Trigger("dataSet0"))
            return nullptr;
        auto* view = Active<CDataView>();
        if (!view || !view->Browser() || !view->Browser()->WaitLoaded())
            return nullptr;
        return view->Browser();
    }
    // Prints through the File menu's print dialog into `pdf`.
    bool PrintFromMenu(const std::string& pdf) {
        OnNextDialog<QPrintDialog>([&](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>("printers");
            ASSERT_TRUE(printers);
            const int toFile = printers->findText("PDF", Qt::MatchContains);
            ASSERT_GE(toFile, 0);
            printers->setCurrentIndex(toFile);
            auto* name = d.findChild<QLineEdit*>("filename");
            ASSERT_TRUE(name);
            name->setText(QString::fromStdString(pdf));
            d.accept();
        });
        return Trigger("filePrint") && DialogSeen();
    }
    // The left edge of the word in the PDF, in points.
    double LeftOf(const std::string& pdf, const std::string& word) {
        const std::string html = pdf + ".html";
        const std::string command = "pdftotext -bbox '" + pdf + "' '" + html + "'";
        if (std::system(command.c_str()) != 0)
            return -1;
        std::string text;
        ReadWholeFile(html, text);
        std::smatch m;
        const std::regex re("<word xMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
        return std::regex_search(text, m, re) ? std::stod(m[1]) : -1;
    }
};

TEST_F(PagePrintTest, TheFileMenuPrintsThePageAndThePrintParametersMoveIt) {
    AddEntry(PageListKind::DataSets, "Бланк");
    std::string page = PageTemplateText(PageTemplateKind::DataSetPage, "Бланк");
    Insert(page, "<OBJECT",
           "<DIV class=page1P><P class=p2>ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР</P>"
           "<P class=p>Принято от: <INPUT class=idl id=F1 value=\"Иванов\"></P></DIV>\r\n");
    ASSERT_TRUE(WriteTextFile(File("Бланк.2.htm"), page));

    CWebBrowser2* form = ShowForm();
    ASSERT_TRUE(form);
    Frame().Router().UpdateAll();
    EXPECT_TRUE(Action("filePrintPreview")->isEnabled());
    const std::string before = temp.file("before.pdf");
    ASSERT_TRUE(PrintFromMenu(before));
    const double left = LeftOf(before, "ПРИХОДНЫЙ");
    ASSERT_GT(left, 0);

    // Thirty millimetres more to the right for portrait pages.
    OnNextDialog<QDialog>([&](QDialog& d) {
        auto* right = d.findChild<QLineEdit*>("portraitLeft");
        ASSERT_TRUE(right);
        right->setText(QString::number(right->text().trimmed().toInt() + 30));
        d.accept();
    });
    ASSERT_TRUE(Trigger("printMargins"));
    ASSERT_TRUE(ShowForm());
    const std::string after = temp.file("after.pdf");
    ASSERT_TRUE(PrintFromMenu(after));
    EXPECT_NEAR(LeftOf(after, "ПРИХОДНЫЙ") - left, 30 / 25.4 * 72, 1.5);
    if (const char* keep = std::getenv("VEK_KEEP_PDF"))
        std::filesystem::copy_file(after, keep, std::filesystem::copy_options::overwrite_existing);
}

} // namespace
