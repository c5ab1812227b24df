// A small set of books for the initial balances: a plain account, an account
// with subaccounts, and an account with analytic subaccounts, held by a
// document in a folder of its own.
#pragma once

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/schema.h"
#include "tests/common/temp_folder.h"
#include "tests/store/books_fixture.h"

#include <gtest/gtest.h>

#include <memory>

class BeginBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.programDir = folder.path();
        // The chart in its own order.
        a41 = b.Account(41, 0, "Товары");
        others41 = 0;
        tovarB = b.Analytic(a41, "ТоварБ", "Товар Б");
        tovarA = b.Analytic(a41, "ТоварА", "Товар А");
        a50 = b.Account(50, 0, "Касса");
        a60 = b.Account(60, 0, "Расчёты с поставщиками");
        a6001 = b.Account(60, 1, "Поставщик 1");
        a6002 = b.Account(60, 2, "Поставщик 2");
        b.books.SetProperty(CVariant::Date(MakeDate(2024, 1, 1)), schema::kDate0);
        b.books.SetProperty(CVariant::Date(MakeDate(2024, 1, 1)), schema::kDate1);
        b.books.SetProperty(CVariant::Date(MakeDate(2024, 3, 31)), schema::kDate2);
        doc = std::make_unique<CVekDoc>(app, docPrompt);
        b.books.CopyTo(doc->Books());
        doc->SetModifiedFlag(false);
        doc->SetRecalc(false);
    }

    CVariantTree& books() { return doc->Books(); }

    CTempFolder folder;
    CAppState app;
    CScriptedPrompt docPrompt; // the missing catalogue of the empty folder
    CScriptedPrompt prompt;
    CBooksBuilder b;
    std::unique_ptr<CVekDoc> doc;
    int a41 = 0, a50 = 0, a60 = 0, a6001 = 0, a6002 = 0;
    int others41 = 0, tovarA = 0, tovarB = 0;
};
