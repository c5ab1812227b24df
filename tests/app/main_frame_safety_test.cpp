// The books kept safe in the real main window: backups restored from the
// "Файл" menu, and a second running program on the same books.
#include "app/backup_dialog.h"
#include "document/backups.h"
#include "store/store_file.h"
#include "system/books_lock.h"
#include "tests/common/main_window.h"
#include "widgets/command_ids.h"

#include <QProcess>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SafetyWindowTest : public MainWindowTest {
protected:
    std::string Mark() { return VarToString(Doc().Books().GetProperty("_Mark")); }
    void SaveWithMark(const std::string& mark) {
        Doc().Books().SetProperty(CVariant(mark), "_Mark");
        Doc().MarkChanged();
        ASSERT_TRUE(Trigger("fileSave"));
        ASSERT_FALSE(Doc().IsModified());
    }
};

TEST_F(SafetyWindowTest, BackupsAreKeptListedAndRestoredAsNewBooks) {
    WriteBackupSettings({2, ""});
    savePath = temp.file("учёт.vek");
    ASSERT_TRUE(Start());
    for (const char* mark : {"январь", "февраль", "март", "апрель"})
        SaveWithMark(mark);
    std::string onDisk;
    ASSERT_TRUE(ReadWholeFile(savePath, onDisk));

    // Two kept, the newest first; January's went when the fourth save came.
    OnNextDialog<CBackupDialog>([](CBackupDialog& d) {
        auto* list = d.findChild<QTreeWidget*>("backupList");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        const std::string size = list->topLevelItem(0)->text(1).toStdString();
        EXPECT_EQ(size.substr(size.size() - 9), " байт");
        EXPECT_EQ(list->topLevelItem(0)->text(0).size(), 19); // 13.12.2026 15:30:05
        list->setCurrentItem(list->topLevelItem(1));
        d.accept();
    });
    ASSERT_TRUE(Trigger("fileRestore"));
    ASSERT_TRUE(DialogSeen());
    EXPECT_EQ(Mark(), "февраль");
    EXPECT_TRUE(Doc().PathName().empty());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Frame().windowTitle(), QString::fromUtf8("Безымянный* - Зорна 2005"));
    std::string after;
    ASSERT_TRUE(ReadWholeFile(savePath, after));
    EXPECT_EQ(after, onDisk);

    // Books without backups say so.
    prompt.answers = {MsgAnswer::No}; // the restored books are not saved
    savePath = temp.file("новые.vek");
    ASSERT_TRUE(Trigger("fileNew"));
    SaveWithMark("один раз");
    prompt.messages.clear();
    ASSERT_TRUE(Trigger("fileRestore"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Резервных копий книг \"" + savePath + "\" нет.");
}

TEST_F(SafetyWindowTest, ASecondProgramIsOfferedTheBooksReadOnly) {
    const std::string books = temp.file("общие.vek");
    savePath = books;
    ASSERT_TRUE(Start());
    SaveWithMark("общие");
    app.reset();

    // The first program, a process of its own, has the books open.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(env);
    first.start(VEK_PATH, {QString::fromStdString(books)});
    ASSERT_TRUE(first.waitForStarted());
    CLockOwner owner;
    ASSERT_TRUE(WaitFor(
        [&] {
            CBooksLock probe;
            return probe.Take(books, owner) == CBooksLock::State::Held;
        },
        30000));
    EXPECT_EQ(owner.pid, first.processId());

    // The second is told who has them; it opens them read-only.
    ASSERT_TRUE(Start("zorna", books));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].text.find("уже открыты другой программой"), std::string::npos);
    EXPECT_NE(prompt.messages[0].text.find("процесс " + std::to_string(first.processId())),
              std::string::npos);
    EXPECT_EQ(Mark(), "общие");
    EXPECT_TRUE(Doc().IsReadOnly());
    EXPECT_EQ(Frame().windowTitle(), QString::fromUtf8("общие.vek (только чтение) - Зорна 2005"));

    // "Сохранить" asks for another file.
    savePath = temp.file("мои.vek");
    SaveWithMark("мои");
    EXPECT_EQ(Doc().PathName(), savePath);
    EXPECT_FALSE(Doc().IsReadOnly());
    EXPECT_EQ(Frame().windowTitle(), QString::fromUtf8("мои.vek - Зорна 2005"));

    // The first program dies: its lock is taken over after asking.
    first.kill();
    first.waitForFinished();
    prompt.messages.clear();
    openPath = books;
    ASSERT_TRUE(Trigger("fileOpen"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_NE(prompt.messages[0].text.find("завершилась, не закрыв их"), std::string::npos);
    EXPECT_FALSE(Doc().IsReadOnly());
    EXPECT_EQ(Doc().PathName(), books);
}

} // namespace
