#include "store/typed_date.h"
#include "store/variant.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedDate, TakesTheFormsPeopleTypeOrRefusesThem) {
    // The field showed 11.02.2026.
    const double shown = MakeDate(2026, 2, 11);
    struct Case {
        const char* text;
        double expected; // 0: refused
    } cases[] = {
        {"31.03.2026", MakeDate(2026, 3, 31)},
        {"31032026", MakeDate(2026, 3, 31)},
        {"31.3.26", MakeDate(2026, 3, 31)},
        {"30122025", MakeDate(2025, 12, 30)},
        {"28.02.2026", MakeDate(2026, 2, 28)},
        {" 1/4/2026 ", MakeDate(2026, 4, 1)},
        {"01-04-2026", MakeDate(2026, 4, 1)},
        {"1 4 2026", MakeDate(2026, 4, 1)},
        {"1. 4. 2026", MakeDate(2026, 4, 1)},
        {"310326", MakeDate(2026, 3, 31)},
        {"31.12.99", MakeDate(1999, 12, 31)},
        {"5", MakeDate(2026, 2, 5)},      // the day alone keeps month and year
        {"15.03", MakeDate(2026, 3, 15)}, // so does a day with its month
        {"1503", MakeDate(2026, 3, 15)},
        {"31.03.", MakeDate(2026, 3, 31)},
        {"29.02.2024", MakeDate(2024, 2, 29)},
        // Refused: never some other date.
        {"", 0},
        {"29.02.2026", 0},
        {"31.04.2026", 0},
        {"30", 0}, // February has no 30th
        {"13.13.2026", 0},
        {"00.01.2026", 0},
        {"3012202502", 0},
        {"301220", MakeDate(2020, 12, 30)},
        {"31.03.202", 0},
        {"31..03.2026", 0},
        {".31.03.2026", 0},
        {"311.03.2026", 0},
        {"31.03.2026.1", 0},
        {"31 марта 2026", 0},
        {"12a", 0},
        {"123", 0},
        // The ends of the calendar the books can hold, and past them.
        {"01.01.0100", MakeDate(100, 1, 1)},
        {"31.12.9999", MakeDate(9999, 12, 31)},
        {"31.12.0099", 0},
        {"01.01.10000", 0},
        {"1e3", 0},
        {"31.03.2026\t", MakeDate(2026, 3, 31)},
        {"31\x01.03.2026", 0},
        {"31.03.2026😀", 0},
        {"３１.03.2026", 0},
    };
    for (const Case& c : cases) {
        double date = -1;
        const bool taken = ParseTypedDate(c.text, shown, date);
        if (c.expected == 0) {
            EXPECT_FALSE(taken) << '"' << c.text << '"';
            EXPECT_EQ(date, -1) << "a refusal leaves the date alone";
        } else {
            EXPECT_TRUE(taken) << '"' << c.text << '"';
            EXPECT_EQ(date, c.expected) << '"' << c.text << '"';
        }
    }
}

} // namespace
