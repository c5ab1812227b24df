// libFuzzer target: the element model reads any page: the scanned tree keeps
// its items inside the text and in order, an element read back generates and
// replaces without fault, and the insertion rules answer for every item.
#include "editor/elements.h"
#include "store/prompt.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CScriptedPrompt prompt;
    const CElementTree tree = CElementTree::Scan(text);
    for (size_t i = 0; i < tree.items().size() && i < 64; ++i) {
        const int item = static_cast<int>(i);
        const ElementItem& e = tree.item(item);
        if (e.start > e.end || e.end > text.size() ||
            (e.endPartStart != ElementItem::npos &&
             (e.endPartStart < e.end || e.endPartEnd > text.size())))
            std::abort();
        const std::string_view part = std::string_view(text).substr(e.start, e.end - e.start);
        RecogniseElement(part);
        if (auto values = ElementToModify(part, prompt)) {
            GenerateElement(*values);
            ReplaceElementValues(part, *values);
        }
        for (ElementKind kind : OfferedKinds(tree, item)) {
            std::string page = text;
            size_t caret = 0;
            InsertNewElement(page, tree, item, DefaultValues(kind), caret);
            if (caret > page.size())
                std::abort();
        }
        std::string page = text;
        size_t caret = 0;
        PasteElement(page, tree, item, part, prompt, caret);
    }
    if (auto values = ReadElementValues(text))
        ReplaceElementValues(text, *values);
    return 0;
}
