// libFuzzer target: every clipboard block the program pastes, from any bytes
// another program may have put under its format: an account, an analytic
// subaccount, an operation type, a posting type, a journal, and an entry of
// each list of pages. A block is pasted whole or refused with a message, and
// the books stay readable either way.
#include "accounts/plan.h"
#include "document/vek_doc.h"
#include "fuzz/fuzz_common.h"
#include "html/page_list.h"
#include "journals/journal_list.h"
#include "journals/oper_types.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CAppState app;
    static CScriptedPrompt prompt;
    static CVekDoc* doc = [] {
        app.programDir = fuzz::Folder();
        app.developerMode = true;
        return new CVekDoc(app, prompt);
    }();
    static const CVariantTree books = fuzz::SmallBooks();

    FuzzedDataProvider in(data, size);
    const int which = in.ConsumeIntegralInRange(0, 7);
    const int row = in.ConsumeIntegralInRange(-2, 8);
    const std::string block = in.ConsumeRemainingBytesAsString();
    doc->Books() = books;
    doc->Catalogue().RemoveAll();
    app.currentJournal = 0;
    prompt.messages.clear();

    int pasted = -1;
    switch (which) {
    case 0:
        pasted = CPlan(*doc, app, prompt).PasteAccount(block);
        break;
    case 1:
        pasted = CPlan(*doc, app, prompt).PasteAnalytic(2, block);
        break;
    case 2:
        pasted = COperTypes(*doc, app, prompt).PasteType(block, row);
        break;
    case 3:
        pasted = COperTypes(*doc, app, prompt).PastePosting(0, block, row);
        break;
    case 4:
        pasted = CJournalList(*doc, app, prompt).Paste(block, row);
        break;
    default:
        pasted =
            CPageList(static_cast<PageListKind>(which - 5), *doc, app, prompt).Paste(block, row);
        break;
    }
    if (pasted < 0 && prompt.messages.empty())
        std::abort();
    CVariantTree back;
    const std::string stored = fuzz::StoreBytes(doc->Books());
    CByteReader again(stored);
    if (!back.Load(again))
        std::abort();
    return 0;
}
