// Printable: outside text shown on a terminal or in the message window, with
// everything that could act as a control escaped and the rest kept.
#include "editor/printable.h"

#include <gtest/gtest.h>

namespace {

// Well-formed UTF-8 is kept except for control characters; a malformed sequence is escaped byte by
// byte. Backslashes are doubled, so a literal \x41 in the input cannot pass for an escape.
TEST(Printable, EscapesControlsBackslashesAndBytesThatAreNoUtf8)
{
    const struct
    {
        const char* what;
        // A std::string, since a plain char pointer would end the text at the NUL inside.
        std::string text;
        // Some literals are split because \x takes in every hex digit that follows: "\x9bb" would
        // be one escape, not a byte and a letter.
        std::string shown;
    } cases[] = {
        {"plain", "race.setup", "race.setup"},
        {"C0 and an escape sequence", "\x01\x1b[31mesc.setup", "\\x01\\x1b[31mesc.setup"},
        {"tab, line feed, carriage return", "a\tb\nc\r", "a\\x09b\\x0ac\\x0d"},
        {"NUL inside", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"C1 CSI and NEL, as code points",
         "\xc2\x9b"
         "2J\xc2\x85",
         "\\x9b2J\\x85"},
        {"C1 bounds", "\xc2\x80\xc2\x9f", "\\x80\\x9f"},
        {"just beyond C1 stays", "\xc2\xa0\xc2\xa9", "\xc2\xa0\xc2\xa9"},
        {"backslash", "C:\\cars\\x41", "C:\\\\cars\\\\x41"},
        {"UTF-8 stays", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97"},
        {"a byte that starts nothing", "bad\xff.setup", "bad\\xff.setup"},
        {"a stray continuation byte",
         "a\x9b"
         "b",
         "a\\x9bb"},
        {"a cut sequence at the end", "a\xe2\x82", "a\\xe2\\x82"},
        {"a cut sequence before ASCII",
         "\xe2\x82"
         "a",
         "\\xe2\\x82a"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong three bytes", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"highest code point stays", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"empty", "", ""},
    };
    // A cut sequence must not swallow its neighbour: e2 82 before "a" gives two escapes, then the
    // "a" itself.
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.text), c.shown) << c.what;
}

} // namespace
