// Numbers in the text of configuration files always use "." as the decimal
// mark, whatever the C locale says (installing the keyboard on X sets the
// locale from the environment, where a decimal comma would corrupt car.ini).
#ifndef QCONFIG_QNUMBER_H
#define QCONFIG_QNUMBER_H
// Room for any float in "%f" form (the largest float has 39 digits).
constexpr int QNUMBER_FLOAT_TEXT = 64;

// v as "%f" would give it in the C locale (six decimals: 1.5 -> "1.500000").
void QFormatFloat(float v, char (&out)[QNUMBER_FLOAT_TEXT]);
// The leading decimal number of s as atof gives it in the C locale: leading
// white space skipped, reading stops at the first character that does not
// belong to the number, no number gives 0. *end, when given, receives the
// first character not read.
double QParseDouble(const char* s, const char** end = nullptr);
// QParseDouble narrowed to float.
float QParseFloat(const char* s);
// The leading decimal number of s: leading white space, an optional sign,
// digits with at most one ".", and an exponent ("e" or "E", an optional
// sign, digits) when digits follow it; reading stops at the first character
// that does not belong to it, and no number gives 0. Unlike QParseDouble,
// "nan", "inf" and hexadecimal forms are no numbers ("0x10" gives 0).
double QParseDecimal(const char* s);

#endif
