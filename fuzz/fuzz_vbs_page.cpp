// libFuzzer target: any text given to the page translator must come back as
// a page, whatever VBScript or HTML it holds.
#include "vbscript/vbs_translator.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    VbsTranslatePage(text);
    VbsTranslateScript(text);
    return 0;
}
