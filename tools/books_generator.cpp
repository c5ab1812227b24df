#include "tools/books_generator.h"

#include "store/schema.h"
#include "store/store_file.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace schema;

namespace {

constexpr std::string_view kBooksSignature = "Zorna 3.0";

// splitmix64: the same sequence on every platform.
class CRandom {
public:
    explicit CRandom(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t m_state;
};

std::string Numbered(const char* prefix, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%03d", prefix, n);
    return buf;
}

const char* const kJournalNames[] = {"Касса",    "Банк",  "Продажи",           "Закупки",
                                     "Зарплата", "Склад", "Основные средства", "Прочее"};
const char* const kOperNames[] = {
    "Оплата поставщику",  "Поступление от покупателя", "Выдача под отчёт",    "Начисление зарплаты",
    "Реализация товаров", "Поступление материалов",    "Списание материалов", "Начисление налога"};
const char* const kPostingNames[] = {"Основная сумма", "НДС [с.18]", "Доля 1/3"};
const char* const kFactors[] = {"1", "18%", "1/3", "0,5", "1", "20%"};
const char* const kDocTypes[] = {"ПКО", "РКО", "П/п", "Накл.", "Акт"};
const char* const kAnalyticNames[] = {"Альфа",  "Бета", "Вега", "Гамма", "Дельта", "Заря",
                                      "Иволга", "Кедр", "Лира", "Мир",   "Нива",   "Орбита"};

struct Account {
    int id;
    int analytics; // number of analytic subaccounts, 0 when none
};

// Appends an item to a list whose identifiers have always been its positions
// (every list here is built from empty), without searching for a free
// identifier; returns the identifier.
int Append(CVariantTree& books, std::string_view list) {
    const int id = books.GetCount(list);
    books.AppendItems(list, 1);
    return id;
}

} // namespace

void GenerateBooks(const CGeneratorSettings& s, CVariantTree& books) {
    books.RemoveAll();
    books.InitHashTable(65537);
    CRandom rnd(0x5EED0000u + static_cast<uint64_t>(s.operations) * 31 +
                static_cast<uint64_t>(s.accounts));

    // Chart: every third number has subaccounts, every third analytic
    // subaccounts, the rest are plain; numbers go up until the chart has
    // its lines, in chart order.
    std::vector<Account> postable;
    int lines = 0;
    for (int number = 1; lines < s.accounts; ++number) {
        auto add = [&](int sub, const std::string& name) {
            int id = Append(books, kPlan);
            books.SetLastField(CVariant(number), kPlan, kCount1);
            books.SetLastField(CVariant(sub), kPlan, kCount2);
            books.SetLastField(CVariant(name), kPlan, kName);
            ++lines;
            return id;
        };
        const int kind = number % 3;
        const int id = add(0, Numbered("Счёт ", number));
        if (kind == 0) {
            const int subs = 2 + rnd.Below(6);
            for (int sub = 1; sub <= subs && lines < s.accounts; ++sub)
                postable.push_back({add(sub, Numbered("Субсчёт ", sub)), 0});
        } else if (kind == 1) {
            const std::string list = AnalyticList(id);
            const int n = 4 + rnd.Below(30);
            Append(books, list);
            books.SetLastField(CVariant(std::string(kOthers)), list, kCount3);
            books.SetLastField(CVariant(std::string(kOthers)), list, kName);
            // Short names ascend in Windows-1251 order: name, then a number.
            for (int k = 1; k < n; ++k) {
                const int nameIndex = (k - 1) * 12 / n;
                std::string shortName = Numbered(kAnalyticNames[nameIndex], k);
                Append(books, list);
                books.SetLastField(CVariant(shortName), list, kCount3);
                books.SetLastField(CVariant("ООО \"" + shortName + "\""), list, kName);
            }
            postable.push_back({id, n});
        } else {
            postable.push_back({id, 0});
        }
    }

    // Initial balances of about half of the accounts.
    for (const Account& a : postable) {
        if (!rnd.Chance(50))
            continue;
        Append(books, kBegin);
        books.SetLastField(CVariant(a.id), kBegin, kCount12);
        const std::string record = BeginLines(books.GetItemId(kBegin, books.GetCount(kBegin) - 1));
        const bool debit = rnd.Chance(60);
        for (int k = 0; k < (a.analytics ? a.analytics : 1); ++k) {
            Append(books, record);
            if (a.analytics)
                books.SetLastField(CVariant(k), record, kCount3);
            const Currency amount = Currency::FromRaw((1 + rnd.Below(5000000)) * 100LL);
            books.SetLastField(CVariant(debit ? amount : Currency{}), record, kDebit);
            books.SetLastField(CVariant(debit ? Currency{} : amount), record, kCredit);
        }
    }

    books.SetProperty(CVariant::Date(MakeDate(s.year, 1, 1)), kDate0);
    books.SetProperty(CVariant::Date(MakeDate(s.year, 4, 1)), kDate1);
    books.SetProperty(CVariant::Date(MakeDate(s.year, 6, 30)), kDate2);

    // Journals with eight operation types of three posting types each.
    struct OperType {
        int id;
        std::vector<int> chosen; // accounts whose analytic subaccount each operation names
        std::vector<int> chosenCounts;
        bool fixedDoc;
    };
    const int journals = s.journals < 1 ? 1 : s.journals;
    std::vector<int> journalIds;
    std::vector<std::vector<OperType>> types(static_cast<size_t>(journals));
    for (int j = 0; j < journals; ++j) {
        const int jid = Append(books, kJournalList);
        books.SetLastField(CVariant(std::string(kJournalNames[j % 8]) +
                                    (j >= 8 ? " " + std::to_string(j / 8 + 1) : "")),
                           kJournalList, kJournal);
        journalIds.push_back(jid);
        const std::string operTypes = OperTypes(jid);
        for (int t = 0; t < 8; ++t) {
            OperType type{Append(books, operTypes), {}, {}, t % 2 == 0};
            books.SetLastField(CVariant(kOperNames[(t + j) % 8]), operTypes, kOper);
            books.SetLastField(CVariant(type.fixedDoc ? kDocTypes[t % 5] : ""), operTypes, kDoc);
            const std::string postings = PostingTypes(jid, type.id);
            for (int p = 0; p < 3; ++p) {
                const Account& debit =
                    postable[static_cast<size_t>(rnd.Below(static_cast<int>(postable.size())))];
                const Account& credit =
                    postable[static_cast<size_t>(rnd.Below(static_cast<int>(postable.size())))];
                auto analyticOf = [&](const Account& a) {
                    if (!a.analytics)
                        return 0;
                    if (rnd.Chance(25))
                        return 1 + rnd.Below(a.analytics - 1); // fixed in the posting type
                    type.chosen.push_back(a.id);
                    type.chosenCounts.push_back(a.analytics);
                    return 0;
                };
                Append(books, postings);
                books.SetLastField(CVariant(kPostingNames[p]), postings, kCor);
                books.SetLastField(CVariant(debit.id), postings, kDebit12);
                books.SetLastField(CVariant(analyticOf(debit)), postings, kDebit3);
                books.SetLastField(CVariant(credit.id), postings, kCredit12);
                books.SetLastField(CVariant(analyticOf(credit)), postings, kCredit3);
                books.SetLastField(CVariant(p == 0 ? "1" : kFactors[rnd.Below(6)]), postings,
                                   kFactor);
            }
            types[static_cast<size_t>(j)].push_back(std::move(type));
        }
    }

    // Operations in date order over the year, dealt to the journals.
    const double first = MakeDate(s.year, 1, 1);
    const int days = static_cast<int>(MakeDate(s.year + 1, 1, 1) - first);
    std::vector<int> counts(static_cast<size_t>(journals), 0);
    for (int i = 0; i < s.operations; ++i) {
        const int j = rnd.Below(journals);
        const std::string list = Operations(journalIds[static_cast<size_t>(j)]);
        const OperType& type = types[static_cast<size_t>(j)][static_cast<size_t>(rnd.Below(8))];
        const int pos = counts[static_cast<size_t>(j)]++;
        Append(books, list);
        books.SetLastField(CVariant(type.id), list, kOper);
        // Whole days: the operations spread evenly over the period, several to a day.
        const int64_t dayIndex =
            static_cast<int64_t>(i) * days / (s.operations > 0 ? s.operations : 1);
        const double day = first + static_cast<double>(dayIndex);
        books.SetLastField(CVariant::Date(day), list, kDate);
        if (!type.fixedDoc)
            books.SetLastField(CVariant(kDocTypes[rnd.Below(5)]), list, kDocType);
        books.SetLastField(CVariant(std::to_string(1 + pos % 9999)), list, kDoc);
        books.SetLastField(CVariant(Currency::FromRaw((100 + rnd.Below(10000000)) * 100LL)), list,
                           kSum);
        if (rnd.Chance(30))
            books.SetLastField(CVariant(Numbered("По договору № ", rnd.Below(1000))), list,
                               kComment2);
        // Most operations name the analytic subaccount; some leave "Другие".
        int k = 0;
        for (size_t c = 0; c < type.chosen.size(); ++c) {
            if (rnd.Chance(10))
                continue;
            books.SetLastField(CVariant(type.chosen[c]), list, CountField(k));
            books.SetLastField(CVariant(1 + rnd.Below(type.chosenCounts[c] - 1)), list,
                               SubCountField(k));
            ++k;
        }
        books.SetLastField(CVariant(k), list, kQCount);
    }
}

bool ReadBooksFile(const std::string& path, CVariantTree& books) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    CByteReader in(bytes);
    if (in.ansiString() != kBooksSignature || !in.ok())
        return false;
    books.InitHashTable(65537);
    return books.Load(in);
}

bool WriteBooksFile(const std::string& path, const CVariantTree& books) {
    CByteWriter out;
    out.ansiString(kBooksSignature);
    books.Store(out);
    return WriteFileAtomically(path, out.buffer());
}
