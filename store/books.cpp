#include "store/books.h"

#include "store/codepage.h"
#include "store/format.h"
#include "store/schema.h"

#include <utility>

namespace {

std::string TextFieldById(const CVariantTree& books, std::string_view list, int id,
                          std::string_view field) {
    const CVariant* v = books.FindFieldById(list, id, field);
    return v ? v->str() : std::string();
}

int IntFieldById(const CVariantTree& books, std::string_view list, int id, std::string_view field) {
    const CVariant* v = books.FindFieldById(list, id, field);
    return v ? VarToInt(*v) : 0;
}

std::pair<int, int> NumbersAt(const CVariantTree& books, int pos) {
    return {IntFieldAt(books, schema::kPlan, pos, schema::kCount1),
            IntFieldAt(books, schema::kPlan, pos, schema::kCount2)};
}

std::string CodeAt(const CVariantTree& books, int pos, bool threeDigits) {
    auto [number, sub] = NumbersAt(books, pos);
    return AccountCode(number, sub, threeDigits);
}

} // namespace

int IntFieldAt(const CVariantTree& books, std::string_view list, int pos, std::string_view field) {
    const CVariant* v = books.FindField(list, pos, field);
    return v ? VarToInt(*v) : 0;
}

std::string TextFieldAt(const CVariantTree& books, std::string_view list, int pos,
                        std::string_view field) {
    const CVariant* v = books.FindField(list, pos, field);
    return v && v->type() == VT_BSTR ? v->str() : std::string();
}

int FindAccount(const CVariantTree& books, int number, int sub, int notFound) {
    const int n = books.GetCount(schema::kPlan);
    for (int p = 0; p < n; ++p)
        if (NumbersAt(books, p) == std::pair(number, sub))
            return books.GetItemId(schema::kPlan, p);
    return notFound;
}

int FindAnalytic(const CVariantTree& books, int account, std::string_view shortName, int notFound) {
    const std::string list = schema::AnalyticList(account);
    const int n = books.GetCount(list);
    for (int p = 0; p < n; ++p) {
        const CVariant* v = books.FindField(list, p, schema::kCount3);
        if (v && v->type() == VT_BSTR && v->str() == shortName)
            return books.GetItemId(list, p);
    }
    return notFound;
}

bool HasAnalytics(const CVariantTree& books, int account) {
    return books.GetCount(schema::AnalyticList(account)) > 0;
}

int SortAnalytics(CVariantTree& books, int account, std::string_view shortName) {
    const std::string list = schema::AnalyticList(account);
    const int n = books.GetCount(list);
    const int others = books.FindItem(list, 0);
    if (others < n && others != 0)
        books.SwapItems(list, 0, others);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int p = 1; p + 1 < n; ++p) {
            if (CompareAnsi(TextFieldAt(books, list, p, schema::kCount3),
                            TextFieldAt(books, list, p + 1, schema::kCount3)) > 0) {
                books.SwapItems(list, p, p + 1);
                swapped = true;
            }
        }
    }
    for (int p = 0; p < n; ++p)
        if (TextFieldAt(books, list, p, schema::kCount3) == shortName)
            return p;
    return 0;
}

bool UpdateThreeDigits(const CVariantTree& books, bool& flag) {
    bool three = false;
    const int n = books.GetCount(schema::kPlan);
    for (int p = 0; p < n && !three; ++p)
        three = IntFieldAt(books, schema::kPlan, p, schema::kCount1) >= 100;
    const bool changed = three != flag;
    flag = three;
    return changed;
}

std::string AccountCodeOf(const CVariantTree& books, int account, bool threeDigits) {
    return AccountCode(IntFieldById(books, schema::kPlan, account, schema::kCount1),
                       IntFieldById(books, schema::kPlan, account, schema::kCount2), threeDigits);
}

std::string AccountCodeOf(const CVariantTree& books, int account, int analytic, bool threeDigits) {
    return AccountCode(
        IntFieldById(books, schema::kPlan, account, schema::kCount1),
        IntFieldById(books, schema::kPlan, account, schema::kCount2),
        TextFieldById(books, schema::AnalyticList(account), analytic, schema::kCount3),
        threeDigits);
}

std::string AccountNameOf(const CVariantTree& books, int account) {
    return TextFieldById(books, schema::kPlan, account, schema::kName);
}

std::string AnalyticNameOf(const CVariantTree& books, int account, int analytic) {
    return TextFieldById(books, schema::AnalyticList(account), analytic, schema::kName);
}

int FirstAccountOfChart(const CVariantTree& books) {
    const int n = books.GetCount(schema::kPlan);
    if (n == 0)
        return -1;
    auto [number, sub] = NumbersAt(books, 0);
    if (sub == 0)
        for (int p = 1; p < n; ++p) {
            auto [otherNumber, otherSub] = NumbersAt(books, p);
            if (otherNumber == number && otherSub > 0)
                return books.GetItemId(schema::kPlan, p);
        }
    return books.GetItemId(schema::kPlan, 0);
}

std::string NearestAccountCode(const CVariantTree& books, std::string_view typed,
                               bool threeDigits) {
    const int n = books.GetCount(schema::kPlan);
    if (n == 0)
        return {};
    const std::pair typedNumbers(CodeNumber(typed), CodeSubaccount(typed));
    int found = n - 1;
    for (int p = 0; p < n; ++p) {
        if (NumbersAt(books, p) >= typedNumbers) {
            found = p;
            break;
        }
    }
    // A first-order account with subaccounts takes no postings: offer its
    // first subaccount, which follows it in chart order.
    auto [number, sub] = NumbersAt(books, found);
    if (sub == 0 && found + 1 < n) {
        auto [nextNumber, nextSub] = NumbersAt(books, found + 1);
        if (nextNumber == number && nextSub > 0)
            ++found;
    }
    return CodeAt(books, found, threeDigits);
}

CPostingAccount ResolvePostingAccount(const CVariantTree& books, int journal, int operationPos,
                                      int postingPos, PostingSide side) {
    const std::string operations = schema::Operations(journal);
    const int type = IntFieldAt(books, operations, operationPos, schema::kOper);
    const std::string postings = schema::PostingTypes(journal, type);
    const bool debit = side == PostingSide::Debit;
    CPostingAccount result;
    result.account =
        IntFieldAt(books, postings, postingPos, debit ? schema::kDebit12 : schema::kCredit12);
    const std::string analytics = schema::AnalyticList(result.account);
    if (books.GetCount(analytics) == 0)
        return result;
    const int fixed =
        IntFieldAt(books, postings, postingPos, debit ? schema::kDebit3 : schema::kCredit3);
    if (fixed >= 1) {
        result.analytic = fixed;
        return result;
    }
    const int choices = IntFieldAt(books, operations, operationPos, schema::kQCount);
    for (int k = 0; k < choices; ++k) {
        if (IntFieldAt(books, operations, operationPos, schema::CountField(k)) == result.account) {
            result.analytic = IntFieldAt(books, operations, operationPos, schema::SubCountField(k));
            return result;
        }
    }
    result.analytic = books.GetItemId(analytics, 0);
    return result;
}

std::string PostingAccountCode(const CVariantTree& books, int journal, int operationPos,
                               int postingPos, PostingSide side, bool threeDigits) {
    CPostingAccount a = ResolvePostingAccount(books, journal, operationPos, postingPos, side);
    if (a.analytic < 0)
        return AccountCodeOf(books, a.account, threeDigits);
    return AccountCodeOf(books, a.account, a.analytic, threeDigits);
}
