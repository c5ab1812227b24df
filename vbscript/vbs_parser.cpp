#include "vbscript/vbs_parser.h"

#include "store/variant.h"

#include <cctype>
#include <cstdlib>
#include <set>

// Thrown inside the parser only, caught by VbsParse.
struct CVbsParseFault {
    int line;
    int number;
};

class CVbsParser {
public:
    explicit CVbsParser(std::vector<CVbsToken>& tokens) : m_t(tokens) {}

    void Program(CVbsProgram& program) {
        while (!AtEnd()) {
            if (SkipSeparators())
                continue;
            program.body.push_back(Statement(true));
            EndStatement();
        }
    }

private:
    // --- token helpers -------------------------------------------------
    const CVbsToken& Peek(size_t ahead = 0) const {
        size_t i = m_pos + ahead;
        return m_t[i < m_t.size() ? i : m_t.size() - 1];
    }
    bool AtEnd() const { return Peek().kind == EVbsToken::End; }
    const CVbsToken& Next() {
        const CVbsToken& t = Peek();
        if (m_pos < m_t.size() - 1)
            ++m_pos;
        return t;
    }
    [[noreturn]] void Fail(int number) const { throw CVbsParseFault{Peek().line, number}; }

    bool IsKw(const char* kw, size_t ahead = 0) const {
        const CVbsToken& t = Peek(ahead);
        return t.kind == EVbsToken::Ident && t.lower == kw;
    }
    bool AcceptKw(const char* kw) {
        if (!IsKw(kw))
            return false;
        Next();
        return true;
    }
    void ExpectKw(const char* kw, int number) {
        if (!AcceptKw(kw))
            Fail(number);
    }
    bool IsOp(const char* op, size_t ahead = 0) const {
        const CVbsToken& t = Peek(ahead);
        return t.kind == EVbsToken::Op && t.text == op;
    }
    bool AcceptOp(const char* op) {
        if (!IsOp(op))
            return false;
        Next();
        return true;
    }
    void ExpectOp(const char* op, int number) {
        if (!AcceptOp(op))
            Fail(number);
    }
    bool AtStatementEnd() const {
        return Peek().kind == EVbsToken::EndOfStatement || Peek().kind == EVbsToken::End ||
               IsKw("else") || IsKw("elseif");
    }
    bool SkipSeparators() {
        bool any = false;
        while (Peek().kind == EVbsToken::EndOfStatement) {
            Next();
            any = true;
        }
        return any;
    }
    void EndStatement() {
        if (Peek().kind == EVbsToken::EndOfStatement || Peek().kind == EVbsToken::End)
            return;
        Fail(1025);
    }

    static bool IsReserved(const std::string& lower) {
        static const std::set<std::string> words = {
            "and",    "byref", "byval",    "call",     "case",   "class",   "const", "dim",
            "do",     "each",  "else",     "elseif",   "empty",  "end",     "eqv",   "erase",
            "exit",   "false", "for",      "function", "if",     "imp",     "in",    "is",
            "loop",   "mod",   "new",      "next",     "not",    "nothing", "null",  "on",
            "option", "or",    "preserve", "private",  "public", "redim",   "rem",   "select",
            "set",    "step",  "sub",      "then",     "to",     "true",    "until", "wend",
            "while",  "with",  "xor"};
        return words.count(lower) > 0;
    }

    std::pair<std::string, std::string> Identifier() {
        const CVbsToken& t = Peek();
        if (t.kind != EVbsToken::Ident || IsReserved(t.lower))
            Fail(1010);
        Next();
        return {t.lower, t.text};
    }

    PVbsExpr Make(EVbsExpr kind, int line) {
        auto e = std::make_unique<CVbsExpr>();
        e->kind = kind;
        e->line = line;
        return e;
    }

    // --- statements ----------------------------------------------------
    // Statements up to one of the closing keywords (not consumed).
    CVbsBody Block(std::initializer_list<const char*> closers) {
        CDepth depth(*this);
        CVbsBody body;
        for (;;) {
            if (m_pendingNext > 0)
                return body; // closed by the "Next j, i" of an inner loop
            if (SkipSeparators())
                continue;
            if (AtEnd())
                return body;
            for (const char* c : closers)
                if (IsKw(c))
                    return body;
            body.push_back(Statement(false));
            if (m_pendingNext == 0)
                EndStatement();
        }
    }

