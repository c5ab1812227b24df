// Small sets of books built in memory for the turnover tests.
#pragma once

#include "store/schema.h"
#include "store/variant_tree.h"

#include <string>
#include <utility>
#include <vector>

inline Currency Money(double units) {
    return DoubleToCurrency(units);
}
inline CVariant Day(int y, int m, int d) {
    return CVariant::Date(MakeDate(y, m, d));
}

class CBooksFixture {
public:
    CVariantTree books;

    // Appends an account line of the chart; returns its id.
    int Account(int number, int sub = 0, const std::string& name = "Счёт") {
        int id = books.AppendItem(schema::kPlan);
        books.SetLastField(CVariant(number), schema::kPlan, schema::kCount1);
        books.SetLastField(CVariant(sub), schema::kPlan, schema::kCount2);
        books.SetLastField(CVariant(name), schema::kPlan, schema::kName);
        return id;
    }
    // Appends an analytic subaccount of `account`; returns its id.
    int Analytic(int account, const std::string& shortName) {
        std::string list = schema::AnalyticList(account);
        int id = books.AppendItem(list);
        books.SetLastField(CVariant(shortName), list, schema::kCount3);
        books.SetLastField(CVariant(shortName + " полностью"), list, schema::kName);
        return id;
    }
    // Initial balance of an account; `analytic` < 0 for an account without
    // analytic subaccounts. Lines of one account go into one record.
    void Begin(int account, double debit, double credit, int analytic = -1) {
        int record = -1;
        for (int p = 0; p < books.GetCount(schema::kBegin); ++p)
            if (VarToInt(books.GetField(schema::kBegin, p, schema::kCount12)) == account)
                record = books.GetItemId(schema::kBegin, p);
        if (record < 0) {
            record = books.AppendItem(schema::kBegin);
            books.SetLastField(CVariant(account), schema::kBegin, schema::kCount12);
        }
        std::string lines = schema::BeginLines(record);
        books.AppendItem(lines);
        if (analytic >= 0)
            books.SetLastField(CVariant(analytic), lines, schema::kCount3);
        books.SetLastField(CVariant(Money(debit)), lines, schema::kDebit);
        books.SetLastField(CVariant(Money(credit)), lines, schema::kCredit);
    }
    int Journal(const std::string& name = "Журнал") {
        int id = books.AppendItem(schema::kJournalList);
        books.SetLastField(CVariant(name), schema::kJournalList, schema::kJournal);
        return id;
    }
    int OperType(int journal, const std::string& name = "Операция") {
        std::string list = schema::OperTypes(journal);
        int id = books.AppendItem(list);
        books.SetLastField(CVariant(name), list, schema::kOper);
        return id;
    }
    void Posting(int journal, int type, int debit, int credit, const std::string& factor = "1",
                 int debit3 = 0, int credit3 = 0, const std::string& name = "Проводка") {
        std::string list = schema::PostingTypes(journal, type);
        books.AppendItem(list);
        books.SetLastField(CVariant(name), list, schema::kCor);
        books.SetLastField(CVariant(debit), list, schema::kDebit12);
        books.SetLastField(CVariant(debit3), list, schema::kDebit3);
        books.SetLastField(CVariant(credit), list, schema::kCredit12);
        books.SetLastField(CVariant(credit3), list, schema::kCredit3);
        books.SetLastField(CVariant(factor), list, schema::kFactor);
    }
    // Appends an operation; `choices` are (account id, analytic id) pairs.
    int Operation(int journal, int type, const CVariant& date, double sum,
                  std::vector<std::pair<int, int>> choices = {}) {
        std::string list = schema::Operations(journal);
        int id = books.AppendItem(list);
        books.SetLastField(CVariant(type), list, schema::kOper);
        books.SetLastField(date, list, schema::kDate);
        books.SetLastField(CVariant(Money(sum)), list, schema::kSum);
        books.SetLastField(CVariant(static_cast<int>(choices.size())), list, schema::kQCount);
        for (size_t k = 0; k < choices.size(); ++k) {
            books.SetLastField(CVariant(choices[k].first), list,
                               schema::CountField(static_cast<int>(k)));
            books.SetLastField(CVariant(choices[k].second), list,
                               schema::SubCountField(static_cast<int>(k)));
        }
        return id;
    }
    void Period(const CVariant& d0, const CVariant& d1, const CVariant& d2) {
        books.SetProperty(d0, schema::kDate0);
        books.SetProperty(d1, schema::kDate1);
        books.SetProperty(d2, schema::kDate2);
    }
};
