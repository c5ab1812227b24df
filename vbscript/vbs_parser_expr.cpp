/*
 * Parses VBScript expressions by recursive descent, one function per precedence band from loosest
 * to tightest: Logical walks the imp, eqv, xor, or and and levels, Not sits between them and
 * Value, Value walks comparison through multiplication, then come Power, the unary sign, postfix
 * member and call chains, and Primary's literals and names. Each binary level loops left to right,
 * so operators of one level group to the left, and each node records the line of its operator
 * token. Expression, Not and Negation hold a CDepth guard, so deep nesting fails with error 1002
 * instead of exhausting the stack.
 */
#include "vbscript/vbs_parser_impl.h"

PVbsExpr CVbsParser::Expression() {
    CDepth depth(*this);
    return Logical(0);
}

const CVbsParser::COpLevels& CVbsParser::LogicalLevels() {
    // Index 0 is the loosest level; Logical(5), one past "and", falls through to Not.
    static const COpLevels levels = {{"imp"}, {"eqv"}, {"xor"}, {"or"}, {"and"}};
    return levels;
}

const CVbsParser::COpLevels& CVbsParser::ValueLevels() {
    static const COpLevels levels = {
        {"=", "<>", "<", ">", "<=", ">=", "is"}, {"&"}, {"+", "-"}, {"mod"}, {"\\"}, {"*", "/"}};
    return levels;
}

// Returns the table's own pointer for the matched operator, which becomes the node's name. Keyword
// operators such as "mod" or "is" match an unbracketed identifier by its lower-case text, so "MOD"
// matches and "[mod]" does not.
const char* CVbsParser::MatchOp(const std::vector<const char*>& ops) const {
    const CVbsToken& t = Peek();
    for (const char* op : ops)
        if ((t.kind == EVbsToken::Op && t.text == op) ||
            (t.kind == EVbsToken::Ident && !t.bracketed && t.lower == op))
            return op;
    return nullptr;
}

// Example: for "a Or b And c", level 3 reads a through level 4, sees "Or", then level 4 reads b
// And c, giving a Or (b And c); "a Or b Or c" loops at level 3 into (a Or b) Or c.
PVbsExpr CVbsParser::Logical(size_t level) {
    if (level == LogicalLevels().size())
        return Not();
    auto e = Logical(level + 1);
    while (const char* op = MatchOp(LogicalLevels()[level])) {
        // The operator's line, taken before its right operand is read, is the line of the node.
        int line = Next().line;
        e = Binary(op, std::move(e), Logical(level + 1), line);
    }
    return e;
}

PVbsExpr CVbsParser::Not() {
    CDepth depth(*this);
    // Not takes another Not or a whole Value(0) operand, so "Not a = b" is Not (a = b).
    if (IsKw("not")) {
        int line = Next().line;
        auto e = Make(EVbsExpr::Unary, line);
        e->name = "not";
        e->args.push_back(Not());
        return e;
    }
    return Value(0);
}

PVbsExpr CVbsParser::Value(size_t level) {
    if (level == ValueLevels().size())
        return Power();
    auto e = Value(level + 1);
    // A Not right operand reads a full Value(0), so "a = Not b = c" becomes a = Not (b = c).
    while (const char* op = MatchOp(ValueLevels()[level])) {
        int line = Next().line;
        // "True = Not False": Not may open the right operand.
        e = Binary(op, std::move(e), IsKw("not") ? Not() : Value(level + 1), line);
    }
    return e;
}

// "^" binds looser than the sign of its operands: -3 ^ 2 is 9, 2 ^ -1 is 0,5.
PVbsExpr CVbsParser::Power() {
    // The loop groups to the left, so 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64.
    auto e = Negation();
    while (IsOp("^")) {
        int line = Next().line;
        e = Binary("^", std::move(e), Negation(), line);
    }
    return e;
}

PVbsExpr CVbsParser::Negation() {
    CDepth depth(*this);
    // The sign's text, "-" or "+", is the node's name; recursion handles "- -x".
    if (IsOp("-") || IsOp("+")) {
        const CVbsToken& t = Next();
        auto e = Make(EVbsExpr::Unary, t.line);
        e->name = t.text;
        e->args.push_back(Negation());
        return e;
    }
    return Postfix();
}

