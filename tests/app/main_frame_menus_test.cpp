// The menus of the main window: the entries made from the lists of the
// books, the second edition's menus, the hidden modes and switches.
#include "tests/app/main_frame_fixture.h"
#include "widgets/command_ids.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <limits>

TEST_F(MainFrameTest, DynamicMenusFollowTheListsAndPickTheCurrentEntry) {
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    CVariantTree& books = app->Doc().Books();
    for (const char* name : {"Банк", "Касса"}) {
        const int pos = books.GetCount(schema::kJournalList);
        books.AppendItem(schema::kJournalList);
        books.SetField(CVariant(name), schema::kJournalList, pos, schema::kJournal);
    }
    // A catalogue of the test's own in place of the delivered one.
    CVariantTree& pages = app->Doc().Catalogue();
    pages.RemoveAll();
    auto add = [&](std::string_view list, std::string_view field, const char* name, int menu = -1) {
        const int pos = pages.GetCount(list);
        pages.AppendItem(list);
        pages.SetField(CVariant(name), list, pos, field);
        if (menu >= 0)
            pages.SetField(CVariant(menu), list, pos, schema::kMenu);
    };
    add(schema::kDocList, schema::kDoc, "Счета");
    add(schema::kDataList, schema::kData, "Организация");
    add(schema::kAccList, schema::kAcc, "Баланс", 0);
    add(schema::kAccList, schema::kAcc, "", 0);
    add(schema::kAccList, schema::kAcc, "Налоги", 2);
    add(schema::kAccList, schema::kAcc, "НДС", 0);
    add(schema::kAccList, schema::kAcc, "Прибыль", 0);
    add(schema::kAccList, schema::kAcc, "Касса", 0);
    f.RebuildDynamicMenus();

    QMenu* source = f.TopMenu("Исходные данные");
    ASSERT_TRUE(source);
    EXPECT_EQ(Texts(source),
              (QStringList{"Журнал", "Банк", "Касса", "-", "Счета", "-", "Организация", "-",
                           "План счетов", "Дата начального состояния счетов...",
                           "Начальное состояние счетов"}));
    QMenu* reports = f.TopMenu("Отчёты");
    EXPECT_EQ(Texts(reports), (QStringList{"Отчётный период по умолчанию...", "Калькулятор...",
                                           "Оборотно-сальдовая ведомость и карточки счетов", "-",
                                           "Баланс", "-", "Налоги", "Касса"}));
    QMenu* folder = reports->actions().at(6)->menu();
    ASSERT_TRUE(folder);
    EXPECT_EQ(Texts(folder), (QStringList{"НДС", "Прибыль"}));
    EXPECT_EQ(folder->actions().at(1)->data().toInt(), kReportFirst + 4);

    // The third journal: start of the range plus 2.
    ASSERT_TRUE(Trigger("journal2"));
    EXPECT_EQ(app->State().currentJournal, 2);
    EXPECT_EQ(f.ActiveKind(), kJournalView);
    EXPECT_TRUE(f.Router().Query(kJournalFirst + 2).checked());
    EXPECT_FALSE(f.Router().Query(kJournalFirst).checked());
    // A report inside a folder.
    ASSERT_TRUE(Trigger("report4"));
    EXPECT_EQ(app->State().currentReport, 4);
    EXPECT_EQ(f.ActiveKind(), kAccView);
    EXPECT_TRUE(f.Router().Query(ID_TO_REPORT).enabled());
    // Its folder carries the mark at the top level as well.
    EXPECT_TRUE(reports->actions().at(6)->isChecked());
    EXPECT_TRUE(reports->actions().at(6)->menu()->actions().at(1)->isChecked());
    EXPECT_FALSE(reports->actions().at(4)->isChecked());
    // A name with "&" shows its letter; a folder in a folder is a submenu in it.
    pages.SetField(CVariant("Доходы & расходы"), schema::kAccList, 4, schema::kAcc);
    pages.SetField(CVariant(1), schema::kAccList, 3, schema::kMenu);
    f.RebuildDynamicMenus();
    QMenu* inner = reports->actions().at(6)->menu()->actions().at(0)->menu();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->title(), "НДС");
    EXPECT_EQ(Texts(inner), QStringList{"Доходы && расходы"});
    EXPECT_EQ(Texts(reports).mid(6), (QStringList{"Налоги", "Касса"}));
    // A folder that claims more entries than there are holds the rest.
    pages.SetField(CVariant(std::numeric_limits<int32_t>::max()), schema::kAccList, 2,
                   schema::kMenu);
    f.RebuildDynamicMenus();
    EXPECT_EQ(Texts(reports).mid(4), (QStringList{"Баланс", "-", "Налоги"}));
    EXPECT_EQ(Texts(reports->actions().at(6)->menu()), (QStringList{"НДС", "Касса"}));
    // The menus are made again from the lists when they show.
    books.RemoveItem(schema::kJournalList, 1);
    emit source->aboutToShow();
    EXPECT_EQ(Texts(source).mid(0, 3), (QStringList{"Журнал", "Касса", "-"}));
}

