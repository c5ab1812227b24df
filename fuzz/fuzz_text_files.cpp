// libFuzzer target: the text files the program reads from its folder, any
// bytes: journal descriptions, style sheets with their margins, page files
// with their integrity comment, and the clipboard block of a list of pages.
#include "document/style_margins.h"
#include "fuzz/fuzz_common.h"
#include "html/journal_description.h"
#include "html/page_entry_block.h"
#include "html/page_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::CMemFile file;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = file.Fill(bytes);

    CJournalDescription description;
    if (!ReadJournalDescription(path, description) ||
        description.params.size() > CJournalDescription::kMaxParams)
        std::abort();

    CStyleMargins margins;
    if (ReadStyleMargins(path, margins)) {
        std::string css = ReplaceStyleValue(bytes, "DIV.page1P", "left:", "12mm");
        StyleValue(css, "DIV.page1P", "left:");
    }

    std::string text;
    if (ReadTextFile(path, text)) {
        StoredIntegrityValue(text);
        PassesIntegrityCheck(text);
        TextSpan body = FindTagContent(text, "<BODY", "</BODY>", 0, true);
        if (body.found && (body.begin > body.end || body.end > text.size()))
            std::abort();
    }
    ReadPageFileText(path, text);

    for (size_t texts : {1, 2, 3}) {
        CPageEntryBlock block;
        if (ReadPageEntryBlock(bytes, texts, block)) {
            CPageEntryBlock back;
            if (!ReadPageEntryBlock(WritePageEntryBlock(block), texts, back))
                std::abort();
        }
    }
    return 0;
}
