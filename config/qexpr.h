// EvalIntExpression: the integer expression evaluator behind the tree's
// integer getters. Plain, hexadecimal ("0x1F", "$1F"), octal ("017") and
// base-2 ("#101") literals combine with | & ^ + - * x / % ~, unary minus and
// parentheses; text it cannot use adds nothing, and an empty result is 0.
//
// The text is compiled into a postfix list of at most EXPR_MAX_ITEMS items
// and run on a value stack of as many entries. Every call starts from an
// empty list and an empty stack, so a result never depends on earlier calls.
// A text that needs more items, or nests parentheses and unary operators
// deeper than EXPR_MAX_DEPTH, is read up to that point. Arithmetic wraps
// around in 32 bits; division and remainder by 0 give 0.
#ifndef QCONFIG_QEXPR_H
#define QCONFIG_QEXPR_H
constexpr int EXPR_MAX_ITEMS = 40;
constexpr int EXPR_MAX_DEPTH = 40;

// Operation codes of the postfix items beside the operator characters.
constexpr int EXPR_END = 256;
constexpr int EXPR_LITERAL = 257;
constexpr int EXPR_NEGATE = 258;
constexpr int EXPR_NOT = 259;

int EvalIntExpression(const char* text);

#endif
