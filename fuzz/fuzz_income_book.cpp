// libFuzzer target: the clipboard block of rows of the income and expense
// book, any bytes: pasted whole or refused with a message and the book left
// as it was; the pasted rows show, sort, add up and copy back.
#include "fuzz/fuzz_common.h"
#include "journals/income_book.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CVariantTree start = [] {
        CVariantTree books;
        CScriptedPrompt prompt;
        CIncomeBook book(books, prompt);
        CBookRow row;
        row.date = MakeDate(2024, 3, 1);
        row.Text(4) = "Покупка";
        row.Text(8) = "100,50";
        book.Add(0, row);
        row.date = MakeDate(2024, 5, 1);
        row.Text(20) = "2000";
        book.Add(1, row);
        return books;
    }();
    FuzzedDataProvider in(data, size);
    const int pos = in.ConsumeIntegralInRange(-1, 3);
    const int how = in.ConsumeIntegralInRange(0, 3);
    const std::string block = in.ConsumeRemainingBytesAsString();

    CVariantTree books = start;
    CScriptedPrompt prompt;
    CIncomeBook book(books, prompt);
    const double newDate = MakeDate(2024, 4, 15);
    const std::vector<int> pasted = book.Paste(pos, block, (how & 1) ? &newDate : nullptr, how & 2);
    if (pasted.empty()) {
        if (prompt.messages.empty() || fuzz::StoreBytes(books) != fuzz::StoreBytes(start))
            std::abort();
        return 0;
    }
    for (int r = 0; r < book.Count(); ++r)
        for (int c = 1; c <= kBookColumns; ++c)
            book.CellText(r, c);
    for (int year : BookPrintYears(book, 2024))
        book.YearTotals(year);
    std::vector<CBookRow> back;
    if (!ReadBookBlock(book.Copy(pasted), back) || back.size() != pasted.size())
        std::abort();
    book.CopyText(pasted);
    return 0;
}
