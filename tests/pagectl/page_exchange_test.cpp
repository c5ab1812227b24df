#include "document/page_exchange.h"

#include "system/locked_file.h"

#include "exchange_fixture.h"

namespace {

using PageExchangeTest = CExchangeFixture;

TEST_F(PageExchangeTest, DataFileFormats) {
    EXPECT_EQ(DataFilePath(), dataPath);
    Put(dataPath, "some old announcement");
    ASSERT_TRUE(WriteEmptyAnnouncement());
    EXPECT_EQ(Bytes(dataPath), std::string(1, '\0'));
    EXPECT_EQ(AnnouncementBytes("C:\\Temp\\Vek1.tmp", 258),
              std::string("\x10") + "C:\\Temp\\Vek1.tmp" + std::string("\x02\x01\x00\x00", 4));

    CRegistry::DeleteValue(RegRoot::CurrentUser, kSettingsKey, "ProgramDir");
    EXPECT_EQ(DataFilePath(), "/datafile");
}

TEST_F(PageExchangeTest, SendAnnouncesAndWritesTheBooks) {
    ASSERT_TRUE(WriteEmptyAnnouncement());
    Put(exchangePath, "left by the previous page");
    ASSERT_TRUE(exchange->SendDataToPage(false, books, exchangePath, "Счёт"));
    EXPECT_EQ(Bytes(dataPath), AnnouncementBytes(exchangePath, exchange->MainWindow()));
    EXPECT_EQ(Bytes(exchangePath), "left by the previous page");

    Put(dataPath, std::string(1, '\0') + "tail of a consumed announcement, longer than a new one");
    ASSERT_TRUE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_EQ(Bytes(dataPath), AnnouncementBytes(exchangePath, exchange->MainWindow()));
    EXPECT_EQ(Bytes(exchangePath), ExchangeBytes(0, 0, books));
    EXPECT_EQ(wait.waits, 0);
    EXPECT_TRUE(prompt.messages.empty());
}

// A path the page cannot read in Windows-1251 is reported at once, before
// anything is announced, not after the wait for the page runs out.
TEST_F(PageExchangeTest, AnExchangePathOutsideTheCodePageIsReportedAtOnce) {
    ASSERT_TRUE(WriteEmptyAnnouncement());
    const std::string path = temp.file("データ.tmp");
    EXPECT_FALSE(exchange->SendDataToPage(true, books, path, "Счёт"));
    EXPECT_EQ(wait.waits, 0);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Нет возможности открыть файл \"" + path + "\""});
    EXPECT_EQ(Bytes(dataPath), std::string(1, '\0'));
}

TEST_F(PageExchangeTest, SendWaitsForThePageToTakeThePreviousAnnouncement) {
    Put(dataPath, AnnouncementBytes("/tmp/other", 5));
    wait.onWait = [&](int n) {
        if (n == 3) // the page consumes the announcement: one zero byte over the first
            Put(dataPath, std::string(1, '\0') + Bytes(dataPath).substr(1));
    };
    ASSERT_TRUE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_EQ(wait.waits, 3);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(Bytes(dataPath), AnnouncementBytes(exchangePath, exchange->MainWindow()));
}

TEST_F(PageExchangeTest, AnAnnouncementNobodyTakesIsOverwrittenAfterFifteenSeconds) {
    Put(dataPath, AnnouncementBytes("/tmp/other", 5));
    size_t messagesAtWait30 = 0;
    wait.onWait = [&](int n) {
        if (n == 30)
            messagesAtWait30 = prompt.messages.size();
    };
    ASSERT_TRUE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_EQ(wait.waits, 30);
    EXPECT_EQ(messagesAtWait30, 1u); // shown after the 29th wait, once
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Не были переданы данные из базы данных в HTML-документ Счёт"});
    EXPECT_EQ(Bytes(dataPath), AnnouncementBytes(exchangePath, exchange->MainWindow()));
}

TEST_F(PageExchangeTest, LockedFilesAreRetriedAndOtherFailuresReported) {
    ASSERT_TRUE(WriteEmptyAnnouncement());
    auto holder = std::make_unique<CLockedFile>();
    ASSERT_EQ(holder->Open(dataPath, CLockedFile::Mode::ReadWrite), FileError::None);
    wait.onWait = [&](int n) {
        if (n == 4)
            holder.reset();
    };
    ASSERT_TRUE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_EQ(wait.waits, 4); // lock violations are not counted against the limit
    EXPECT_TRUE(prompt.messages.empty());

    // An exchange file that cannot be created.
    ASSERT_TRUE(WriteEmptyAnnouncement());
    const std::string badExchange = temp.file("no/such/Vek2.tmp");
    EXPECT_FALSE(exchange->SendDataToPage(true, books, badExchange, "Счёт"));
    // A program folder that does not exist.
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", temp.file("gone"));
    EXPECT_FALSE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_FALSE(WriteEmptyAnnouncement());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Нет возможности открыть файл \"" + badExchange + "\"",
                                        "Нет возможности открыть файл \"" +
                                            temp.file("gone/datafile") + "\""}));
}

