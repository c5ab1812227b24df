// libFuzzer target: any text in the calculator gives a number or one of its
// numbered error messages, with the turnover functions answered from books.
#include "fuzz/fuzz_common.h"
#include "turnover/expr_evaluator.h"
#include "turnover/turnover.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CVariantTree books = fuzz::SmallBooks();
    static CVariantTree results;
    // As in the program, a function that fails is reported and counts 0.
    static CScriptedPrompt failures;
    static CTurnoverEngine engine(books, results, CTurnoverOptions{false, false, &failures});
    failures.messages.clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    CExprEvaluator evaluator(&engine);
    double value = 0;
    if (!evaluator.Evaluate(text, value) && evaluator.Error().empty())
        std::abort();
    std::string expression = text;
    if (evaluator.Calculate(expression).empty())
        std::abort();
    return 0;
}