TEST_F(MainFrameTest, SecondEditionListsDocumentJournalsAndReportsFlat) {
    ASSERT_TRUE(Start("vedomir"));
    CMainFrame& f = app->Frame();
    // A catalogue of the test's own in place of the delivered one.
    CVariantTree& pages = app->Doc().Catalogue();
    pages.RemoveAll();
    pages.AppendItem(schema::kDocList);
    pages.SetField(CVariant("Накладные"), schema::kDocList, 0, schema::kDoc);
    pages.AppendItem(schema::kAccList);
    pages.SetField(CVariant("Папка"), schema::kAccList, 0, schema::kAcc);
    pages.SetField(CVariant(1), schema::kAccList, 0, schema::kMenu);
    pages.AppendItem(schema::kAccList);
    pages.SetField(CVariant("Отчёт"), schema::kAccList, 1, schema::kAcc);
    f.RebuildDynamicMenus();
    EXPECT_EQ(Texts(f.TopMenu("Журналы документов")), (QStringList{"Накладные", "-"}));
    // A folder has no pages to show: the flat list leaves it out.
    EXPECT_EQ(Texts(f.TopMenu("Отчёты")),
              (QStringList{"Отчётный период по умолчанию...", "Калькулятор...", "-", "Отчёт"}));
    ASSERT_TRUE(Trigger("docJournal0"));
    EXPECT_EQ(f.ActiveKind(), kDocView);
    // The first edition's hidden modes are not there.
    EXPECT_FALSE(Trigger("pauseMode"));
    EXPECT_FALSE(Trigger("developerMode"));
}

TEST_F(MainFrameTest, HiddenModesAndSwitches) {
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    ASSERT_TRUE(Trigger("pauseMode"));
    ASSERT_TRUE(Trigger("pauseMode"));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Режим \"Пауза\" установлен");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(prompt.messages[1].text, "Режим \"Пауза\" отменён");
    EXPECT_FALSE(app->State().pauseMode);

    // Developer mode: No changes nothing; Yes adds the three lists once.
    QMenu* settings = f.TopMenu("Настройка");
    prompt.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes};
    Trigger("developerMode");
    EXPECT_FALSE(app->State().developerMode);
    EXPECT_EQ(Texts(settings).size(), 3);
    Trigger("developerMode");
    Trigger("developerMode");
    EXPECT_TRUE(app->State().developerMode);
    EXPECT_EQ(prompt.messages.back().text, "Вы являетесь разработчиком программы Зорна?");
    EXPECT_EQ(prompt.messages.back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(Texts(settings),
              (QStringList{"Список журналов операций", "Список журналов &документов",
                           "Список &реквизитов", "Список от&чётов", "-", "Типы операций"}));

    prompt.messages.clear();
    ASSERT_TRUE(Trigger("processor"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text.rfind("Процессор ", 0), 0u);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);

    EXPECT_FALSE(f.Router().Query(ID_SOURCE_ACCESS).checked());
    Trigger("sourceAccess");
    EXPECT_TRUE(app->State().sourceAccess);
    EXPECT_TRUE(f.Router().Query(ID_SOURCE_ACCESS).checked());
    EXPECT_FALSE(f.Router().Query(ID_SHOW_TAX_INFO).checked());
    Trigger("showTaxInfo");
    EXPECT_FALSE(app->State().hideTaxInfo);

    // Help without its file says which file is missing.
    std::filesystem::remove(std::filesystem::u8path(app->State().ProgramFile("Справка Зорна.htm")));
    prompt.messages.clear();
    Trigger("helpIndex");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].text.find("Справка Зорна.htm"), std::string::npos);
}

// Tests find the menu items by these names, as a user finds them by their
// texts: every action has its own.
TEST_F(MainFrameTest, EveryActionHasANameOfItsOwn) {
    for (const char* edition : {"zorna", "vedomir"}) {
        ASSERT_TRUE(Start(edition));
        // The entries of the delivered lists were rebuilt as the books
        // opened; the actions they replaced go when the events are handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (QAction* a : Frame().Router().findChildren<QAction*>()) {
            bool command = false;
            const int id = a->data().toInt(&command);
            if (!command || a->isSeparator() || a->menu())
                continue;
            EXPECT_EQ(a->objectName().toStdString(), CommandName(id));
            EXPECT_FALSE(a->objectName().startsWith("command")) << id << " has no name";
            EXPECT_FALSE(names.contains(a->objectName())) << a->objectName().toStdString();
            names << a->objectName();
        }
        EXPECT_GT(names.size(), 50) << edition;
    }
}
