// A page that keeps the program waiting or returns damaged data, in the real
// main window: the window stays alive, the user can give the page up, and the
// books the user typed stay as they were.
#include "store/format.h"
#include "store/store_file.h"
#include "system/window_messages.h"
#include "tests/app/main_frame_fixture.h"
#include "widgets/command_ids.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char* const kGivenUp =
    "Ожидание данных из HTML-документа %s прервано. Книги остались без изменений.";
const char* const kNotReturned = "Не были переданы данные из HTML-документа %s в базу данных.";

class SilentPage : public MainFrameTest {
protected:
    // Books with what the user typed, not yet saved.
    void TypeIntoBooks() {
        Doc().Books().SetProperty(CVariant("набранное"), "_Typed");
        Doc().MarkChanged();
    }
    std::string Typed() { return VarToString(Doc().Books().GetProperty("_Typed")); }
    void Answer(const std::string& bytes) {
        std::ofstream(Doc().ExchangePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // A report page is shown over the books with `onStore` as its answer to
    // "WM_VEK_STORE".
    void ShowPage(std::function<void()> onStore) {
        const uint32_t store = RegisterWindowMessage("WM_VEK_STORE");
        m_page = CreateWindowHandle([this, store, onStore](uint32_t message, uintptr_t, intptr_t) {
            if (message == store) {
                ++stores;
                onStore();
            }
            return intptr_t{0};
        });
        SendWindowMessage(Frame().Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), m_page);
        ASSERT_TRUE(Frame().RunCommand(kReportFirst));
    }
    // The page's window goes, as when its page is left for good.
    void DropPage() {
        if (m_page)
            DestroyWindowHandle(m_page);
        m_page = 0;
    }
    void TearDown() override { DropPage(); }
    static std::string Changed(const CVariantTree& books) {
        CByteWriter out;
        out.i32(1);
        out.i32(1);
        books.Store(out);
        return out.buffer();
    }
    bool HasMessage(const std::string& text, MsgIcon icon) const {
        for (const auto& m : prompt.messages)
            if (m.text == text && m.icon == icon)
                return true;
        return false;
    }

    int stores = 0;

private:
    WindowHandle m_page = 0;
};

TEST_F(SilentPage, APageThatNeverAnswersIsGivenUpAndTheBooksStay) {
    ASSERT_TRUE(Start());
    TypeIntoBooks();
    ShowPage([] {}); // asked to store, the page says nothing and writes nothing
    const std::string page = Doc().CurrentHtmlName();

    // While the program waits, its event loop runs: a timer of the window
    // keeps ticking, and the user, seeing the wait's window, presses "Отмена".
    int ticks = 0;
    bool waitShown = false;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        ++ticks;
        auto* wait = Frame().findChild<QProgressDialog*>("pageWait");
        if (wait && wait->isVisible()) {
            waitShown = true;
            EXPECT_EQ(QApplication::activeModalWidget(), wait) << "the window waits, modal";
            if (auto* cancel = wait->findChild<QPushButton*>())
                QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    user.start();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Trigger("plan"));
    user.stop();

    EXPECT_TRUE(waitShown);
    EXPECT_GE(ticks, 10) << "the window's timers run while it waits";
    EXPECT_LT(clock.elapsed(), 10000) << "given up long before the exchange's own limit";
    EXPECT_EQ(stores, 1);
    EXPECT_TRUE(HasMessage(FormatMessage(kGivenUp, {page}), MsgIcon::Exclamation));
    EXPECT_EQ(Frame().ActiveKind(), kPlanView);
    EXPECT_EQ(Typed(), "набранное");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Frame().findChild<QProgressDialog*>("pageWait"), nullptr) << "the wait's window went";

    // Given up once, the next page that answers is heard again.
    CVariantTree fromPage = Doc().Books();
    fromPage.SetProperty(CVariant("со страницы"), "_Typed");
    prompt.messages.clear();
    DropPage();
    ShowPage([&] { Answer(Changed(fromPage)); });
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(Typed(), "со страницы");
}

TEST_F(SilentPage, DamagedDataFromAPageChangeNothingAndAreReported) {
    ASSERT_TRUE(Start());
    TypeIntoBooks();
    CVariantTree other = Doc().Books();
    other.SetProperty(CVariant("со страницы"), "_Typed");
    const std::string whole = Changed(other);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"garbage after the books", whole + "мусор"},
        {"garbage", std::string("\1\0\0\0\1\0\0\0\xff\xff\xff\x7f", 12) + "мусор"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DropPage();
        ShowPage([&] { Answer(c.bytes); });
        Doc().SetModifiedFlag(false);
        const bool recalc = Doc().NeedsRecalc();
        const std::string before = [&] {
            CByteWriter out;
            Doc().Books().Store(out);
            return out.buffer();
        }();
        prompt.messages.clear();
        ASSERT_TRUE(Trigger("plan"));
        EXPECT_TRUE(
            HasMessage(FormatMessage(kNotReturned, {Doc().CurrentHtmlName()}), MsgIcon::Stop));
        CByteWriter after;
        Doc().Books().Store(after);
        EXPECT_EQ(after.buffer(), before);
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(Doc().NeedsRecalc(), recalc);
    }
}

} // namespace