TEST_F(PageExchangeTest, ReceiveAsksThePageToStoreAndKeepsTheProgramsDates) {
    const uint32_t store = RegisterWindowMessage("WM_VEK_STORE");
    CVariantTree pageBooks;
    books.CopyTo(pageBooks);
    pageBooks.SetProperty(CVariant("новое"), "Параметр");
    pageBooks.SetProperty(CVariant::Date(MakeDate(2004, 2, 1)), schema::kDate1);
    pageBooks.SetProperty(CVariant::Date(MakeDate(2004, 6, 30) + 0.5), schema::kDate2);
    int stores = 0;
    WindowHandle page = CreateWindowHandle([&](uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        EXPECT_EQ(m, store);
        EXPECT_EQ(w, 0u);
        EXPECT_EQ(l, 0);
        ++stores;
        Put(exchangePath, ExchangeBytes(1, 1, pageBooks));
        return 0;
    });
    SendWindowMessage(exchange->MainWindow(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), page);
    EXPECT_EQ(exchange->PageWindow(), page);
    SendWindowMessage(exchange->MainWindow(), RegisterWindowMessage("WM_VEKPAGE_MODIFY"));
    EXPECT_EQ(modified, 1);

    Put(exchangePath, ExchangeBytes(0, 0, books));
    EXPECT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Taken);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(wait.waits, 0);
    EXPECT_EQ(books.GetProperty("Параметр"), CVariant("новое"));
    EXPECT_EQ(books.GetProperty(schema::kDate1), CVariant::Date(MakeDate(2004, 4, 1)));
    // Only the day counts: a time of day on the same date is the page's to keep.
    EXPECT_EQ(books.GetProperty(schema::kDate2), CVariant::Date(MakeDate(2004, 6, 30) + 0.5));
    EXPECT_TRUE(prompt.messages.empty());
    DestroyWindowHandle(page);
}

TEST_F(PageExchangeTest, ReceiveLeavesTheBooksAloneUnlessChangedBooksComeBack) {
    CVariantTree before;
    books.CopyTo(before);
    auto expectBooksKept = [&] {
        EXPECT_EQ(books.GetSize(), before.GetSize());
        EXPECT_EQ(books.GetProperty("Параметр"), CVariant("старое"));
        EXPECT_EQ(taken, 0);
    };
    CVariantTree other;
    other.SetProperty(CVariant("новое"), "Параметр");

    // Returned without changes: nothing to take, no message.
    Put(exchangePath, ExchangeBytes(1, 0, other));
    EXPECT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Unchanged);
    EXPECT_EQ(wait.waits, 30); // no page window registered: thirty waits for one
    expectBooksKept();
    EXPECT_TRUE(prompt.messages.empty());

    // Changed books that are damaged: not taken, not even in part.
    std::string damaged = ExchangeBytes(1, 1, other);
    damaged.resize(damaged.size() - 3);
    Put(exchangePath, damaged);
    EXPECT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Failed);
    expectBooksKept();

    // Never returned: thirty polls, then the message.
    wait.waits = 0;
    Put(exchangePath, ExchangeBytes(0, 1, other));
    EXPECT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Failed);
    EXPECT_EQ(wait.waits, 60);
    expectBooksKept();

    // A missing exchange file.
    std::remove(exchangePath.c_str());
    EXPECT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Failed);
    expectBooksKept();
    const std::string notReturned = "Не были переданы данные из HTML-документа Счёт в базу данных.";
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{notReturned, notReturned,
                                        "Нет возможности открыть файл \"" + exchangePath + "\""}));
}

TEST_F(PageExchangeTest, AUserWhoGivesUpAPageThatNeverAnswersKeepsTheBooks) {
    CVariantTree other;
    other.SetProperty(CVariant("новое"), "Параметр");
    const int64_t size = books.GetSize();

    // The page never returns its data; the user gives up at the third pause.
    Put(exchangePath, ExchangeBytes(0, 1, other));
    wait.cancelAt = 3;
    EXPECT_EQ(exchange->ReceiveDataFromPage(books, exchangePath, "Счёт"), PageReceipt::Failed);
    EXPECT_EQ(wait.waits, 3);
    EXPECT_EQ(wait.finished, 1);
    EXPECT_EQ(books.GetSize(), size);
    EXPECT_EQ(books.GetProperty("Параметр"), CVariant("старое"));
    EXPECT_EQ(taken, 0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Ожидание данных из HTML-документа Счёт прервано. Книги остались без изменений.");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);

    // A page that never takes its announcement: giving up leaves it alone.
    const std::string pending = AnnouncementBytes("/tmp/Vek2.tmp", 7);
    Put(dataPath, pending);
    wait.waits = 0;
    prompt.messages.clear();
    EXPECT_FALSE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_EQ(wait.waits, 3);
    EXPECT_EQ(wait.finished, 2);
    EXPECT_EQ(Bytes(dataPath), pending);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Передача данных из базы данных в HTML-документ Счёт прервана.");

    // A page that holds the exchange file: the announcement made meanwhile
    // is taken back, so no page loads the books of an earlier exchange and
    // the next exchange need not wait for it to be taken.
    Put(dataPath, std::string(1, '\0'));
    Put(exchangePath, "books of an earlier exchange");
    auto holder = std::make_unique<CLockedFile>();
    ASSERT_EQ(holder->Open(exchangePath, CLockedFile::Mode::Read), FileError::None);
    wait.waits = 0;
    prompt.messages.clear();
    EXPECT_FALSE(exchange->SendDataToPage(true, books, exchangePath, "Счёт"));
    EXPECT_EQ(wait.waits, 3);
    EXPECT_EQ(Bytes(dataPath), std::string(1, '\0'));
    EXPECT_EQ(Bytes(exchangePath), "books of an earlier exchange");
    EXPECT_EQ(prompt.messages.size(), 1u);
    holder.reset();

    // Every exchange ends its wait, also one that needed none.
    wait.cancelAt = 0;
    Put(dataPath, std::string(1, '\0'));
    EXPECT_TRUE(exchange->SendDataToPage(false, books, exchangePath, "Счёт"));
    EXPECT_EQ(wait.finished, 4);
}

} // namespace
