// libFuzzer target: the catalogue "htmlist" of the program folder, any bytes:
// read or refused with a message and left empty; every list of it
// answers for each of its entries (kind, name, files, the commands on it) and
// checks a new entry against them.
#include "document/vek_doc.h"
#include "fuzz/fuzz_common.h"
#include "html/page_list.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CAppState app;
    static const bool ready = [] {
        app.programDir = fuzz::Folder();
        app.developerMode = true;
        return true;
    }();
    (void)ready;
    {
        std::ofstream out(app.ProgramFile("htmlist"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CScriptedPrompt prompt;
    CVekDoc doc(app, prompt);
    for (PageListKind kind :
         {PageListKind::Reports, PageListKind::DataSets, PageListKind::DocJournals}) {
        CPageList list(kind, doc, app, prompt);
        const int count = std::min(list.Count(), 64);
        for (int pos = -1; pos <= count; ++pos) {
            list.CanAdd();
            list.CanChange(pos);
            list.CanDelete(pos);
            list.CanMoveUp(pos);
            list.CanMoveDown(pos);
            if (pos < 0 || pos >= count)
                continue;
            list.NameAt(pos);
            list.KindAt(pos);
            list.FilesAt(pos);
            list.AsDelivered(pos);
            if (list.CanChange(pos))
                list.ChangeForm(pos);
            std::string block;
            if (list.CanCopy(pos))
                list.Copy(pos, block);
        }
        list.Names();
        // The checks of a new entry read every name of the list.
        list.Check(CPageEntryForm{-1, "Новая страница", 0});
    }
    return 0;
}