PVbsExpr CVbsParser::Postfix() {
    PVbsExpr e = Primary();
    for (;;) {
        // Only a dot touching the previous token is member access; after a space the chain ends
        // here and the dot stays unread.
        if (IsOp(".") && !Peek().spaceBefore) {
            int line = Next().line;
            const CVbsToken& t = Peek();
            // Fail reports at the token after the dot, the one that is not a name.
            if (t.kind != EVbsToken::Ident)
                Fail(1010);
            Next();
            auto m = Make(EVbsExpr::Member, line);
            m->target = std::move(e);
            // name is the lower-case form for lookup; text keeps the written spelling.
            m->name = t.lower;
            m->text = t.text;
            e = std::move(m);
        } else if (IsOp("(")) {
            // Keeps the token index of the most recent call's opening parenthesis.
            m_lastCallParen = m_pos;
            int line = Next().line;
            auto c = Make(EVbsExpr::Call, line);
            c->target = std::move(e);
            if (!AcceptOp(")")) {
                // An argument left out, as in f(, 2) or f(1, ), becomes an Empty node so later
                // arguments keep their positions; f() has no arguments at all.
                do {
                    if (IsOp(",") || IsOp(")"))
                        c->args.push_back(Make(EVbsExpr::Empty, line));
                    else
                        c->args.push_back(Expression());
                } while (AcceptOp(","));
                ExpectOp(")", 1006);
            }
            e = std::move(c);
        } else {
            return e;
        }
    }
}

PVbsExpr CVbsParser::Primary() {
    // t refers into the token vector, which Next only steps through, so it stays valid after Next.
    const CVbsToken& t = Peek();
    int line = t.line;
    switch (t.kind) {
    case EVbsToken::Number: {
        Next();
        auto e = Make(EVbsExpr::Number, line);
        e->num = t.number;
        e->vt = t.numberType;
        return e;
    }
    case EVbsToken::String: {
        Next();
        auto e = Make(EVbsExpr::String, line);
        e->text = t.text;
        return e;
    }
    case EVbsToken::Date: {
        double d = 0;
        // The date is checked before Next, so error 1032 names the line of the literal.
        if (!VbsDateLiteral(t.text, d))
            Fail(1032);
        Next();
        auto e = Make(EVbsExpr::Date, line);
        e->num = d;
        return e;
    }
    case EVbsToken::Op:
        if (t.text == "(") {
            Next();
            // A Paren node keeps the grouping explicit in the tree instead of returning the inner
            // expression.
            auto e = Make(EVbsExpr::Paren, line);
            e->args.push_back(Expression());
            ExpectOp(")", 1006);
            return e;
        }
        if (t.text == "." && m_withDepth > 0) {
            // ".Name" inside With: a member of the With object.
            Next();
            const CVbsToken& n = Peek();
            if (n.kind != EVbsToken::Ident)
                Fail(1010);
            Next();
            // Left without a target, unlike the Member nodes built in Postfix.
            auto m = Make(EVbsExpr::Member, line);
            m->name = n.lower;
            m->text = n.text;
            return m;
        }
        // Fail never returns, so no case falls through into the Ident case.
        Fail(1023);
    case EVbsToken::Ident:
        break;
    default:
        Fail(1023);
    }
    // A bracketed name gets an empty word, so [true] or [new] is read as an ordinary name, not a
    // literal or keyword; the temporary bound to w lives as long as w.
    const std::string& w = t.bracketed ? std::string() : t.lower;
    if (w == "true" || w == "false") {
        Next();
        auto e = Make(EVbsExpr::Bool, line);
        // num holds 1 for True and 0 for False.
        e->num = w == "true" ? 1 : 0;
        return e;
    }
    if (w == "empty") {
        Next();
        return Make(EVbsExpr::Empty, line);
    }
    if (w == "null") {
        Next();
        return Make(EVbsExpr::Null, line);
    }
    if (w == "nothing") {
        Next();
        return Make(EVbsExpr::Nothing, line);
    }
    if (w == "me") {
        Next();
        return Make(EVbsExpr::Me, line);
    }
    if (w == "new") {
        Next();
        // The identifier after New becomes the node's name and text, as for a plain Name below.
        auto [name, text] = Identifier();
        auto e = Make(EVbsExpr::New, line);
        e->name = name;
        e->text = text;
        return e;
    }
    auto [name, text] = Identifier();
    auto e = Make(EVbsExpr::Name, line);
    e->name = name;
    e->text = text;
    return e;
}
