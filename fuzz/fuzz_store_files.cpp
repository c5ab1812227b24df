// libFuzzer target: any file opened as books (a ".vek" file, a template, a
// catalogue, an exchange file, a DOS file) must be recognised or refused
// with a message, never half taken: a refused file leaves the open books as
// they were, and whatever loaded writes and reads back the same.
#include "document/vek_doc.h"
#include "fuzz/fuzz_common.h"
#include "store/store_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::CMemFile file;
    static CAppState app;
    static CScriptedPrompt prompt;
    static CVekDoc* doc = [] {
        app.programDir = fuzz::Folder();
        return new CVekDoc(app, prompt);
    }();
    static IDocHost host;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CVariantTree tree;
    StoreFileInfo info;
    if (LoadAnyStoreFile(bytes, tree, info)) {
        CVariantTree back;
        const std::string stored = fuzz::StoreBytes(tree);
        CByteReader in(stored);
        if (!back.Load(in) || back.GetSize() != tree.GetSize())
            std::abort();
    }

    doc->Books() = fuzz::SmallBooks();
    doc->SetModifiedFlag(false);
    const std::string before = fuzz::StoreBytes(doc->Books());
    prompt.messages.clear();
    if (!doc->OpenFile(file.Fill(bytes), host)) {
        if (prompt.messages.empty() || fuzz::StoreBytes(doc->Books()) != before)
            std::abort();
    }
    return 0;
}
