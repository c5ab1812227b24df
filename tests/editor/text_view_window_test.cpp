// The source editor in the real main window, driven as a page author drives
// it: a report's files opened from the list of reports with F8 and F7, typed
// into, saved with Ctrl+S, and left with and without saving.
#include "app/main_frame.h"
#include "document/settings.h"
#include "document/vek_doc.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "store/codepage.h"
#include "tests/common/main_window.h"
#include "views/editor/element_picker_dialog.h"
#include "views/editor/excel_import_dialog.h"
#include "views/editor/field_dialog.h"
#include "views/editor/replace_all_dialog.h"
#include "views/editor/row_comment_dialog.h"
#include "views/editor/text_view2.h"
#include "views/html/page_list_view.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TextViewWindowTest : public MainWindowTest {
protected:
    // Developer mode, source access and a report made from the templates,
    // selected in the list of reports.
    void StartWithReport(const char* name) {
        ASSERT_TRUE(Start());
        Press(&Frame(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_TRUE(app->State().developerMode);
        ASSERT_TRUE(Trigger("sourceAccess"));
        CPageList reports(PageListKind::Reports, Doc(), app->State(), prompt);
        CPageEntryForm form;
        form.name = name;
        const int row = reports.Add(form, 0);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(Trigger("accList"));
        auto* list = Active<CPageListView>();
        ASSERT_NE(list, nullptr);
        list->List()->SelectRow(row);
        list->List()->setFocus();
    }
    CTextView2* Editor() { return Active<CTextView2>(); }
    // The editor's dialogs are answered in turn by `answers` (each returns
    // whether it confirmed); a dialog with no answer left is cancelled.
    void AnswerDialogs() {
        Editor()->SetDialogRunner([this](QDialog& d) {
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            auto answer = std::move(answers.front());
            answers.pop_front();
            seen.push_back(d.windowTitle().toStdString());
            return answer(d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // With VEK_KEEP_PNG set (a file name), a picture of the window or a
    // dialog as the author sees it: NAME-what.png beside it.
    void Keep(const char* what, QWidget* widget = nullptr) {
        const char* keep = std::getenv("VEK_KEEP_PNG");
        if (!keep)
            return;
        const std::string stem = fs::path(keep).replace_extension().string();
        (widget ? widget : &Frame())
            ->grab()
            .save(QString::fromStdString(stem + "-" + what + ".png"));
    }
    // The user comes back to the main window from a modeless dialog.
    void BackToWindow() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        Text()->setFocus();
        QTest::qWait(1);
    }
    static void Set(QDialog& d, const char* name, const char* text) {
        auto* edit = d.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(QString::fromUtf8(text));
    }
    std::deque<std::function<bool(QDialog&)>> answers;
    std::vector<std::string> seen;
    QPlainTextEdit* Text() { return Find<QPlainTextEdit>("sourceText"); }
    std::string File(const std::string& name) { return app->State().ProgramFile(name); }
    // The line indicator once its timer has caught up with the text.
    bool IndicatorShows(const char* text) {
        return WaitFor([&] { return Editor()->LineIndicator() == QString::fromUtf8(text); });
    }
};

TEST_F(TextViewWindowTest, AReportPageIsEditedSavedAndLeftAsTheAuthorAnswers) {
    StartWithReport("Баланс");
    Press(nullptr, Qt::Key_F8);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Mode(), 4);
    EXPECT_EQ(Find<QLabel>("caption")->text(), "Баланс - исходный код отчёта");
    EXPECT_EQ(Doc().EditedFilePath(), File("Баланс.4.htm"));
    std::string onDisk;
    ASSERT_TRUE(ReadTextFile(File("Баланс.4.htm"), onDisk));
    EXPECT_EQ(Editor()->PageText(), onDisk);
    EXPECT_TRUE(Find<QTreeWidget>("elementTree")->isVisible()) << "developer mode shows the tree";
    EXPECT_TRUE(IndicatorShows("Строка 0"));
    EXPECT_FALSE(Doc().IsSourceModified());

    // Typing marks the text changed; F5 builds the tree again and clears the star.
    Text()->setFocus();
    Press(Text(), Qt::Key_Down);
    Press(Text(), Qt::Key_Down);
    Type(Text(), "Ёлка");
    EXPECT_TRUE(IndicatorShows("* Строка 2"));
    EXPECT_TRUE(Doc().IsSourceModified());
    Press(Text(), Qt::Key_F5);
    EXPECT_TRUE(IndicatorShows("Строка 2"));
    EXPECT_TRUE(Doc().IsSourceModified()) << "only saving clears the document's flag";

    // Ctrl+S writes Windows-1251 with CR LF through a new file.
    Press(Text(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Doc().IsSourceModified());
    const std::string saved = FileBytes(File("Баланс.4.htm"));
    EXPECT_NE(saved.find(Utf8ToAnsi("Ёлка")), std::string::npos);
    EXPECT_EQ(saved.find('\n'), saved.find("\r\n") + 1);
    EXPECT_EQ(AnsiToUtf8(saved), Editor()->PageText());

    // F7: the dialog page; changed and left with F8 without saving.
    Press(Text(), Qt::Key_F7);
    EXPECT_EQ(Editor()->Mode(), 3);
    EXPECT_EQ(Find<QLabel>("caption")->text(), "Баланс - исходный код диалога отчёта");
    EXPECT_EQ(Editor()->CaretLine(), 0);
    const std::string dialogBefore = FileBytes(File("Баланс.3.htm"));
    Type(Text(), "x");
    prompt.answers = {MsgAnswer::No};
    Press(Text(), Qt::Key_F8);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text, "Текст изменён. Сохранить?");
    EXPECT_EQ(FileBytes(File("Баланс.3.htm")), dialogBefore);
    EXPECT_EQ(Editor()->Mode(), 4);
    EXPECT_EQ(Editor()->CaretLine(), 2) << "back where the author was";

    // Leaving for another view with changes: Yes saves them.
    Type(Text(), "y");
    const size_t asked = prompt.messages.size();
    ASSERT_TRUE(Trigger("plan"));
    ASSERT_EQ(prompt.messages.size(), asked + 1);
    EXPECT_EQ(prompt.messages.back().text, "Текст изменён. Сохранить?");
    EXPECT_NE(FileBytes(File("Баланс.4.htm")).find(Utf8ToAnsi("Ёлкаy")), std::string::npos);
}

TEST_F(TextViewWindowTest, AFileThatCannotBeReadIsReportedAndNothingCanBeWrittenOverIt) {
    StartWithReport("Пустой");
    fs::remove(File("Пустой.3.htm"));
    Press(nullptr, Qt::Key_F7);
    ASSERT_NE(Editor(), nullptr);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text,
              "Нет возможности открыть файл \"" + File("Пустой.3.htm") + "\"");
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Stop);
    EXPECT_TRUE(Text()->isReadOnly());
    EXPECT_TRUE(Text()->toPlainText().isEmpty());
    EXPECT_FALSE(Trigger("fileSave"));
    EXPECT_FALSE(fs::exists(File("Пустой.3.htm")));
}

TEST_F(TextViewWindowTest, ElementsAreInsertedChangedCopiedPastedAndDeletedThroughTheirDialogs) {
    StartWithReport("Баланс");
    Press(nullptr, Qt::Key_F8);
    ASSERT_NE(Editor(), nullptr);
    AnswerDialogs();
    QTreeWidget* tree = Find<QTreeWidget>("elementTree");
    EXPECT_EQ(tree->topLevelItemCount(), 0) << "the template has no elements";

    // Insert in the text: the picker offers all nine kinds; a field, bold
    // and right-aligned, not kept in the books.
    Text()->setFocus();
    Text()->moveCursor(QTextCursor::End);
    answers.push_back([](QDialog& d) {
        auto& picker = dynamic_cast<CElementPickerDialog&>(d);
        EXPECT_EQ(picker.findChildren<QRadioButton*>().size(), 9);
        picker.findChild<QRadioButton*>("kind3")->setChecked(true);
        return true;
    });
    answers.push_back([this](QDialog& d) {
        EXPECT_NE(dynamic_cast<CFieldDialog*>(&d), nullptr);
        EXPECT_EQ(d.findChild<QLineEdit*>("left")->text(), "0.0") << "the first defaults";
        Set(d, "id", "Sum");
        Set(d, "left", "2.5");
        d.findChild<QRadioButton*>("align2")->setChecked(true);
        d.findChild<QCheckBox*>("bold")->setChecked(true);
        Keep("field-dialog", &d);
        return true;
    });
    Press(Text(), Qt::Key_Insert);
    Keep("editor");
    EXPECT_EQ(seen, (std::vector<std::string>{"Выберите элемент для вставки", "Поле"}));
    std::string text = Editor()->PageText();
    EXPECT_NE(text.find("\r\n<!--Поле: Sum-->\r\n<DIV style=\"position:absolute; left:2.5cm;"),
              std::string::npos);
    EXPECT_NE(text.find("<INPUT class=idbr id=Sum value=\"Sum\">"), std::string::npos);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Sum");

    // Space on the tree item: its dialog read back from the markup.
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    answers.push_back([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("id")->text(), "Sum");
        EXPECT_EQ(d.findChild<QLineEdit*>("left")->text(), "2.5");
        EXPECT_TRUE(d.findChild<QCheckBox*>("bold")->isChecked());
        Set(d, "id", "Total");
        return true;
    });
    Press(tree, Qt::Key_Space);
    text = Editor()->PageText();
    EXPECT_EQ(text.find("Sum"), std::string::npos);
    EXPECT_NE(text.find("<INPUT class=idbr id=Total value=\"Total\">"), std::string::npos);

    // Copy and paste the whole element after itself; then delete one.
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    ASSERT_TRUE(Trigger("editCopy"));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("<!--Поле: Total-->"));
    ASSERT_TRUE(Trigger("editPaste"));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(1));
    QTest::qWait(1); // the commands follow the focus
    Press(tree, Qt::Key_Delete);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    text = Editor()->PageText();
    EXPECT_EQ(text.find("<!--Поле: Total-->"), text.rfind("<!--Поле: Total-->"));

    // A paste of text that is no element is refused and changes nothing.
    QApplication::clipboard()->setText("<P>просто текст</P>");
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    ASSERT_TRUE(Trigger("editPaste"));
    EXPECT_EQ(prompt.messages.back().text,
              "Текст, находящийся в буфере обмена, не является элементом");
    EXPECT_EQ(Editor()->PageText(), text);

    // The author's typing makes the tree stale: selecting an item no longer
    // moves the caret until F5.
    Text()->setFocus();
    Text()->moveCursor(QTextCursor::Start);
    Type(Text(), " ");
    const int caret = Text()->textCursor().position();
    tree->setCurrentItem(nullptr);
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(Text()->textCursor().position(), caret);
    Press(Text(), Qt::Key_F5);
    tree->setCurrentItem(nullptr);
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_NE(Text()->textCursor().position(), caret);
}

