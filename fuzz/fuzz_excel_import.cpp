// libFuzzer target: the import of a spreadsheet's HTML into a page takes any
// page and any sheet: it completes or stops with a message, and its caret
// stays inside the page it leaves.
#include "editor/excel_import.h"
#include "fuzz/fuzz_common.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::CMemFile file;
    FuzzedDataProvider in(data, size);
    const bool reportPage = in.ConsumeBool();
    std::string page = in.ConsumeRandomLengthString(size);
    const std::string sheet = in.ConsumeRemainingBytesAsString();
    CScriptedPrompt prompt;
    ExcelImportParams params = ReadImportParams(page);
    ImportParamsText(params);
    ParsePageRanges(page);
    RowComments(page, 1, 40, 2);
    const ImportOutcome outcome = ImportSpreadsheet(page, params, sheet, reportPage, prompt);
    if (outcome.caret > page.size() || (!outcome.completed && prompt.messages.empty()))
        std::abort();
    std::string utf8;
    ReadSpreadsheetHtml(file.Fill(sheet), utf8);
    return 0;
}
