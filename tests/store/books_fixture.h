// Small builders for sets of books in tests: each adds one item the way the
// editing views do and returns its identifier.
#pragma once

#include "store/schema.h"
#include "store/variant_tree.h"

#include <string>
#include <utility>
#include <vector>

struct CBooksBuilder {
    CVariantTree books;

    int Account(int number, int sub, const std::string& name) {
        int pos = books.GetCount(schema::kPlan);
        int id = books.AppendItem(schema::kPlan);
        books.SetField(CVariant(number), schema::kPlan, pos, schema::kCount1);
        books.SetField(CVariant(sub), schema::kPlan, pos, schema::kCount2);
        books.SetField(CVariant(name), schema::kPlan, pos, schema::kName);
        return id;
    }
    // The first analytic subaccount of an account is "Другие" (identifier 0).
    int Analytic(int account, const std::string& shortName, const std::string& name) {
        std::string list = schema::AnalyticList(account);
        if (books.GetCount(list) == 0) {
            books.AppendItem(list);
            books.SetField(CVariant(schema::kOthers), list, 0, schema::kCount3);
            books.SetField(CVariant(schema::kOthers), list, 0, schema::kName);
        }
        int pos = books.GetCount(list);
        int id = books.AppendItem(list);
        books.SetField(CVariant(shortName), list, pos, schema::kCount3);
        books.SetField(CVariant(name), list, pos, schema::kName);
        return id;
    }
    int Journal(const std::string& name) {
        int pos = books.GetCount(schema::kJournalList);
        int id = books.AppendItem(schema::kJournalList);
        books.SetField(CVariant(name), schema::kJournalList, pos, schema::kJournal);
        return id;
    }
    int OperType(int journal, const std::string& name) {
        std::string list = schema::OperTypes(journal);
        int pos = books.GetCount(list);
        int id = books.AppendItem(list);
        books.SetField(CVariant(name), list, pos, schema::kOper);
        return id;
    }
    // `debit3`/`credit3` below 1 leave the analytic choice to each operation.
    int Posting(int journal, int type, int debit, int credit, const std::string& factor = "1",
                int debit3 = 0, int credit3 = 0) {
        std::string list = schema::PostingTypes(journal, type);
        int pos = books.GetCount(list);
        int id = books.AppendItem(list);
        books.SetField(CVariant("Проводка"), list, pos, schema::kCor);
        books.SetField(CVariant(debit), list, pos, schema::kDebit12);
        books.SetField(CVariant(credit), list, pos, schema::kCredit12);
        books.SetField(CVariant(debit3), list, pos, schema::kDebit3);
        books.SetField(CVariant(credit3), list, pos, schema::kCredit3);
        books.SetField(CVariant(factor), list, pos, schema::kFactor);
        return id;
    }
    // `choices` are (account id, analytic id) pairs.
    int Operation(int journal, int type, Currency sum,
                  const std::vector<std::pair<int, int>>& choices = {}) {
        std::string list = schema::Operations(journal);
        int pos = books.GetCount(list);
        int id = books.AppendItem(list);
        books.SetField(CVariant(type), list, pos, schema::kOper);
        books.SetField(CVariant(sum), list, pos, schema::kSum);
        books.SetField(CVariant(static_cast<int>(choices.size())), list, pos, schema::kQCount);
        for (size_t k = 0; k < choices.size(); ++k) {
            books.SetField(CVariant(choices[k].first), list, pos,
                           schema::CountField(static_cast<int>(k)));
            books.SetField(CVariant(choices[k].second), list, pos,
                           schema::SubCountField(static_cast<int>(k)));
        }
        return id;
    }
    // One initial balance line per call; `analytic` -1 for accounts without them.
    int Balance(int account, Currency debit, Currency credit, int analytic = -1) {
        int b = -1;
        for (int p = 0; p < books.GetCount(schema::kBegin); ++p)
            if (VarToInt(books.GetField(schema::kBegin, p, schema::kCount12)) == account)
                b = books.GetItemId(schema::kBegin, p);
        if (b < 0) {
            int pos = books.GetCount(schema::kBegin);
            b = books.AppendItem(schema::kBegin);
            books.SetField(CVariant(account), schema::kBegin, pos, schema::kCount12);
        }
        std::string lines = schema::BeginLines(b);
        int pos = books.GetCount(lines);
        books.AppendItem(lines);
        if (analytic >= 0)
            books.SetField(CVariant(analytic), lines, pos, schema::kCount3);
        books.SetField(CVariant(debit), lines, pos, schema::kDebit);
        books.SetField(CVariant(credit), lines, pos, schema::kCredit);
        return b;
    }
};