TEST_F(TextViewWindowTest, FindIgnoresCaseUnlessAskedAndReplaceAllInAnElementReportsWhatItDid) {
    StartWithReport("Баланс");
    Press(nullptr, Qt::Key_F8);
    ASSERT_NE(Editor(), nullptr);
    AnswerDialogs();
    Text()->setFocus();
    Text()->moveCursor(QTextCursor::End);
    answers.push_back([](QDialog& d) {
        d.findChild<QRadioButton*>("kind2")->setChecked(true);
        return true;
    });
    answers.push_back([](QDialog& d) {
        d.findChild<QPlainTextEdit*>("text")->setPlainText("ИТОГО по счёту и итого");
        return true;
    });
    Press(Text(), Qt::Key_Insert);
    Text()->moveCursor(QTextCursor::Start);

    // Ctrl+F: the modeless dialog; "итого" finds the capitals first.
    Press(Text(), Qt::Key_F, Qt::ControlModifier);
    auto* find = Frame().findChild<QDialog*>("findDialog");
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->isModal());
    find->findChild<QLineEdit*>("findWhat")->setText("итого");
    find->findChild<QPushButton*>("findNext")->click();
    EXPECT_EQ(Text()->textCursor().selectedText(), "ИТОГО");
    find->findChild<QPushButton*>("findNext")->click();
    EXPECT_EQ(Text()->textCursor().selectedText(), "ИТОГО") << "the text after its title";
    find->findChild<QPushButton*>("findNext")->click();
    EXPECT_EQ(Text()->textCursor().selectedText(), "итого");
    // Back in the text, F3 goes on with the same search.
    find->close();
    BackToWindow();
    Press(Text(), Qt::Key_F3);
    EXPECT_EQ(prompt.messages.back().text, "Фрагмент текста \"итого\" не найден");
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Information);
    EXPECT_FALSE(Text()->textCursor().hasSelection());

    // Match case: only the small letters; the next search starts with it on.
    Text()->moveCursor(QTextCursor::Start);
    Press(Text(), Qt::Key_H, Qt::ControlModifier);
    auto* replace = Frame().findChild<QDialog*>("replaceDialog");
    ASSERT_NE(replace, nullptr);
    replace->findChild<QCheckBox*>("matchCase")->setChecked(true);
    replace->findChild<QLineEdit*>("findWhat")->setText("итого");
    replace->findChild<QLineEdit*>("replaceWith")->setText("всего");
    replace->findChild<QPushButton*>("replaceAll")->click();
    EXPECT_EQ(prompt.messages.back().text, "Заменено 1 фрагментов текста");
    std::string text = Editor()->PageText();
    EXPECT_NE(text.find("ИТОГО по счёту и всего"), std::string::npos);
    replace->close();
    BackToWindow();
    Press(Text(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(
        Frame().findChild<QDialog*>("findDialog")->findChild<QCheckBox*>("matchCase")->isChecked());
    Frame().findChild<QDialog*>("findDialog")->close();
    BackToWindow();

    // Replace all inside the element chosen in the tree: case counts; none
    // found leaves the text as it was.
    Press(Text(), Qt::Key_F5);
    QTreeWidget* tree = Find<QTreeWidget>("elementTree");
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    answers.push_back([](QDialog& d) {
        EXPECT_NE(dynamic_cast<CReplaceAllDialog*>(&d), nullptr);
        Set(d, "what", "Итого");
        Set(d, "with", "x");
        return true;
    });
    Press(tree, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(prompt.messages.back().text, "Фрагмент текста \"Итого\" не найден");
    EXPECT_EQ(Editor()->PageText(), text);
    answers.push_back([](QDialog& d) {
        Set(d, "what", "ИТОГО");
        Set(d, "with", "Сумма");
        return true;
    });
    Press(tree, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(prompt.messages.back().text, "Заменено 2 фрагментов текста") << "title and text";
    EXPECT_NE(Editor()->PageText().find("<!--Текст: Сумма по счёту"), std::string::npos);
}

TEST_F(TextViewWindowTest, F11ImportsTheSpreadsheetNamedAfterThePageAndF12CommentsItsRows) {
    StartWithReport("Баланс");
    // The author keeps the spreadsheets in a folder of his own.
    const std::string sheets = temp.file("Таблицы");
    fs::create_directories(fs::u8path(sheets));
    fs::copy_file(fs::u8path(std::string(VEK_TEST_DATA) + "/excel/form.htm"),
                  fs::u8path(sheets + "/Баланс.htm"));
    Press(nullptr, Qt::Key_F8);
    ASSERT_NE(Editor(), nullptr);
    AnswerDialogs();
    Text()->setFocus();

    // Nothing says yet where the spreadsheets are: the page's title in the
    // home folder. The author names the file and the rows of one page.
    answers.push_back([&](QDialog& d) {
        EXPECT_NE(dynamic_cast<CExcelImportDialog*>(&d), nullptr);
        EXPECT_EQ(d.findChild<QLineEdit*>("file")->text().toStdString(),
                  temp.path() + "/Баланс.htm");
        EXPECT_EQ(d.findChild<QLineEdit*>("ranges")->text(), "");
        Set(d, "file", (sheets + "/Баланс.htm").c_str());
        Set(d, "ranges", "2-4;");
        Set(d, "reportId", "R");
        Keep("import-dialog", &d);
        return true;
    });
    Press(Text(), Qt::Key_F11);
    EXPECT_EQ(seen, std::vector<std::string>{"Вставить код из HTML-Excel файла"});
    std::string text = Editor()->PageText();
    EXPECT_NE(text.find("<!--Начало страницы: 1-->"), std::string::npos);
    EXPECT_NE(text.find("<INPUT class=ir id=rev value=\"rev\">"), std::string::npos);
    EXPECT_NE(text.find("  rev.value = p.GetParam(\"R.rev\")"), std::string::npos);
    EXPECT_NE(text.find("<!--Страницы:2-4;Ориентация:0Идентификатор:R"), std::string::npos);
    EXPECT_TRUE(Doc().IsSourceModified());
    EXPECT_EQ(ReadSpreadsheetFolder(), sheets) << "the folder is kept for the next pages";
    Press(Text(), Qt::Key_F5);
    Text()->moveCursor(QTextCursor::StartOfLine);
    Keep("imported");

    // F12 at the caret: the comment lines of rows 2 to 4 in place of the
    // selection; the values stay for the next time.
    Text()->moveCursor(QTextCursor::End);
    answers.push_back([](QDialog& d) {
        EXPECT_NE(dynamic_cast<CRowCommentDialog*>(&d), nullptr);
        EXPECT_EQ(d.findChild<QLineEdit*>("first")->text(), "2");
        Set(d, "last", "4");
        return true;
    });
    Press(Text(), Qt::Key_F12);
    text = Editor()->PageText();
    const std::string comments = "'Выручка\r\n\r\n'Расходы\r\n  exp.value = \"-  \"\r\n\r\n'Итого";
    EXPECT_EQ(text.substr(text.size() - comments.size()), comments);
    answers.push_back([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("last")->text(), "4");
        return false;
    });
    Press(Text(), Qt::Key_F12);
    EXPECT_EQ(Editor()->PageText(), text) << "cancelled";
    // Rows the page has not got leave the selection as it is.
    Text()->moveCursor(QTextCursor::Start);
    Text()->moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    answers.push_back([](QDialog& d) {
        Set(d, "first", "40");
        Set(d, "last", "50");
        return true;
    });
    Press(Text(), Qt::Key_F12);
    EXPECT_EQ(Editor()->PageText(), text);

    // Saved and opened again, the page gives the dialog what it was given.
    Press(Text(), Qt::Key_S, Qt::ControlModifier);
    Press(Text(), Qt::Key_F7);
    Press(Text(), Qt::Key_F8);
    answers.push_back([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("file")->text().toStdString(), sheets + "/Баланс.htm");
        EXPECT_EQ(d.findChild<QLineEdit*>("ranges")->text(), "2-4;");
        EXPECT_EQ(d.findChild<QLineEdit*>("reportId")->text(), "R");
        return false;
    });
    Press(Text(), Qt::Key_F11);
    EXPECT_TRUE(answers.empty());
}

} // namespace
