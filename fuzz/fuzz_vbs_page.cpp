// libFuzzer target: any text given to the page translator must come back as
// a page, whatever VBScript or HTML it holds; as a script, and as code a
// script hands to Eval, Execute or ExecuteGlobal, it must translate or be
// refused with a syntax error.
#include "vbscript/vbs_translator.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    VbsTranslatePage(text);
    VbsTranslateScript(text);
    VbsTranslateDynamic(text, kVbsEval);
    VbsTranslateDynamic(text, kVbsExecute);
    VbsTranslateDynamic(text, kVbsExecuteGlobal);
    return 0;
}
