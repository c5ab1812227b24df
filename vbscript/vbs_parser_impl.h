#pragma once
// The recursive-descent parser of VBScript, internal to the parser: its
// statements are read in vbs_parser.cpp, its expressions in
// vbs_parser_expr.cpp.

#include "vbscript/vbs_parser.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Thrown inside the parser only, caught by VbsParse.
struct CVbsParseFault {
    int line;
    int number;
};

class CVbsParser {
public:
    explicit CVbsParser(std::vector<CVbsToken>& tokens) : m_t(tokens) {}

    void Program(CVbsProgram& program);
    PVbsExpr ExpressionOnly();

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
        return t.kind == EVbsToken::Ident && !t.bracketed && t.lower == kw;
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

    std::pair<std::string, std::string> Identifier();
    PVbsExpr Make(EVbsExpr kind, int line) {
        auto e = std::make_unique<CVbsExpr>();
        e->kind = kind;
        e->line = line;
        return e;
    }

    // --- statements ----------------------------------------------------
    // Statements up to one of the closing keywords (not consumed).
    CVbsBody Block(std::initializer_list<const char*> closers);
    bool AtCloser(std::initializer_list<const char*> closers) const;
    bool IsEndOf(const char* what) const { return IsKw("end") && IsKw(what, 1); }

    CVbsBody BlockToEnd(const char* what, int number);
    PVbsStmt NewStmt(EVbsStmt kind, int line) {
        auto s = std::make_unique<CVbsStmt>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    // A statement; procedures and classes anywhere outside procedures (they
    // belong to the script wherever they are written).
    PVbsStmt Statement();
    PVbsStmt Dim(int line, EVbsStmt kind);
    PVbsStmt Const(int line);
    PVbsStmt Procedure(int line);
    // Sub, Function or Property Get/Let/Set from its keyword to its End.
    std::shared_ptr<CVbsProc> ProcedureBody(int line);
    PVbsStmt Class(int line);
    PVbsStmt If(int line);
    CVbsBody LineStatements();
    PVbsStmt Select(int line);
    PVbsStmt For(int line);
    // "Next", "Next i", or "Next j, i" closing this loop and the ones around it.
    void EndOfFor();
    PVbsStmt Do(int line);
    // A statement that starts with a name: an assignment or a call.
    PVbsStmt CallOrAssign(int line);

    // --- expressions ---------------------------------------------------
    PVbsExpr Binary(const char* op, PVbsExpr a, PVbsExpr b, int line) {
        auto e = Make(EVbsExpr::Binary, line);
        e->name = op;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    PVbsExpr Expression();
    // Binary operators by level, loosest first: the logical ones above Not,
    // the others between Not and the unary minus.
    using COpLevels = std::vector<std::vector<const char*>>;
    static const COpLevels& LogicalLevels();
    static const COpLevels& ValueLevels();
    const char* MatchOp(const std::vector<const char*>& ops) const;
    PVbsExpr Logical(size_t level);
    PVbsExpr Not();
    PVbsExpr Value(size_t level);
    // Below comparison: the operand of "Case Is >".
    PVbsExpr Concatenation() { return Value(1); }
    PVbsExpr Negation();
    PVbsExpr Power();
    PVbsExpr Postfix();
    PVbsExpr Primary();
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
