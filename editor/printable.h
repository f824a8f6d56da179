// Outside text (file names, values quoted from setup.cfg) as it may be
// shown on a terminal or in the message window: nothing in it can act as a
// terminal control sequence.
#ifndef CARSETUP_EDITOR_PRINTABLE_H
#define CARSETUP_EDITOR_PRINTABLE_H
#include <string>

// text (UTF-8) with the C0 controls, DEL and the C1 controls U+0080..U+009F
// each shown as \xNN (NN the code point in two lower-case hex digits), every
// byte that is not part of a valid UTF-8 sequence as \xNN of the byte, and
// a backslash as \\; all other characters stay as they are.
std::string Printable(const std::string& text);

#endif
