/*
 * Recursive-descent parser that turns the token vector into a CVbsProgram tree. VbsParse tokenizes
 * the text and then calls Program, which calls Statement once per statement. Statement picks a
 * reader by the leading keyword (Dim, Const, Procedure, Class, If, Select, For, Do) and falls back
 * to CallOrAssign. Block readers share state across the recursion: m_proc names the procedure kind
 * being read, the for, do and with depths count enclosing loops, and m_pendingNext lets one "Next
 * j, i" close several For loops. Faults arrive as CVbsParseFault and are turned into a
 * CVbsSyntaxError at the two entry points; VbsParseExpression reads a single expression through
 * ExpressionOnly.
 */
#include "vbscript/vbs_parser_impl.h"

PVbsExpr CVbsParser::ExpressionOnly() {
    SkipSeparators();
    PVbsExpr e = Expression();
    SkipSeparators();
    // Any token left after the expression fails: "1 + 2 3" gives 1025.
    if (!AtEnd())
        Fail(1025);
    return e;
}

void CVbsParser::Program(CVbsProgram& program) {
    while (!AtEnd()) {
        // Loops back whenever SkipSeparators returns true. Each statement must then be followed by
        // a statement end.
        if (SkipSeparators())
            continue;
        program.body.push_back(Statement());
        EndStatement();
    }
}

std::pair<std::string, std::string> CVbsParser::Identifier() {
    const CVbsToken& t = Peek();
    // Bracketed names skip the keyword test, so "[Dim]" can name a variable while a bare "Dim"
    // fails with 1010. The pair holds the lower-case lookup key and the spelling as written.
    if (t.kind != EVbsToken::Ident || (!t.bracketed && VbsIsKeyword(t.lower)))
        Fail(1010);
    Next();
    return {t.lower, t.text};
}

// --- statements ----------------------------------------------------
// Statements up to one of the closing keywords (not consumed).
CVbsBody CVbsParser::Block(std::initializer_list<const char*> closers) {
    CDepth depth(*this);
    CVbsBody body;
    for (;;) {
        // The outer For's Block returns at once here. EndOfFor then takes over the pending count.
        if (m_pendingNext > 0)
            return body; // closed by the "Next j, i" of an inner loop
        if (SkipSeparators())
            continue;
        if (AtEnd())
            return body;
        for (const char* c : closers)
            if (IsKw(c))
                return body;
        body.push_back(Statement());
        // No statement end is required when a "Next j, i" just closed loops, or when a closer
        // follows on the same line.
        if (m_pendingNext == 0 && !AtCloser(closers))
            EndStatement();
    }
}

// A block may end right after a statement on its line: "Else x = 3 End If".
bool CVbsParser::AtCloser(std::initializer_list<const char*> closers) const {
    for (const char* c : closers)
        if (IsKw(c))
            return true;
    return false;
}

// Stops at the two tokens "End <what>" and consumes both. Reaching the end of input fails with the
// caller's number, for example 1029 for With.
CVbsBody CVbsParser::BlockToEnd(const char* what, int number) {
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
        body.push_back(Statement());
        // Lets "x = 1 End With" close the block on the statement's own line.
        if (!IsEndOf(what))
            EndStatement();
    }
}

