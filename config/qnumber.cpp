#include "config/qnumber.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space as isspace gives it in the C locale.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* SkipDigits(const char* p)
{
    while (IsDigit(*p))
        ++p;
    return p;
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

double QParseDecimal(const char* s)
{
    if (!s)
        return 0.0;
    while (IsBlank(*s))
        ++s;
    const char* p = s;
    if (*p == '+' || *p == '-')
        ++p;
    const char* intEnd = SkipDigits(p);
    bool digits = intEnd > p;
    p = intEnd;
    if (*p == '.') {
        const char* fracEnd = SkipDigits(p + 1);
        digits = digits || fracEnd > p + 1;
        p = fracEnd;
    }
    if (!digits)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (IsDigit(*e))
            p = SkipDigits(e);
    }
    // The C library rounds correctly and gives HUGE_VAL on overflow; handed
    // only the decimal text, it cannot take any other form.
    const std::string number(s, p);
    return strtod_l(number.c_str(), nullptr, CLocale());
}
