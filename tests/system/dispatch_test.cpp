/*
 * Tests variant conversion and the dispatch table. ChangeVariantType is checked against a table of
 * inputs, target types and expected results, covering text with a decimal comma, rounding,
 * overflow, empty and null values, currency, dates and booleans. The table test adds members by
 * id, name, argument types and result type, then checks lookup without case and how Invoke
 * converts arguments and results and reports a wrong count, type or id.
 */
#include "system/dispatch.h"

#include <gtest/gtest.h>

namespace {

// One case: the input, the target type, whether conversion must succeed and, when it does, the
// expected value.
struct Conversion {
    CVariant in;
    VarType to;
    bool ok;
    CVariant out;
};

TEST(Dispatch, ArgumentsConvertAsAScriptPassesThem) {
    // Currency raw values carry four decimals: FromRaw(12345600) is 1234,56 and FromRaw(25000) is
    // 2,5, which becomes 2 as an integer. Text takes a comma as the decimal separator and trims
    // outer spaces but refuses a space among the digits; 99999999999 and 1e12 do not fit VT_I4;
    // empty becomes 0 or empty text while Null fails; a bare number becomes a date serial.
    const Conversion cases[] = {
        {CVariant("12"), VT_I4, true, CVariant(12)},
        {CVariant(" 2,5 "), VT_I4, true, CVariant(2)}, // half to even
        {CVariant("3.5"), VT_I4, true, CVariant(4)},
        {CVariant("abc"), VT_I4, false, {}},
        {CVariant("99999999999"), VT_I4, false, {}},
        {CVariant::Double(1e12), VT_I4, false, {}},
        {CVariant(Currency::FromRaw(25000)), VT_I4, true, CVariant(2)},
        {CVariant(), VT_I4, true, CVariant(0)},
        {CVariant::Null(), VT_I4, false, {}},
        {CVariant("1234,56"), VT_CY, true, CVariant(Currency::FromRaw(12345600))},
        {CVariant("-0.5"), VT_CY, true, CVariant(Currency::FromRaw(-5000))},
        {CVariant(7), VT_CY, true, CVariant(Currency::FromUnits(7))},
        {CVariant("1 234,56"), VT_CY, false, {}},
        {CVariant(Currency::FromRaw(12345600)), VT_BSTR, true, CVariant("1234,56")},
        {CVariant(Currency::FromRaw(-10000)), VT_BSTR, true, CVariant("-1")},
        {CVariant(-42), VT_BSTR, true, CVariant("-42")},
        {CVariant::Double(0.25), VT_BSTR, true, CVariant("0,25")},
        {CVariant::Date(MakeDate(2004, 1, 5)), VT_BSTR, true, CVariant("05.01.2004")},
        {CVariant::Bool(true), VT_BSTR, true, CVariant("True")},
        {CVariant(), VT_BSTR, true, CVariant("")},
        {CVariant("05.01.2004"), VT_DATE, true, CVariant::Date(MakeDate(2004, 1, 5))},
        {CVariant("2004-01-05"), VT_DATE, true, CVariant::Date(MakeDate(2004, 1, 5))},
        {CVariant("31.02.2004"), VT_DATE, false, {}},
        {CVariant("5"), VT_DATE, true, CVariant::Date(5)},
        {CVariant("x"), VT_DATE, false, {}},
        {CVariant("TRUE"), VT_BOOL, true, CVariant::Bool(true)},
        {CVariant(0), VT_BOOL, true, CVariant::Bool(false)},
    };
    for (const Conversion& c : cases) {
        CVariant out;
        bool ok = ChangeVariantType(c.in, c.to, out);
        EXPECT_EQ(ok, c.ok) << "to " << c.to << " from " << c.in.type() << " " << c.in.str();
        // The value is compared only when both the expected and the actual conversion succeeded,
        // so a wrong ok flag is reported once.
        if (ok && c.ok) {
            EXPECT_EQ(out, c.out) << "to " << c.to << " from " << c.in.type() << " " << c.in.str()
                                  << " got " << out.str();
        }
    }
}

TEST(Dispatch, TableFindsNamesWithoutCaseAndChecksArguments) {
    CDispatchTable table;
    std::vector<CVariant> seen;
    // The callback stores its arguments, so the test can see they were converted to the declared
    // text type before the call.
    table.Add(3, "SBD", {VT_BSTR}, VT_CY, [&](const std::vector<CVariant>& a) {
        seen = a;
        return CVariant(Currency::FromUnits(5));
    });
    table.Add(-552, "AboutBox", {}, VT_EMPTY, [](const std::vector<CVariant>&) {
        return CVariant(1); // a result of a method without one is dropped
    });
    // Declared VT_BOOL, so the callback's integer 1 comes back as true.
    table.Add(20, "Registry", {}, VT_BOOL,
              [](const std::vector<CVariant>&) { return CVariant(1); });

    EXPECT_EQ(table.IdOfName("sbd"), 3);
    EXPECT_EQ(table.IdOfName("ABOUTBOX"), -552);
    // Only whole names match; a prefix such as SB finds nothing.
    EXPECT_FALSE(table.IdOfName("SB"));

    CVariant r;
    EXPECT_EQ(table.Invoke(3, {CVariant(60)}, r), DispStatus::Ok);
    EXPECT_EQ(r, CVariant(Currency::FromUnits(5)));
    // The integer 60 arrived as the text "60".
    EXPECT_EQ(seen, std::vector<CVariant>{CVariant("60")});
    EXPECT_EQ(table.Invoke(3, {}, r), DispStatus::BadParamCount);
    // Null cannot become text, so the call is refused with TypeMismatch.
    EXPECT_EQ(table.Invoke(3, {CVariant::Null()}, r), DispStatus::TypeMismatch);
    EXPECT_EQ(table.Invoke(4, {}, r), DispStatus::UnknownMember);
    EXPECT_EQ(table.Invoke(-552, {}, r), DispStatus::Ok);
    // The declared VT_EMPTY result drops the callback's 1.
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(table.Invoke(20, {}, r), DispStatus::Ok);
    EXPECT_EQ(r, CVariant::Bool(true));
}

} // namespace
