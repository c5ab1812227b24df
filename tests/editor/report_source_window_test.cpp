// A report page edited in the source editor and shown again, in the real
// main window with the page control of the build: the road of a page author
// from the report's choice dialog through an element dialog and saving to
// the report that shows the new field, and between the two files of the
// report with the caret kept.
#include "tests/html/page_views_fixture.h"
#include "views/editor/element_picker_dialog.h"
#include "views/editor/field_dialog.h"
#include "views/editor/text_view2.h"
#include "views/html/acc_view.h"
#include "views/html/entry_choice_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTreeWidget>

namespace {

class ReportSourceTest : public PageViewsTest {
protected:
    CTextView2* Editor() { return Active<CTextView2>(); }
    QPlainTextEdit* Text() { return Find<QPlainTextEdit>("sourceText"); }
    // The offscreen platform gives the window back no activation when a
    // modal dialog closes; the keys go to the active window's focus.
    void BackToWindow() {
        QApplication::setActiveWindow(&Frame());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
    // Developer mode and source access, as a page author works.
    void BeAuthor() {
        Press(&Frame(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_TRUE(app->State().developerMode);
        ASSERT_TRUE(Trigger("sourceAccess"));
    }
    // Inserts a field `id` at the caret through the picker and its dialog.
    void InsertField(const char* id, const char* left, const char* top) {
        std::deque<std::function<void(QDialog&)>> answers;
        answers.push_back([](QDialog& d) {
            ASSERT_NE(dynamic_cast<CElementPickerDialog*>(&d), nullptr);
            d.findChild<QRadioButton*>("kind3")->setChecked(true);
        });
        answers.push_back([&](QDialog& d) {
            ASSERT_NE(dynamic_cast<CFieldDialog*>(&d), nullptr);
            d.findChild<QLineEdit*>("id")->setText(id);
            d.findChild<QLineEdit*>("left")->setText(left);
            d.findChild<QLineEdit*>("top")->setText(top);
            d.findChild<QLineEdit*>("width")->setText("4.0");
        });
        Editor()->SetDialogRunner([&](QDialog& d) {
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            answers.front()(d);
            answers.pop_front();
            return int(QDialog::Accepted);
        });
        Press(Text(), Qt::Key_Insert);
        EXPECT_TRUE(answers.empty());
        Editor()->SetDialogRunner([](QDialog& d) { return d.exec(); });
    }
    // The caret at the start of the first `what` of the text.
    void CaretBefore(const char* what) {
        const QTextCursor found = Text()->document()->find(QString::fromUtf8(what));
        ASSERT_FALSE(found.isNull()) << what;
        QTextCursor caret = Text()->textCursor();
        caret.setPosition(found.selectionStart());
        Text()->setTextCursor(caret);
    }
};

TEST_F(ReportSourceTest, AFieldInsertedInTheReportSourceIsShownByTheReport) {
    WriteBooks();
    AddReport();
    // Page authors name the folder they write pages in (read at the start);
    // its pages are not checked for integrity, so a page changed here can
    // be shown.
    app->State().uncheckedPageDir = app->State().programDir;
    BeAuthor();

    // The report from the menu: the choice of its source code.
    OnNextDialog<CEntryChoiceDialog>([](CEntryChoiceDialog& d) {
        d.findChild<QRadioButton*>("choice1")->setChecked(true);
        d.accept();
    });
    ASSERT_TRUE(Trigger("report0"));
    ASSERT_TRUE(DialogSeen());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Mode(), 4);
    BackToWindow();

    // A field before the page control, through the picker and its dialog.
    Text()->setFocus();
    CaretBefore("<OBJECT");
    InsertField("Total", "3.0", "2.0");
    ASSERT_EQ(Find<QTreeWidget>("elementTree")->topLevelItemCount(), 1);
    const int line = Editor()->CaretLine();
    EXPECT_GT(line, 0);
    Text()->moveCursor(QTextCursor::StartOfLine);
    Keep("report-source", &Frame());

    // Ctrl+S writes the page; F9 shows the report, its dialog first.
    Press(Text(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Doc().IsSourceModified());
    std::string saved;
    ASSERT_TRUE(ReadTextFile(File("Проба.4.htm"), saved));
    EXPECT_NE(saved.find("<INPUT class=idl id=Total value=\"Total\">"), std::string::npos);
    RunReportDialog("из диалога");
    Press(Text(), Qt::Key_F9);
    ASSERT_TRUE(DialogSeen());
    auto* report = Active<CAccView>();
    ASSERT_TRUE(report && report->Browser());
    CWebBrowser2& page = *report->Browser();
    ASSERT_TRUE(page.WaitLoaded());
    BackToWindow();
    ASSERT_TRUE(WaitForPage(page, "F1.value == 'из диалога' && Total.value == 'Total'"))
        << Eval(page, "typeof Total").toStdString();
    Keep("report-with-field", &Frame());

    // F7: the dialog page of the report; F8 back at the line the author left.
    Press(report->Widget(), Qt::Key_F7);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Mode(), 3);
    EXPECT_EQ(Editor()->CaretLine(), 0);
    Press(Text(), Qt::Key_F8);
    EXPECT_EQ(Editor()->Mode(), 4);
    EXPECT_EQ(Editor()->CaretLine(), line);
}

TEST_F(ReportSourceTest, F2ShowsTheLayoutOfThePageAsItIsNowWithoutItsScripts) {
    WriteBooks();
    AddReport();
    BeAuthor();
    OnNextDialog<CEntryChoiceDialog>([](CEntryChoiceDialog& d) {
        d.findChild<QRadioButton*>("choice1")->setChecked(true);
        d.accept();
    });
    ASSERT_TRUE(Trigger("report0"));
    ASSERT_NE(Editor(), nullptr);
    ASSERT_EQ(Editor()->Mode(), 4);
    BackToWindow();
    Text()->setFocus();
    CaretBefore("<OBJECT");
    InsertField("Total", "3.0", "2.0");

    Press(Text(), Qt::Key_F2);
    ASSERT_TRUE(Editor()->PreviewShown());
    CWebBrowser2* preview = Editor()->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(Text()->isVisible());
    std::string written;
    ASSERT_TRUE(ReadTextFile(File("Test.htm"), written));
    EXPECT_EQ(written.rfind("<HTML>\r\n<HEAD>\r\n<TITLE>Test</TITLE>\r\n", 0), 0u);
    ASSERT_TRUE(preview->WaitLoaded());
    // The field shows its own identifier; the report's script, which would
    // have filled F1 from the books, is not there.
    ASSERT_TRUE(WaitForPage(*preview, "Total.value == 'Total' && F1.value == ''"))
        << Eval(*preview, "document.body.innerHTML").toStdString();
    Keep("preview", &Frame());

    // Back to the text; what changed there is in the next preview.
    Press(nullptr, Qt::Key_F2);
    EXPECT_FALSE(Editor()->PreviewShown());
    EXPECT_TRUE(Text()->isVisible());
    EXPECT_TRUE(Text()->hasFocus());
    CaretBefore("<OBJECT");
    InsertField("Second", "3.0", "3.0");
    Press(Text(), Qt::Key_F2);
    ASSERT_TRUE(Editor()->Preview()->WaitLoaded());
    EXPECT_TRUE(WaitForPage(*Editor()->Preview(), "Second.value == 'Second'"));
}

} // namespace
