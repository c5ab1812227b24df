// libFuzzer target: the clipboard block of documents of a document journal,
// any bytes, pasted with any choice of the paste dialog: pasted whole or
// refused with a message and the books left as they were; pasted documents
// show in the table, are found and copy back.
#include "document/vek_doc.h"
#include "fuzz/fuzz_common.h"
#include "html/doc_block.h"
#include "html/doc_journal.h"
#include "html/page_list.h"
#include "store/store_file.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CAppState app;
    static CScriptedPrompt prompt;
    static CVekDoc* doc = [] {
        app.programDir = fuzz::Folder();
        app.developerMode = true;
        if (!WriteFileAtomically(app.ProgramFile("htmlist"), fuzz::StoreBytes(CVariantTree())))
            std::abort();
        auto* d = new CVekDoc(app, prompt);
        CPageList list(PageListKind::DocJournals, *d, app, prompt);
        CPageEntryForm form{-1, "Счета", 0};
        if (list.Add(form, 0) < 0)
            std::abort();
        app.currentDocJournal = 0;
        CDocJournal journal(*d, app, prompt);
        if (!journal.Load())
            std::abort();
        CDocForm first = journal.NewForm(MakeDate(2024, 1, 10));
        first.comment = "Первый";
        journal.Add(first, 0);
        return d;
    }();
    static const CVariantTree start = doc->Books();
    static const std::string startBytes = fuzz::StoreBytes(start);

    FuzzedDataProvider in(data, size);
    const int row = in.ConsumeIntegralInRange(-1, 2);
    CDocPasteChoice choice;
    choice.renumber = in.ConsumeBool();
    choice.zeroSums = in.ConsumeBool();
    choice.date = MakeDate(2024, 2, 1);
    choice.firstNumber = in.ConsumeRandomLengthString(24);
    const std::string block = in.ConsumeRemainingBytesAsString();

    doc->Books() = start;
    prompt.messages.clear();
    CDocJournal journal(*doc, app, prompt);
    if (!journal.Load())
        std::abort();
    const std::vector<int> pasted = journal.Paste(block, row, choice);
    if (pasted.empty()) {
        CDocBlock read;
        if (!ReadDocBlock(block, journal.OneColumn(), read) && prompt.messages.empty())
            std::abort();
        if (fuzz::StoreBytes(doc->Books()) != startBytes)
            std::abort();
        return 0;
    }
    const int columns = static_cast<int>(journal.ColumnHeads().size());
    for (int r = 0; r < journal.Count(); ++r)
        for (int c = 0; c < columns; ++c)
            journal.CellText(r, c);
    journal.ProposedNumber();
    journal.FindNext(-1, "1", true, false);
    CDocBlock back;
    if (!ReadDocBlock(journal.Copy(pasted), journal.OneColumn(), back) ||
        back.documents.size() != pasted.size())
        std::abort();
    return 0;
}
