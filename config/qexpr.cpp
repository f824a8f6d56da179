// Integer expression evaluator: scanner, recursive-descent compiler to a
// postfix list, and the stack machine that runs the list.
#include "config/qexpr.h"

#include <cstdint>
#include <cstring>

namespace {

// op is an operator character or one of the codes from 256 up, which no character can equal; value
// counts only for EXPR_LITERAL.
struct ExprItem
{
    int op;
    int value;
};

// current normally mirrors text[position]. ReadLiteral moves position alone, and ParseFactor then
// brings the two together again.
struct ExprState
{
    const char* text = nullptr;
    int length = 0;
    int position = -1;
    int current = EXPR_END;
    ExprItem items[EXPR_MAX_ITEMS];
    int itemCount = 0;
    int lastLiteral = 0;
    int depth = 0;
    bool full = false; // capacity reached: the rest of the text is not read
};

void ParseOrExpr(ExprState& s);

void NextExprChar(ExprState& s)
{
    if (s.full) {
        s.current = EXPR_END;
        return;
    }
    ++s.position;
    // Only the space character is skipped; TAB is an ordinary character.
    while (s.position < s.length && s.text[s.position] == ' ')
        ++s.position;
    if (s.position >= s.length) {
        s.position = s.length;
        s.current = EXPR_END;
    } else {
        // Bytes from 0x80 up become negative here, so no character can be taken for EXPR_END
        // (256).
        s.current = static_cast<signed char>(s.text[s.position]);
    }
}

// Makes the operator loops see EXPR_END and return one after another. Operators still waiting for
// their right side are emitted on the way out while the list has room.
void StopReading(ExprState& s)
{
    s.full = true;
    s.current = EXPR_END;
}

// Takes a literal's value from lastLiteral, so ReadLiteral must set that first. An item that finds
// the list full is dropped.
void EmitExprItem(ExprState& s, int op)
{
    if (s.itemCount >= EXPR_MAX_ITEMS) {
        StopReading(s);
        return;
    }
    s.items[s.itemCount].op = op;
    s.items[s.itemCount].value = op == EXPR_LITERAL ? s.lastLiteral : 0;
    ++s.itemCount;
}

int DigitValue(char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// Reads digits of the base from the position on; literals wrap in 32 bits.
void ReadLiteral(ExprState& s, int base)
{
    // Unsigned, so that overflow is defined: $FFFFFFFF ends as -1 in lastLiteral.
    uint32_t value = 0;
    while (s.position < s.length) {
        int d = DigitValue(s.text[s.position], base);
        if (d < 0)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
        ++s.position;
    }
    s.lastLiteral = static_cast<int>(value);
    EmitExprItem(s, EXPR_LITERAL);
}

void ParsePrimary(ExprState& s)
{
    switch (s.current) {
    case '#':
        NextExprChar(s);
        ReadLiteral(s, 2);
        break;
    case '$':
        NextExprChar(s);
        ReadLiteral(s, 16);
        break;
    case '0':
        NextExprChar(s);
        // After a leading 0, x marks a hexadecimal literal, so 0x10 is 16; 2x10 reaches
        // ParseMulExpr instead and gives 20.
        if (s.current == 'x' || s.current == 'X') {
            NextExprChar(s);
            ReadLiteral(s, 16);
        } else {
            // The leading 0 is already consumed: 017 reads 1, then 1*8+7, giving 15. A plain 0
            // finds no further digit and still emits 0.
            ReadLiteral(s, 8);
        }
        break;
    case '-':
        NextExprChar(s);
        ParseOrExpr(s);
        EmitExprItem(s, EXPR_NEGATE);
        break;
    case '+':
        NextExprChar(s);
        ParseOrExpr(s);
        break;
    case '~':
        NextExprChar(s);
        ParseOrExpr(s);
        EmitExprItem(s, EXPR_NOT);
        break;
    default:
        if (s.current >= '1' && s.current <= '9')
            ReadLiteral(s, 10);
        break;
    }
}

void ParseFactor(ExprState& s)
{
    if (s.current == '(') {
        NextExprChar(s);
        ParseOrExpr(s);
        if (s.current == ')')
            NextExprChar(s);
        else
            s.current = EXPR_END;
        // Returning here skips the step back below, which would read the character again and undo
        // the EXPR_END set for a missing parenthesis.
        return;
    }
    ParsePrimary(s);
    // Resume the scan on the character after the literal; after a character
    // that starts nothing this lands on it again (so it ends the expression),
    // except at the very first position, where it is skipped.
    if (s.position > 0)
        --s.position;
    NextExprChar(s);
}

// Emits an operator after its right operand, so operators of one level group from the left: 20/5/2
// becomes 20 5 / 2 / and gives 2. The levels above work the same way.
void ParseMulExpr(ExprState& s)
{
    ParseFactor(s);
    while (s.current == '*' || s.current == 'x' || s.current == '/' || s.current == '%') {
        int op = s.current == 'x' ? '*' : s.current;
        NextExprChar(s);
        ParseFactor(s);
        EmitExprItem(s, op);
    }
}

void ParseAddExpr(ExprState& s)
{
    ParseMulExpr(s);
    while (s.current == '+' || s.current == '-') {
        int op = s.current;
        NextExprChar(s);
        ParseMulExpr(s);
        EmitExprItem(s, op);
    }
}

// & and ^ share one level, unlike in C: 6^3&1 is (6^3)&1, which is 1, where C gives 7.
void ParseXorAndExpr(ExprState& s)
{
    ParseAddExpr(s);
    while (s.current == '&' || s.current == '^') {
        int op = s.current;
        NextExprChar(s);
        ParseAddExpr(s);
        EmitExprItem(s, op);
    }
}

void ParseOrExpr(ExprState& s)
{
    // Counted here because parentheses and unary operators both recurse through this call. The
    // outermost call takes one level, so 39 can be nested and the 40th stops the reading.
    if (++s.depth > EXPR_MAX_DEPTH) {
        StopReading(s);
    } else {
        ParseXorAndExpr(s);
        while (s.current == '|') {
            NextExprChar(s);
            ParseXorAndExpr(s);
            EmitExprItem(s, '|');
        }
    }
    --s.depth;
}

int Apply(int op, int left, int right)
{
    // Sums and products use unsigned copies because signed overflow is undefined: 2147483647+1
    // gives -2147483648.
    uint32_t l = static_cast<uint32_t>(left), r = static_cast<uint32_t>(right);
    switch (op) {
    case '|':
        return left | right;
    case '&':
        return left & right;
    case '^':
        return left ^ right;
    case '+':
        return static_cast<int>(l + r);
    case '-':
        return static_cast<int>(l - r);
    case '*':
        return static_cast<int>(l * r);
    case '/':
        if (right == 0)
            return 0;
        if (right == -1)
            return static_cast<int>(0u - l); // the most negative int wraps to itself
        return left / right;
    case '%':
        // A remainder by -1 is 0 for any left side, and computing it for the most negative int
        // would overflow.
        if (right == 0 || right == -1)
            return 0;
        return left % right;
    default:
        return 0;
    }
}

// index is the next free slot. For 2+3*4 the list is 2 3 4 * +: the stack grows to 2 3 4, * leaves
// 2 12, and + leaves 14, the entry just below index.
int RunItems(const ExprState& s)
{
    int stack[EXPR_MAX_ITEMS] = {};
    int index = 0;
    for (int i = 0; i < s.itemCount; ++i) {
        const ExprItem& item = s.items[i];
        if (item.op == EXPR_LITERAL) {
            stack[index] = item.value;
        } else if (item.op == EXPR_NEGATE || item.op == EXPR_NOT) {
            if (index > 0)
                --index;
            uint32_t v = static_cast<uint32_t>(stack[index]);
            stack[index] = static_cast<int>(item.op == EXPR_NEGATE ? 0u - v : ~v);
        } else {
            // With one entry on the stack it is both operands (1+ gives 2).
            if (index > 0)
                --index;
            // The right operand was emitted last and so lies on top; the order matters for - / and
            // %.
            int right = stack[index];
            if (index > 0)
                --index;
            stack[index] = Apply(item.op, stack[index], right);
        }
        if (index < EXPR_MAX_ITEMS - 1)
            ++index;
    }
    return index > 0 ? stack[index - 1] : 0;
}

} // namespace

int EvalIntExpression(const char* text)
{
    if (!text || !*text)
        return 0;
    ExprState s;
    s.text = text;
    size_t len = std::strlen(text);
    s.length = len > 0x7fffffff ? 0x7fffffff : static_cast<int>(len);
    NextExprChar(s);
    if (s.current != EXPR_END)
        ParseOrExpr(s);
    return RunItems(s);
}
