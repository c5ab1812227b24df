// libFuzzer target: the translator on script text alone, as a script block
// holds it and as code a script hands to Eval, Execute or ExecuteGlobal. Any
// text translates or is refused with a syntax error; it never takes the
// program down. The seeds are the scripts of the translator's tests.
#include "vbscript/vbs_translator.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    VbsTranslateScript(text);
    VbsTranslateDynamic(text, kVbsEval);
    VbsTranslateDynamic(text, kVbsExecute);
    VbsTranslateDynamic(text, kVbsExecuteGlobal);
    return 0;
}