    bool IsEndOf(const char* what) const { return IsKw("end") && IsKw(what, 1); }

    CVbsBody BlockToEnd(const char* what, int number) {
        CVbsBody body;
        for (;;) {
            if (SkipSeparators())
                continue;
            if (AtEnd())
                Fail(number);
            if (IsEndOf(what)) {
                Next();
                Next();
                return body;
            }
            body.push_back(Statement(false));
            EndStatement();
        }
    }

    PVbsStmt NewStmt(EVbsStmt kind, int line) {
        auto s = std::make_unique<CVbsStmt>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    PVbsStmt Statement(bool topLevel) {
        int line = Peek().line;
        if (Peek().kind != EVbsToken::Ident) {
            if (IsOp("."))
                return CallOrAssign(line);
            Fail(1024);
        }
        if (IsKw("public") || IsKw("private")) {
            Next();
            if (IsKw("class")) {
                if (!topLevel)
                    Fail(1024);
                return Class(line);
            }
            if (IsKw("sub") || IsKw("function")) {
                if (!topLevel)
                    Fail(1024);
                return Procedure(line);
            }
            if (IsKw("const"))
                return Const(line);
            return Dim(line, EVbsStmt::Dim);
        }
        if (IsKw("dim")) {
            Next();
            return Dim(line, EVbsStmt::Dim);
        }
        if (IsKw("redim")) {
            Next();
            bool preserve = AcceptKw("preserve");
            auto s = Dim(line, EVbsStmt::ReDim);
            s->flag = preserve;
            return s;
        }
        if (IsKw("const"))
            return Const(line);
        if (IsKw("sub") || IsKw("function")) {
            if (!topLevel)
                Fail(1024);
            return Procedure(line);
        }
        if (AcceptKw("set")) {
            auto s = NewStmt(EVbsStmt::Set, line);
            s->target = Postfix();
            ExpectOp("=", 1011);
            s->value = Expression();
            return s;
        }
        if (AcceptKw("call")) {
            auto s = NewStmt(EVbsStmt::Call, line);
            s->target = Postfix();
            return s;
        }
        if (IsKw("if"))
            return If(line);
        if (IsKw("select"))
            return Select(line);
        if (IsKw("for"))
            return For(line);
        if (IsKw("do"))
            return Do(line);
        if (AcceptKw("while")) {
            auto s = NewStmt(EVbsStmt::Do, line);
            s->loop = EVbsLoop::While;
            s->value = Expression();
            s->body = Block({"wend"});
            ExpectKw("wend", 1018);
            return s;
        }
        if (AcceptKw("exit")) {
            auto s = NewStmt(EVbsStmt::Exit, line);
            // Exit names a construct that encloses it.
            bool valid = (IsKw("sub") && m_proc == "sub") ||
                         (IsKw("function") && m_proc == "function") ||
                         (IsKw("property") && m_proc == "property") ||
                         (IsKw("for") && m_forDepth > 0) || (IsKw("do") && m_doDepth > 0);
            if (!valid)
                Fail(1039);
            s->text = Next().lower;
            return s;
        }
        if (AcceptKw("on")) {
            ExpectKw("error", 1002);
            auto s = NewStmt(EVbsStmt::OnError, line);
            if (AcceptKw("resume")) {
                ExpectKw("next", 1002);
                s->flag = true;
            } else {
                ExpectKw("goto", 1002);
                if (Peek().kind != EVbsToken::Number || Peek().number != 0)
                    Fail(1002);
                Next();
            }
            return s;
        }
        if (IsKw("stop") &&
            (Peek(1).kind == EVbsToken::EndOfStatement || Peek(1).kind == EVbsToken::End)) {
            // Stop calls a debugger; without one the script goes on.
            Next();
            return NewStmt(EVbsStmt::Stop, line);
        }
        if (AcceptKw("option")) {
            ExpectKw("explicit", 1002);
            return NewStmt(EVbsStmt::Option, line);
        }
        if (AcceptKw("erase")) {
            auto s = NewStmt(EVbsStmt::Erase, line);
            auto [name, text] = Identifier();
            CVbsVar v;
            v.name = name;
            v.text = text;
            s->vars.push_back(std::move(v));
            return s;
        }
        if (AcceptKw("with")) {
            auto s = NewStmt(EVbsStmt::With, line);
            s->value = Expression();
            ++m_withDepth;
            s->body = BlockToEnd("with", 1029);
            --m_withDepth;
            return s;
        }
        if (IsKw("class")) {
            if (!topLevel)
                Fail(1024);
            return Class(line);
        }
        if (IsKw("property") || IsKw("goto") || IsKw("resume"))
            throw CVbsParseFault{line, 1051};
        if (IsKw("end") || IsKw("next") || IsKw("loop") || IsKw("wend") || IsKw("case") ||
            IsKw("else") || IsKw("elseif"))
            Fail(1024);
        return CallOrAssign(line);
    }

    PVbsStmt Dim(int line, EVbsStmt kind) {
        auto s = NewStmt(kind, line);
        do {
            CVbsVar v;
            auto [name, text] = Identifier();
            v.name = name;
            v.text = text;
            if (AcceptOp("(")) {
                v.array = true;
                if (!AcceptOp(")")) {
                    do
                        v.bounds.push_back(Expression());
                    while (AcceptOp(","));
                    ExpectOp(")", 1006);
                }
                if (kind == EVbsStmt::ReDim && v.bounds.empty())
                    Fail(1023);
            } else if (kind == EVbsStmt::ReDim) {
                Fail(1005);
            }
            s->vars.push_back(std::move(v));
        } while (AcceptOp(","));
        return s;
    }

    PVbsStmt Const(int line) {
        Next();
        auto s = NewStmt(EVbsStmt::Const, line);
        do {
            CVbsVar v;
            auto [name, text] = Identifier();
            v.name = name;
            v.text = text;
            ExpectOp("=", 1011);
            v.init = Expression();
            s->vars.push_back(std::move(v));
        } while (AcceptOp(","));
        return s;
    }

    PVbsStmt Procedure(int line) {
        auto s = NewStmt(EVbsStmt::Proc, line);
        s->proc = ProcedureBody(line);
        return s;
    }

    // Sub, Function or Property Get/Let/Set from its keyword to its End.
    std::shared_ptr<CVbsProc> ProcedureBody(int line) {
        auto proc = std::make_shared<CVbsProc>();
        proc->line = line;
        std::string kw = Next().lower;
        std::string end = kw;
        if (kw == "function") {
            proc->kind = EVbsProcKind::Function;
        } else if (kw == "property") {
            if (AcceptKw("get"))
                proc->kind = EVbsProcKind::PropertyGet;
            else if (AcceptKw("let"))
                proc->kind = EVbsProcKind::PropertyLet;
            else if (AcceptKw("set"))
                proc->kind = EVbsProcKind::PropertySet;
            else
                Fail(1002);
        }
        proc->isFunction =
            proc->kind == EVbsProcKind::Function || proc->kind == EVbsProcKind::PropertyGet;
        auto [name, text] = Identifier();
        proc->name = name;
        proc->text = text;
        if (AcceptOp("(")) {
            if (!AcceptOp(")")) {
                do {
                    CVbsParam p;
                    if (AcceptKw("byval"))
                        p.byVal = true;
                    else
                        AcceptKw("byref");
                    auto [pn, pt] = Identifier();
                    p.name = pn;
                    p.text = pt;
                    if (AcceptOp("("))
                        ExpectOp(")", 1006);
                    proc->params.push_back(std::move(p));
                } while (AcceptOp(","));
                ExpectOp(")", 1006);
            }
        }
        EndStatement();
        m_proc = end;
        proc->body = BlockToEnd(end.c_str(), end == "function" ? 1015 : end == "sub" ? 1016 : 1014);
        m_proc.clear();
        return proc;
    }

    PVbsStmt Class(int line) {
        Next();
        auto cls = std::make_shared<CVbsClass>();
        auto [name, text] = Identifier();
        cls->name = name;
        cls->text = text;
        EndStatement();
        for (;;) {
            if (SkipSeparators())
                continue;
            if (AtEnd())
                Fail(1014);
            if (IsEndOf("class")) {
                Next();
                Next();
                break;
            }
            int memberLine = Peek().line;
            bool modifier = AcceptKw("public") || AcceptKw("private");
            bool isDefault = AcceptKw("default");
            if (IsKw("sub") || IsKw("function") || IsKw("property")) {
                auto proc = ProcedureBody(memberLine);
                proc->isDefault = isDefault;
                cls->procs.push_back(proc);
            } else if (AcceptKw("dim") || modifier) {
                auto fields = Dim(memberLine, EVbsStmt::Dim);
                for (auto& v : fields->vars)
                    cls->fields.push_back(std::move(v));
            } else {
                Fail(1024);
            }
            EndStatement();
        }
        auto s = NewStmt(EVbsStmt::Class, line);
        s->cls = cls;
        return s;
    }

    PVbsStmt If(int line) {
        Next();
        auto s = NewStmt(EVbsStmt::If, line);
        CVbsBranch first;
        first.cond = Expression();
        ExpectKw("then", 1017);
        if (Peek().kind != EVbsToken::EndOfStatement || Peek().text == ":") {
            // One-line If: statements separated by ":" up to the end of the line.
            first.body = LineStatements();
            s->branches.push_back(std::move(first));
            if (AcceptKw("else")) {
                CVbsBranch other;
                other.body = LineStatements();
                s->branches.push_back(std::move(other));
            }
            if (IsEndOf("if")) {
                Next();
                Next();
            }
            return s;
        }
        first.body = Block({"elseif", "else", "end"});
        s->branches.push_back(std::move(first));
        for (;;) {
            if (AcceptKw("elseif")) {
                CVbsBranch b;
                b.cond = Expression();
                ExpectKw("then", 1017);
                b.body = Block({"elseif", "else", "end"});
                s->branches.push_back(std::move(b));
            } else if (AcceptKw("else")) {
                CVbsBranch b;
                b.body = Block({"end"});
                s->branches.push_back(std::move(b));
            } else if (IsEndOf("if")) {
                Next();
                Next();
                return s;
            } else {
                Fail(1014);
            }
        }
    }

    CVbsBody LineStatements() {
        CVbsBody body;
        for (;;) {
            while (Peek().kind == EVbsToken::EndOfStatement && Peek().text == ":")
                Next();
            if (Peek().kind == EVbsToken::EndOfStatement || AtEnd() || IsKw("else") ||
                IsEndOf("if"))
                return body;
            body.push_back(Statement(false));
            if (!(Peek().kind == EVbsToken::EndOfStatement || AtEnd() || IsKw("else") ||
                  IsEndOf("if")))
                Fail(1025);
        }
    }

    PVbsStmt Select(int line) {
        Next();
        ExpectKw("case", 1021);
        auto s = NewStmt(EVbsStmt::Select, line);
        s->value = Expression();
        EndStatement();
        SkipSeparators();
        while (!IsEndOf("select")) {
            if (AtEnd())
                Fail(1022);
            ExpectKw("case", 1021);
            CVbsCase c;
            if (AcceptKw("else")) {
                c.isElse = true;
            } else {
                do {
                    CVbsCaseItem item;
                    if (AcceptKw("is")) {
                        const CVbsToken& t = Peek();
                        if (t.kind != EVbsToken::Op ||
                            !(t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" ||
                              t.text == "<=" || t.text == ">="))
                            Fail(1002);
                        item.op = Next().text;
                        item.a = Concatenation();
                    } else {
                        item.a = Expression();
                        if (AcceptKw("to")) {
                            item.op = "to";
                            item.b = Expression();
                        }
                    }
                    c.items.push_back(std::move(item));
                } while (AcceptOp(","));
            }
            c.body = Block({"case", "end"});
            s->cases.push_back(std::move(c));
        }
        Next();
        Next();
        return s;
    }

    PVbsStmt For(int line) {
        Next();
        if (AcceptKw("each")) {
            auto s = NewStmt(EVbsStmt::ForEach, line);
            auto [name, text] = Identifier();
            s->var = name;
            s->varText = text;
            ExpectKw("in", 1046);
            s->value = Expression();
            ++m_forDepth;
            s->body = Block({"next"});
            --m_forDepth;
            EndOfFor();
            return s;
        }
        auto s = NewStmt(EVbsStmt::For, line);
        auto [name, text] = Identifier();
        s->var = name;
        s->varText = text;
        ExpectOp("=", 1011);
        s->from = Expression();
        ExpectKw("to", 1013);
        s->to = Expression();
        if (AcceptKw("step"))
            s->step = Expression();
        ++m_forDepth;
        s->body = Block({"next"});
        --m_forDepth;
        EndOfFor();
        return s;
    }

    // "Next", "Next i", or "Next j, i" closing this loop and the ones around it.
    void EndOfFor() {
        if (m_pendingNext > 0) {
            --m_pendingNext;
        } else {
            ExpectKw("next", 1020);
        }
        if (Peek().kind == EVbsToken::Ident)
            Identifier();
        if (AcceptOp(",")) {
            if (m_forDepth == 0)
                Fail(1025);
            ++m_pendingNext;
        }
    }

    PVbsStmt Do(int line) {
        Next();
        auto s = NewStmt(EVbsStmt::Do, line);
        if (AcceptKw("while")) {
            s->loop = EVbsLoop::While;
            s->value = Expression();
        } else if (AcceptKw("until")) {
            s->loop = EVbsLoop::Until;
            s->value = Expression();
        }
        ++m_doDepth;
        s->body = Block({"loop"});
        --m_doDepth;
        ExpectKw("loop", 1019);
        if (s->value == nullptr) {
            if (AcceptKw("while")) {
                s->loop = EVbsLoop::PostWhile;
                s->value = Expression();
            } else if (AcceptKw("until")) {
                s->loop = EVbsLoop::PostUntil;
                s->value = Expression();
            }
        }
        return s;
    }

    // A statement that starts with a name: an assignment or a call.
    PVbsStmt CallOrAssign(int line) {
        size_t start = m_pos;
        PVbsExpr target = Postfix();
        if (AcceptOp("=")) {
            auto s = NewStmt(EVbsStmt::Assign, line);
            s->target = std::move(target);
            s->value = Expression();
            return s;
        }
        auto s = NewStmt(EVbsStmt::Call, line);
        if (AtStatementEnd()) {
            // "Foo(x)" as a statement passes x by value, as its own expression.
            if (target->kind == EVbsExpr::Call && target->args.size() == 1 &&
                target->args[0]->kind != EVbsExpr::Empty && m_lastCallParen > start) {
                auto p = Make(EVbsExpr::Paren, line);
                p->args.push_back(std::move(target->args[0]));
                target->args[0] = std::move(p);
            }
            s->target = std::move(target);
            return s;
        }
        // "Foo (a) + 1, b": the parenthesis opened the first argument, not a
        // call list. Go back to it and read the arguments anew.
        if (target->kind == EVbsExpr::Call && m_lastCallParen > start &&
            m_t[m_lastCallParen].spaceBefore && target->args.size() == 1 &&
            target->target->kind != EVbsExpr::Call) {
            m_pos = m_lastCallParen;
            target = std::move(target->target);
        }
        auto call = Make(EVbsExpr::Call, line);
        call->target = std::move(target);
        do {
            if (IsOp(",") || AtStatementEnd())
                call->args.push_back(Make(EVbsExpr::Empty, line));
            else
                call->args.push_back(Expression());
        } while (AcceptOp(","));
        s->target = std::move(call);
        return s;
    }

    // --- expressions ---------------------------------------------------
    PVbsExpr Binary(const char* op, PVbsExpr a, PVbsExpr b, int line) {
        auto e = Make(EVbsExpr::Binary, line);
        e->name = op;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    PVbsExpr Expression() {
        CDepth depth(*this);
        return Logical(0);
    }

    // Binary operators by level, loosest first: the logical ones above Not,
    // the others between Not and the unary minus.
    using COpLevels = std::vector<std::vector<const char*>>;
    static const COpLevels& LogicalLevels() {
        static const COpLevels levels = {{"imp"}, {"eqv"}, {"xor"}, {"or"}, {"and"}};
        return levels;
    }
    static const COpLevels& ValueLevels() {
        static const COpLevels levels = {{"=", "<>", "<", ">", "<=", ">=", "is"},
                                         {"&"},
                                         {"+", "-"},
                                         {"mod"},
                                         {"\\"},
                                         {"*", "/"}};
        return levels;
    }
    const char* MatchOp(const std::vector<const char*>& ops) const {
        const CVbsToken& t = Peek();
        for (const char* op : ops)
            if ((t.kind == EVbsToken::Op && t.text == op) ||
                (t.kind == EVbsToken::Ident && t.lower == op))
                return op;
        return nullptr;
    }
    PVbsExpr Logical(size_t level) {
        if (level == LogicalLevels().size())
            return Not();
        auto e = Logical(level + 1);
        while (const char* op = MatchOp(LogicalLevels()[level])) {
            int line = Next().line;
            e = Binary(op, std::move(e), Logical(level + 1), line);
        }
        return e;
    }
    PVbsExpr Not() {
        CDepth depth(*this);
        if (IsKw("not")) {
            int line = Next().line;
            auto e = Make(EVbsExpr::Unary, line);
            e->name = "not";
            e->args.push_back(Not());
            return e;
        }
        return Value(0);
    }
    PVbsExpr Value(size_t level) {
        if (level == ValueLevels().size())
            return Negation();
        auto e = Value(level + 1);
        while (const char* op = MatchOp(ValueLevels()[level])) {
            int line = Next().line;
            e = Binary(op, std::move(e), Value(level + 1), line);
        }
        return e;
    }
    // Below comparison: the operand of "Case Is >".
    PVbsExpr Concatenation() { return Value(1); }
    PVbsExpr Negation() {
        CDepth depth(*this);
        if (IsOp("-") || IsOp("+")) {
            const CVbsToken& t = Next();
            auto e = Make(EVbsExpr::Unary, t.line);
            e->name = t.text;
            e->args.push_back(Negation());
            return e;
        }
        return Power();
    }
    PVbsExpr Power() {
        auto e = Postfix();
        while (IsOp("^")) {
            int line = Next().line;
            // The exponent may carry its own sign: 2 ^ -1.
            PVbsExpr rhs;
            if (IsOp("-") || IsOp("+")) {
                const CVbsToken& t = Next();
                rhs = Make(EVbsExpr::Unary, t.line);
                rhs->name = t.text;
                rhs->args.push_back(Postfix());
            } else {
                rhs = Postfix();
            }
            e = Binary("^", std::move(e), std::move(rhs), line);
        }
        return e;
    }

    PVbsExpr Postfix() {
        PVbsExpr e = Primary();
        for (;;) {
            if (IsOp(".") && !Peek().spaceBefore) {
                int line = Next().line;
                const CVbsToken& t = Peek();
                if (t.kind != EVbsToken::Ident)
                    Fail(1010);
                Next();
                auto m = Make(EVbsExpr::Member, line);
                m->target = std::move(e);
                m->name = t.lower;
                m->text = t.text;
                e = std::move(m);
            } else if (IsOp("(")) {
                m_lastCallParen = m_pos;
                int line = Next().line;
                auto c = Make(EVbsExpr::Call, line);
                c->target = std::move(e);
                if (!AcceptOp(")")) {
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

    PVbsExpr Primary() {
        const CVbsToken& t = Peek();
        int line = t.line;
        switch (t.kind) {
        case EVbsToken::Number: {
            Next();
            auto e = Make(EVbsExpr::Number, line);
            e->num = t.number;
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
                auto m = Make(EVbsExpr::Member, line);
                m->name = n.lower;
                m->text = n.text;
                return m;
            }
            Fail(1023);
        case EVbsToken::Ident:
            break;
        default:
            Fail(1023);
        }
        const std::string& w = t.lower;
        if (w == "true" || w == "false") {
            Next();
            auto e = Make(EVbsExpr::Bool, line);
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

    // Nesting deep enough to exhaust the stack is refused as a syntax error.
    static constexpr int kMaxDepth = 200;
    struct CDepth {
        explicit CDepth(CVbsParser& parser) : p(parser) {
            if (++p.m_depth > kMaxDepth)
                p.Fail(1002);
        }
        ~CDepth() { --p.m_depth; }
        CVbsParser& p;
    };
    int m_depth = 0;

    std::vector<CVbsToken>& m_t;
    size_t m_pos = 0;
    size_t m_lastCallParen = 0;
    int m_withDepth = 0;
    int m_forDepth = 0;
    int m_doDepth = 0;
    int m_pendingNext = 0; // loops still to close after "Next j, i"
    std::string m_proc;    // "sub" or "function" inside a procedure
};

bool VbsParse(std::string_view source, int firstLine, CVbsProgram& program,
              CVbsSyntaxError& error) {
    std::vector<CVbsToken> tokens;
    if (!VbsTokenize(source, firstLine, tokens, error))
        return false;
    try {
        CVbsParser parser(tokens);
        parser.Program(program);
    } catch (const CVbsParseFault& fault) {
        error.line = fault.line;
        error.number = fault.number;
        error.message = VbsErrorMessage(fault.number);
        return false;
    }
    return true;
}

// --- date literals -----------------------------------------------------

static bool ReadInt(std::string_view s, size_t& pos, int& value) {
    size_t start = pos;
    value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 5)
        value = value * 10 + (s[pos++] - '0');
    return pos > start;
}

static void SkipBlanks(std::string_view s, size_t& pos) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
}

bool VbsDateLiteral(std::string_view s, double& date) {
    DateParts parts;
    size_t pos = 0;
    SkipBlanks(s, pos);
    bool haveDate = false;
    // A date part: m/d/y, m-d-y or y-m-d (literals are always in US order).
    size_t save = pos;
    int a, b, c;
    if (ReadInt(s, pos, a) && pos < s.size() && (s[pos] == '/' || s[pos] == '-')) {
        char sep = s[pos++];
        if (!ReadInt(s, pos, b))
            return false;
        if (pos < s.size() && s[pos] == sep) {
            ++pos;
            if (!ReadInt(s, pos, c))
                return false;
        } else {
            return false; // "1/2" without a year is not accepted here
        }
        if (pos - save >= 4 && a > 31) { // y-m-d
            parts.year = a;
            parts.month = b;
            parts.day = c;
        } else {
            parts.month = a;
            parts.day = b;
            parts.year = c < 30 && c < 100 ? 2000 + c : (c < 100 ? 1900 + c : c);
        }
        haveDate = true;
    } else {
        pos = save;
    }
    SkipBlanks(s, pos);
    bool haveTime = false;
    if (pos < s.size()) {
        int h, m = 0, sec = 0;
        if (!ReadInt(s, pos, h))
            return false;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadInt(s, pos, m))
                return false;
            if (pos < s.size() && s[pos] == ':') {
                ++pos;
                if (!ReadInt(s, pos, sec))
                    return false;
            }
        }
        SkipBlanks(s, pos);
        if (pos + 1 < s.size() + 1 && pos < s.size()) {
            std::string suffix;
            for (; pos < s.size(); ++pos)
                suffix += static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
            while (!suffix.empty() && suffix.back() == ' ')
                suffix.pop_back();
            if (suffix == "PM" && h < 12)
                h += 12;
            else if (suffix == "AM" && h == 12)
                h = 0;
            else if (suffix != "AM" && suffix != "PM")
                return false;
        }
        if (h > 23 || m > 59 || sec > 59)
            return false;
        parts.hour = h;
        parts.minute = m;
        parts.second = sec;
        haveTime = true;
    }
    if (!haveDate && !haveTime)
        return false;
    if (!haveDate) {
        date = (parts.hour * 3600 + parts.minute * 60 + parts.second) / 86400.0;
        return true;
    }
    return EncodeDateTime(parts, date);
}
