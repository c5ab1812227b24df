// The files of the books from the main window: save, quit and start again,
// the recent files, a dropped file, a DOS file on the command line.
#include "store/store_file.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/store/dos_fixture.h"
#include "widgets/command_ids.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST_F(MainFrameTest, DroppedFileIsOpened) {
    savePath = temp.file("dropped.vek");
    ASSERT_TRUE(Start());
    app->Doc().Books().SetProperty(CVariant("x"), "_Dropped");
    ASSERT_TRUE(app->Doc().SaveAs(savePath));
    ASSERT_TRUE(Trigger("fileNew"));
    EXPECT_TRUE(app->Doc().PathName().empty());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(savePath))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app->Frame().centralWidget(), &enter);
    QApplication::sendEvent(app->Frame().centralWidget(), &drop);
    EXPECT_EQ(app->Doc().PathName(), savePath);
    EXPECT_EQ(VarToString(app->Doc().Books().GetProperty("_Dropped")), "x");
    EXPECT_EQ(app->Recent().Files().front(), savePath);
}

// The demo books that come with the program open from the Help menu of
// either edition, from the edition's own program folder.
TEST_F(MainFrameTest, TheHelpMenuOpensTheDemoBooks) {
    for (const char* edition : {"zorna", "vedomir"}) {
        SCOPED_TRACE(edition);
        ASSERT_TRUE(Start(edition));
        ASSERT_TRUE(Action("openExample"));
        EXPECT_EQ(Action("openExample")->text().section('\t', 0, 0), "Открыть пример");
        ASSERT_TRUE(Trigger("openExample"));
        const std::filesystem::path path = std::filesystem::u8path(app->Doc().PathName());
        EXPECT_EQ(path.filename().string(), "Пример.vek");
        EXPECT_EQ(path.parent_path().string(), app->State().programDir);
        const CVariantTree& books = app->Doc().Books();
        EXPECT_EQ(VarToString(books.GetProperty("Организация.Наименование")), "ООО \"Василёк\"");
        EXPECT_GT(books.GetCount(schema::Operations(books.GetItemId(schema::kJournalList, 0))), 20);
        EXPECT_EQ(books.GetCount("_D.СЧЁТ"), 3);
        EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
    }
}

TEST_F(MainFrameTest, ADamagedFileOnTheCommandLineLeavesTheProgramOnNewBooks) {
    const std::string damaged = temp.file("damaged.vek");
    std::ofstream(damaged, std::ios::binary) << std::string("\x09Zorna 3.0\x01\x02", 12);
    ASSERT_TRUE(Start("zorna", damaged)) << "the program stays open";
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_NE(prompt.messages.front().text.find("damaged.vek"), std::string::npos);
    EXPECT_TRUE(app->Doc().PathName().empty());
    EXPECT_TRUE(Trigger("plan")) << "the window works on the new books";
}

TEST_F(MainFrameTest, SaveQuitRestartAndReopenFromRecentFiles) {
    savePath = temp.file("books.vek");
    {
        ASSERT_TRUE(Start());
        CMainFrame& f = app->Frame();
        EXPECT_FALSE(f.Router().Query(ID_FILE_SAVE).enabled()) << "nothing changed yet";
        app->Doc().Books().SetProperty(CVariant("отметка"), "_Mark");
        app->Doc().MarkChanged();
        EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
        EXPECT_TRUE(WaitFor([&] {
            return f.windowTitle() == QString::fromUtf8("Безымянный* - Зорна 2005");
        })) << f.windowTitle().toStdString();

        // "Создать" over changed books: Cancel keeps them.
        prompt.answers = {MsgAnswer::Cancel};
        Trigger("fileNew");
        EXPECT_EQ(prompt.messages.back().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(VarToString(app->Doc().Books().GetProperty("_Mark")), "отметка");

        ASSERT_TRUE(Trigger("fileSave")); // untitled: asks for the path
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("books.vek - Зорна 2005"));
        std::ifstream in(savePath, std::ios::binary);
        std::string head(10, '\0');
        in.read(head.data(), 10);
        EXPECT_EQ(head, std::string("\x09Zorna 3.0"));
        EXPECT_TRUE(f.close()) << "nothing left to save";
    }
    // The program starts again: the file is first in the recent list.
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    QMenu* file = f.TopMenu("Файл");
    emit file->aboutToShow();
    EXPECT_TRUE(Texts(file).contains(QString("&1 ") + QString::fromStdString(savePath)));
    ASSERT_TRUE(Trigger("recentFile0"));
    EXPECT_EQ(app->Doc().PathName(), savePath);
    EXPECT_EQ(VarToString(app->Doc().Books().GetProperty("_Mark")), "отметка");

    // A recent file that is gone leaves the list.
    fs::remove(savePath);
    prompt.messages.clear();
    Trigger("recentFile0");
    EXPECT_EQ(prompt.messages.size(), 1u);
    emit file->aboutToShow();
    EXPECT_FALSE(Texts(file).contains(QString("&1 ") + QString::fromStdString(savePath)));

    // Closing with changes: Cancel keeps the window; No lets it go.
    app->Doc().MarkChanged();
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(f.close());
    prompt.answers = {MsgAnswer::No};
    EXPECT_TRUE(f.close());
}

TEST_F(MainFrameTest, DosFileOnTheCommandLineAsksBeforeConversion) {
    const std::string dosPath = temp.file("old.dat");
    {
        std::ofstream out(dosPath, std::ios::binary);
        out << dos::Sample().Bytes();
    }
    ASSERT_TRUE(Start("zorna", dosPath));
    CMainFrame& f = app->Frame();
    EXPECT_EQ(VarToString(app->Doc().Books().GetField(schema::kJournalList, 0, schema::kJournal)),
              "Основной журнал");
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("old.dat - Зорна 2005"));

    // "Сохранить" of converted books, changed or not (they are not yet in the
    // new format): OK/Cancel with the conversion lines.
    EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
    app->Doc().MarkChanged();
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
    Trigger("fileSave");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_NE(prompt.messages[0].text.find("При выборе \"OK\""), std::string::npos);

    // Saved under a new name: later saves ask nothing extra.
    savePath = temp.file("new.vek");
    ASSERT_TRUE(Trigger("fileSaveAs"));
    prompt.messages.clear();
    app->Doc().MarkChanged();
    ASSERT_TRUE(Trigger("fileSave"));
    EXPECT_TRUE(prompt.messages.empty());

    // A file that cannot be opened leaves the program on new books.
    auto kept = MainWindowTest::Launch("zorna", temp.file("missing.vek"), TestViews());
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->Doc().PathName().empty());
}
