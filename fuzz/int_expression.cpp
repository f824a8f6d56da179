// Fuzzes EvalIntExpression: any text is evaluated safely, and its result
// does not depend on what was evaluated before.
#include "config/qexpr.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    int first = EvalIntExpression(text.c_str());
    EvalIntExpression("((((1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21");
    EvalIntExpression("-");
    if (EvalIntExpression(text.c_str()) != first)
        std::abort();
    return 0;
}