PVbsStmt CVbsParser::Statement() {
    // The node's line is that of its first token.
    int line = Peek().line;
    if (Peek().kind != EVbsToken::Ident) {
        // Inside With, statements may begin with "." as in ".Value = 1".
        if (IsOp("."))
            return CallOrAssign(line);
        Fail(1024);
    }
    // After Public or Private, anything other than Class, Sub, Function or Const is read as a
    // variable list: "Public x" declares x.
    if (IsKw("public") || IsKw("private")) {
        Next();
        if (IsKw("class")) {
            // Classes and procedures may not nest inside a procedure, whose kind m_proc holds
            // while its body is read.
            if (!m_proc.empty())
                Fail(1024);
            return Class(line);
        }
        if (IsKw("sub") || IsKw("function")) {
            if (!m_proc.empty())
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
        if (!m_proc.empty())
            Fail(1024);
        return Procedure(line);
    }
    if (AcceptKw("set")) {
        auto s = NewStmt(EVbsStmt::Set, line);
        // Postfix reads only the target, so the "=" that follows is the assignment and not a
        // comparison.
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
        // While...Wend builds the same Do node as "Do While", with the condition tested before
        // each pass.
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
        // Only two forms pass: "On Error Resume Next", which sets flag, and "On Error GoTo 0",
        // which leaves it clear. "GoTo 1" fails with 1002.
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
    // Stop counts as a statement only when it stands alone; otherwise "stop" is handled as a name
    // by CallOrAssign.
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
        // Takes exactly one name.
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
        // Counts nested With blocks only while the body is read.
        ++m_withDepth;
        s->body = BlockToEnd("with", 1029);
        --m_withDepth;
        return s;
    }
    if (IsKw("class")) {
        if (!m_proc.empty())
            Fail(1024);
        return Class(line);
    }
    // Properties belong to classes; GoTo and Resume are not VBScript.
    if ((IsKw("property") && (IsKw("get", 1) || IsKw("let", 1) || IsKw("set", 1))) ||
        IsKw("goto") || IsKw("resume"))
        throw CVbsParseFault{line, 1051};
    // A closing keyword here has no matching opener, for example a stray "Next" or a top-level
    // "End If", and fails with 1024.
    if (IsKw("end") || IsKw("next") || IsKw("loop") || IsKw("wend") || IsKw("case") ||
        IsKw("else") || IsKw("elseif"))
        Fail(1024);
    return CallOrAssign(line);
}

PVbsStmt CVbsParser::Dim(int line, EVbsStmt kind) {
    auto s = NewStmt(kind, line);
    do {
        CVbsVar v;
        auto [name, text] = Identifier();
        v.name = name;
        v.text = text;
        // "Dim a()" declares a dynamic array with no bounds, and "Dim a(2, 3)" stores two bound
        // expressions.
        if (AcceptOp("(")) {
            v.array = true;
            if (!AcceptOp(")")) {
                do
                    v.bounds.push_back(Expression());
                while (AcceptOp(","));
                ExpectOp(")", 1006);
            }
            // ReDim needs parentheses and at least one bound: "ReDim a" fails with 1005 and "ReDim
            // a()" with 1023.
            if (kind == EVbsStmt::ReDim && v.bounds.empty())
                Fail(1023);
        } else if (kind == EVbsStmt::ReDim) {
            Fail(1005);
        }
        s->vars.push_back(std::move(v));
    } while (AcceptOp(","));
    return s;
}

PVbsStmt CVbsParser::Const(int line) {
    // Callers leave the "Const" keyword unread, so it is consumed here. Each name needs "= value",
    // or parsing fails with 1011.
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

PVbsStmt CVbsParser::Procedure(int line) {
    auto s = NewStmt(EVbsStmt::Proc, line);
    s->proc = ProcedureBody(line);
    return s;
}

// Sub, Function or Property Get/Let/Set from its keyword to its End.
std::shared_ptr<CVbsProc> CVbsParser::ProcedureBody(int line) {
    auto proc = std::make_shared<CVbsProc>();
    proc->line = line;
    // Reads the header of a Sub, Function or Property Get, Let or Set. kw keeps the keyword, which
    // is also the word expected after "End".
    std::string kw = Next().lower;
    const std::string& end = kw;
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
    // Only Function and Property Get return a value.
    proc->isFunction =
        proc->kind == EVbsProcKind::Function || proc->kind == EVbsProcKind::PropertyGet;
    auto [name, text] = Identifier();
    proc->name = name;
    proc->text = text;
    if (AcceptOp("(")) {
        if (!AcceptOp(")")) {
            do {
                CVbsParam p;
                // ByVal sets byVal. ByRef is accepted and changes nothing, and a parameter's "()"
                // array marker is consumed without being recorded.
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
    // The first statement of the body may follow on the header's line.
    m_proc = end;
    // A missing End fails with 1015 for Function, 1016 for Sub and 1014 for Property.
    proc->body = BlockToEnd(end.c_str(), end == "function" ? 1015 : end == "sub" ? 1016 : 1014);
    m_proc.clear();
    return proc;
}

PVbsStmt CVbsParser::Class(int line) {
    Next();
    auto cls = std::make_shared<CVbsClass>();
    auto [name, text] = Identifier();
    cls->name = name;
    cls->text = text;
    // The header "Class Name" must stand alone on its line.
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
        // Members may begin with Public or Private, then Default. Default is recorded only on a
        // procedure. A bare modifier such as "Public x" declares fields, the same as Dim.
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
        // Each member must end its statement. A missing "End Class" fails with 1014.
        EndStatement();
    }
    auto s = NewStmt(EVbsStmt::Class, line);
    s->cls = cls;
    return s;
}

PVbsStmt CVbsParser::If(int line) {
    Next();
    auto s = NewStmt(EVbsStmt::If, line);
    CVbsBranch first;
    first.cond = Expression();
    ExpectKw("then", 1017);
    // A token after Then on the same line, including ":", selects the one-line form.
    if (Peek().kind != EVbsToken::EndOfStatement || Peek().text == ":") {
        // One-line If: statements separated by ":" up to the end of the line.
        first.body = LineStatements();
        s->branches.push_back(std::move(first));
        // "If a Then b = 1 Else b = 2" yields two branches. A trailing "End If" on the same line
        // is consumed when present.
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
    // Branches are kept in source order, and one without a condition is the Else. Since the Else
    // body stops only at "end", an ElseIf after Else reaches Statement and fails with 1024.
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

CVbsBody CVbsParser::LineStatements() {
    CVbsBody body;
    for (;;) {
        // ":" separates statements within the line.
        while (Peek().kind == EVbsToken::EndOfStatement && Peek().text == ":")
            Next();
        if (Peek().kind == EVbsToken::EndOfStatement || AtEnd() || IsKw("else") || IsEndOf("if"))
            return body;
        body.push_back(Statement());
        // Anything after a statement other than the line end, Else or "End If" fails with 1025.
        if (!(Peek().kind == EVbsToken::EndOfStatement || AtEnd() || IsKw("else") || IsEndOf("if")))
            Fail(1025);
    }
}

PVbsStmt CVbsParser::Select(int line) {
    Next();
    ExpectKw("case", 1021);
    auto s = NewStmt(EVbsStmt::Select, line);
    s->value = Expression();
    // The tested expression must end its line before the first Case.
    EndStatement();
    SkipSeparators();
    // A missing "End Select" fails with 1022.
    while (!IsEndOf("select")) {
        if (AtEnd())
            Fail(1022);
        ExpectKw("case", 1021);
        CVbsCase c;
        if (AcceptKw("else")) {
            c.isElse = true;
        } else {
            // "Case 1 To 5, Is > 10" gives two items, with op "to" and op ">". After Is, only
            // comparison operators are accepted, anything else failing with 1002.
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

PVbsStmt CVbsParser::For(int line) {
    Next();
    if (AcceptKw("each")) {
        auto s = NewStmt(EVbsStmt::ForEach, line);
        auto [name, text] = Identifier();
        s->var = name;
        s->varText = text;
        ExpectKw("in", 1046);
        s->value = Expression();
        // Raising m_forDepth while the body is read lets "Exit For" inside be accepted.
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
void CVbsParser::EndOfFor() {
    // A "Next j, i" read by the inner loop already stands for this loop's Next, so only the count
    // drops. For two nested loops: the inner EndOfFor reads "Next j," and sets the count to 1, the
    // outer Block returns, and this call brings it back to 0 and reads "i".
    if (m_pendingNext > 0) {
        --m_pendingNext;
    } else {
        ExpectKw("next", 1020);
    }
    // The name after Next is read but not compared with the loop variable.
    if (Peek().kind == EVbsToken::Ident)
        Identifier();
    if (AcceptOp(",")) {
        // A comma with no enclosing For left, as in a single loop ending "Next j, i", fails with
        // 1025.
        if (m_forDepth == 0)
            Fail(1025);
        ++m_pendingNext;
    }
}

PVbsStmt CVbsParser::Do(int line) {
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
    // A tail While or Until is looked for only when the head had no condition. With neither, value
    // stays null and the loop has no test.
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
PVbsStmt CVbsParser::CallOrAssign(int line) {
    // Token index where the statement starts. Only a call parenthesis read after it, inside this
    // statement's target, counts in the checks below.
    size_t start = m_pos;
    PVbsExpr target = Postfix();
    // At statement level "=" always means assignment.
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
    // Empty slots become Empty expressions: "Foo a,,c" gives a, Empty, c, and "Foo a," gives a,
    // Empty.
    do {
        if (IsOp(",") || AtStatementEnd())
            call->args.push_back(Make(EVbsExpr::Empty, line));
        else
            call->args.push_back(Expression());
    } while (AcceptOp(","));
    s->target = std::move(call);
    return s;
}

bool VbsParse(std::string_view source, int firstLine, CVbsProgram& program,
              CVbsSyntaxError& error) {
    std::vector<CVbsToken> tokens;
    // Lexer errors come back already filled in, so only parser faults need translating below.
    if (!VbsTokenize(source, firstLine, tokens, error))
        return false;
    try {
        CVbsParser parser(tokens);
        parser.Program(program);
    } catch (const CVbsParseFault& fault) {
        // program keeps the statements parsed before the fault.
        error.line = fault.line;
        error.number = fault.number;
        error.message = VbsErrorMessage(fault.number);
        return false;
    }
    return true;
}

bool VbsParseExpression(std::string_view source, PVbsExpr& expr, CVbsSyntaxError& error) {
    std::vector<CVbsToken> tokens;
    // Lines count from 1. expr is assigned only when the whole text is a single expression.
    if (!VbsTokenize(source, 1, tokens, error))
        return false;
    try {
        CVbsParser parser(tokens);
        expr = parser.ExpressionOnly();
    } catch (const CVbsParseFault& fault) {
        error.line = fault.line;
        error.number = fault.number;
        error.message = VbsErrorMessage(fault.number);
        return false;
    }
    return true;
}
