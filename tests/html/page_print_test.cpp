// A shown page printed from the File menu: the page set-up of the pages and
// the print style sheet shape the paper, and the print parameters of the
// program move what is printed.
#include "store/store_file.h"
#include "tests/html/page_views_fixture.h"
#include "views/html/doc_doc_view.h"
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
    // Shows the document page of the journal "Бланк": a printed form on the
    // portrait page rule of the print style sheet.
    CWebBrowser2* ShowForm() {
        if (!Frame().ShowDocument(0, 0))
            return nullptr;
        auto* view = Active<CDocDocView>();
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
        if (!std::regex_search(text, m, re)) {
            ADD_FAILURE() << text;
            return -1;
        }
        return std::stod(m[1]);
    }
};

TEST_F(PagePrintTest, TheFileMenuPrintsThePageAndThePrintParametersMoveIt) {
    AddEntry(PageListKind::DocJournals, "Бланк");
    std::string page = PageTemplateText(PageTemplateKind::DocumentPage, "Бланк");
    Insert(page, "<OBJECT",
           "<STYLE>DIV.page1P { width: 100mm }</STYLE>"
           "<DIV class=page1P><P class=p2>ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР</P>"
           "<P class=p>Принято от: <INPUT class=idl id=F1 value=\"Иванов\"></P></DIV>\r\n");
    ASSERT_TRUE(SealPage(page));
    ASSERT_TRUE(WriteTextFile(File("Бланк.1.htm"), page));

    CWebBrowser2* form = ShowForm();
    ASSERT_TRUE(form);
    Frame().Router().UpdateAll();
    EXPECT_TRUE(Action("filePrintPreview")->isEnabled());
    // The File menu prints the page (drawn as the page's own PDF).
    const std::string printed = temp.file("printed.pdf");
    ASSERT_TRUE(PrintFromMenu(printed));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(printed, bytes));
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    EXPECT_NE(bytes.find("/Type /Page"), std::string::npos);
    // White margins, not transparent ones that print with a grey edge.
    EXPECT_FALSE(std::regex_search(bytes, std::regex("/SMask [0-9]")));
    if (const char* keep = std::getenv("VEK_KEEP_PDF"))
        std::filesystem::copy_file(printed, keep,
                                   std::filesystem::copy_options::overwrite_existing);

    // The text as the page prints it, before and after thirty millimetres
    // more to the right for portrait pages.
    const std::string before = temp.file("before.pdf");
    ASSERT_TRUE(form->PrintToPdf(QString::fromStdString(before)));
    const double left = LeftOf(before, "ПРИХОДНЫЙ");
    ASSERT_GT(left, 0);
    OnNextDialog<QDialog>([&](QDialog& d) {
        auto* right = d.findChild<QLineEdit*>("portraitLeft");
        ASSERT_TRUE(right);
        right->setText(QString::number(right->text().trimmed().toInt() + 30));
        d.accept();
    });
    ASSERT_TRUE(Trigger("printMargins"));
    form = ShowForm();
    ASSERT_TRUE(form);
    const std::string after = temp.file("after.pdf");
    ASSERT_TRUE(form->PrintToPdf(QString::fromStdString(after)));
    EXPECT_NEAR(LeftOf(after, "ПРИХОДНЫЙ") - left, 30 / 25.4 * 72, 1.5);
}

} // namespace
