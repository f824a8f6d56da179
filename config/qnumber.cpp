#include "config/qnumber.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

void QFormatFloat(float v, char (&out)[QNUMBER_FLOAT_TEXT])
{
    // to_chars with a precision is specified as printf in the C locale.
    auto r = std::to_chars(out, out + QNUMBER_FLOAT_TEXT - 1, static_cast<double>(v),
                           std::chars_format::fixed, 6);
    *(r.ec == std::errc() ? r.ptr : out) = '\0';
}

double QParseDouble(const char* s, const char** end)
{
    if (!s) {
        if (end)
            *end = s;
        return 0.0;
    }
    char* stop = nullptr;
    double v = strtod_l(s, &stop, CLocale());
    if (end)
        *end = stop;
    return v;
}

float QParseFloat(const char* s)
{
    // IEEE narrowing is defined for every double: too large a value becomes infinite.
    return static_cast<float>(QParseDouble(s));
}
