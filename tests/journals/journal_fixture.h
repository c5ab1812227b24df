// A small journal: cash, bank, suppliers, goods with analytic subaccounts,
// and three operation types: a payment with one unnamed posting, a sale with
// two named postings (the second at half the sum) and a purchase whose goods
// account leaves the analytic subaccount to each operation.
#pragma once

#include "journals/operation_rules.h"
#include "store/schema.h"
#include "tests/store/books_fixture.h"

#include <gtest/gtest.h>

class JournalBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        a41 = b.Account(41, 0, "Товары");
        tovarA = b.Analytic(a41, "ТоварА", "Товар А");
        a50 = b.Account(50, 0, "Касса");
        a51 = b.Account(51, 0, "Расчётный счёт");
        a60 = b.Account(60, 0, "Поставщики");
        a62 = b.Account(62, 0, "Покупатели");
        a90 = b.Account(90, 0, "Продажи");
        b.books.SetProperty(CVariant::Date(MakeDate(2024, 1, 1)), schema::kDate0);
        j = b.Journal("Касса");
        pay = b.OperType(j, "Оплата поставщику");
        Name(b.Posting(j, pay, a60, a51), pay, "");
        sale = b.OperType(j, "Продажа");
        Name(b.Posting(j, sale, a62, a90), sale, "Выручка [стр. 010]");
        Name(b.Posting(j, sale, a50, a62, "1/2"), sale, "Аванс");
        buy = b.OperType(j, "Покупка");
        Name(b.Posting(j, buy, a41, a60), buy, "");
    }
    void Name(int posting, int type, const std::string& name) {
        const std::string list = schema::PostingTypes(j, type);
        b.books.SetField(CVariant(name), list, b.books.FindItem(list, posting), schema::kCor);
    }
    // Appends an operation with a date and a sum in roubles.
    int Op(int type, double date, int64_t roubles,
           const std::vector<std::pair<int, int>>& choices = {}) {
        COperationData op;
        op.type = type;
        op.date = date;
        op.sum = Currency::FromUnits(roubles);
        op.choices = choices;
        const int pos = books().GetCount(schema::Operations(j));
        books().InsertItem(schema::Operations(j), pos);
        WriteOperation(books(), j, pos, op);
        return pos;
    }
    CVariantTree& books() { return b.books; }
    static double D(int day) { return MakeDate(2024, 3, day); }

    CBooksBuilder b;
    int a41 = 0, tovarA = 0, a50 = 0, a51 = 0, a60 = 0, a62 = 0, a90 = 0;
    int j = 0, pay = 0, sale = 0, buy = 0;
};
