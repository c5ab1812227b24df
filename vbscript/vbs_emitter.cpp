// The emitter's declarations, blocks, procedures, classes and statements;
// names and expressions are in vbs_emitter_expr.cpp.
#include "vbscript/vbs_emitter.h"

#include "vbscript/vbs_builtins.h"

#include <functional>

// --- global names ------------------------------------------------------

// Calls fn on every statement of the body and of the blocks nested in it,
// but not inside procedures.
static void ForEachStatement(const CVbsBody& body, const std::function<void(const CVbsStmt&)>& fn) {
    // fn sees a Proc statement itself but not its body, so a procedure's statements are never
    // visited as the enclosing block's.
    for (const auto& s : body) {
        fn(*s);
        if (s->kind == EVbsStmt::Proc)
            continue;
        for (const auto& b : s->branches)
            ForEachStatement(b.body, fn);
        for (const auto& c : s->cases)
            ForEachStatement(c.body, fn);
        ForEachStatement(s->body, fn);
    }
}

// Records the names of a program in m_globals. Procedures are always recorded with one ByRef flag
// per parameter. A class is recorded as a variable, and any class with a Class_Terminate switches
// on reference counting for the whole emitter. Dim, ReDim, Const and loop variables are recorded
// only when `variables` is true.
void CVbsEmitter::Declare(const CVbsProgram& program, bool variables) {
    auto variable = [this](const std::string& name) {
        // An existing entry is kept, so a name already marked as a procedure or constant is not
        // reset by a later Dim.
        if (!m_globals.count(name))
            m_globals[name] = CGlobal{};
    };
    ForEachStatement(program.body, [&](const CVbsStmt& s) {
        switch (s.kind) {
        case EVbsStmt::Proc: {
            CGlobal g;
            g.isProc = true;
            for (const auto& p : s.proc->params)
                g.byRef.push_back(!p.byVal);
            // A procedure's entry overwrites whatever was recorded under its name before.
            m_globals[s.proc->name] = g;
            break;
        }
        case EVbsStmt::Class:
            variable(s.cls->name);
            for (const auto& p : s.cls->procs)
                m_refCounts = m_refCounts || p->name == "class_terminate";
            break;
        case EVbsStmt::Dim:
        case EVbsStmt::ReDim:
            for (const auto& v : s.vars)
                if (variables)
                    variable(v.name);
            break;
        case EVbsStmt::Const:
            for (const auto& v : s.vars) {
                if (!variables)
                    continue;
                variable(v.name);
                m_globals[v.name].isConst = true;
            }
            break;
        case EVbsStmt::For:
        case EVbsStmt::ForEach:
            if (variables)
                variable(s.var);
            break;
        default:
            break;
        }
    });
}

// Collects a procedure's locals in first-seen order, which becomes the order of its "let"
// declarations. A name already present, such as a parameter entered before this call, is not added
// again, so no parameter is redeclared.
void CVbsEmitter::CollectLocals(const CVbsBody& body) {
    auto add = [this](const std::string& name) {
        if (!m_locals.count(name)) {
            m_locals[name] = CLocal{};
            m_localOrder.push_back(name);
        }
    };
    ForEachStatement(body, [&](const CVbsStmt& s) {
        switch (s.kind) {
        case EVbsStmt::Dim:
            for (const auto& v : s.vars)
                add(v.name);
            break;
        case EVbsStmt::Const:
            for (const auto& v : s.vars) {
                add(v.name);
                m_locals[v.name].isConst = true;
            }
            break;
        case EVbsStmt::ReDim:
            // ReDim of a field of the class resizes the field.
            for (const auto& v : s.vars)
                if (!m_globals.count(v.name) && !(m_class && m_members.count(v.name)))
                    add(v.name);
            break;
        case EVbsStmt::For:
        case EVbsStmt::ForEach:
            // A loop variable that names a global keeps using the global.
            if (!m_globals.count(s.var))
                add(s.var);
            break;
        default:
            break;
        }
    });
}

// Any On Error statement in the body, nested blocks included, makes every statement of the body
// emitted with error trapping.
static bool HasOnError(const CVbsBody& body) {
    bool found = false;
    ForEachStatement(body,
                     [&](const CVbsStmt& s) { found = found || s.kind == EVbsStmt::OnError; });
    return found;
}

// Only the top level is searched, so an Option Explicit inside a block does not count.
static bool HasOptionExplicit(const CVbsBody& body) {
    for (const auto& s : body)
        if (s->kind == EVbsStmt::Option)
            return true;
    return false;
}

// --- blocks and procedures ----------------------------------------------

// The variables and constants of a block exist before its first statement
// runs, wherever in the block they are declared.
std::string CVbsEmitter::GlobalDecls(const CVbsProgram& program) {
    std::string out;
    ForEachStatement(program.body, [&](const CVbsStmt& st) {
        const CVbsStmt* s = &st;
        // Dim with bounds makes a fixed array, Dim a() an empty dynamic one, and a plain Dim is
        // declared through $rt.dv by name.
        if (s->kind == EVbsStmt::Dim) {
            for (const auto& v : s->vars) {
                if (!v.bounds.empty())
                    out += GlobalRef(v.name) + "=$rt.arr([" + Args(v.bounds) + "],true);\n";
                else if (v.array)
                    out += GlobalRef(v.name) + "=$rt.arr(null);\n";
                else
                    out += "$rt.dv(" + VbsJsString(v.name) + ");\n";
            }
        } else if (s->kind == EVbsStmt::Const) {
            for (const auto& v : s->vars)
                out += GlobalRef(v.name) + "=" + Expr(*v.init) + ";\n";
        }
    });
    return out;
}

void CVbsEmitter::Reset() {
    m_proc = nullptr;
    m_locals.clear();
    m_localOrder.clear();
    m_resume = false;
    m_loops.clear();
    m_with.clear();
    m_class = nullptr;
    m_members.clear();
    m_line = 0;
    m_dynamicLocal = false;
}

// Emits a whole script as a self-running function. Procedures and classes are assigned first, so
// code written above them can already call them. The block body then runs through $rt.blk with the
// script's Option Explicit flag.
std::string CVbsEmitter::EmitBlock(const CVbsProgram& program) {
    Reset();
    m_explicit = HasOptionExplicit(program.body);
    std::string out = "(function(){const $rt=__vbs,$g=$rt.g,$b=$rt.b;\n";
    // Procedures and classes belong to the script wherever they are written.
    ForEachStatement(program.body, [&](const CVbsStmt& s) {
        if (s.kind == EVbsStmt::Proc)
            out += GlobalRef(s.proc->name) + "=" + Procedure(*s.proc) + ";\n";
        else if (s.kind == EVbsStmt::Class)
            out += GlobalRef(s.cls->name) + "=" + Class(*s.cls) + ";\n";
    });
    // Procedure and Class leave their own state behind, so the top level's state is reset before
    // its body is emitted.
    m_proc = nullptr;
    m_locals.clear();
    m_resume = false;
    out += "$rt.blk(function($f){\n";
    out += GlobalDecls(program);
    // m_resume is set only after the declarations, so only the statements of Body are wrapped for
    // On Error.
    m_resume = HasOnError(program.body);
    out += Body(program.body);
    out += "}," + std::string(m_explicit ? "true" : "false") + ");\n})();\n";
    return out;
}

// Code given to Execute runs in the scope of its caller: its variables are
// made there when the statement runs.
std::string CVbsEmitter::DynamicDecl(const CVbsStmt& s) {
    std::string out;
    for (const auto& v : s.vars) {
        std::string value = s.kind == EVbsStmt::Const ? Expr(*v.init)
                            : !v.bounds.empty()       ? "$rt.arr([" + Args(v.bounds) + "],true)"
                            : v.array                 ? "$rt.arr(null)"
                                                      : "";
        out += "$rt.dl($f," + VbsJsString(v.name) + (value.empty() ? "" : "," + value) + ");";
    }
    return out;
}

// Emits code for Execute: the result is a function expression taking the caller's $f, not a call.
// With `global`, the names are declared as globals before the body, and Dim and Const then emit
// nothing in place. Otherwise m_dynamicLocal makes each Dim and Const create its names at run time
// through DynamicDecl.
std::string CVbsEmitter::EmitDynamic(const CVbsProgram& program, bool global) {
    Reset();
    m_explicit = false;
    Declare(program, global);
    std::string out = "(function($f){const $rt=__vbs,$g=$rt.g,$b=$rt.b;\n";
    ForEachStatement(program.body, [&](const CVbsStmt& s) {
        if (s.kind == EVbsStmt::Proc)
            out += GlobalRef(s.proc->name) + "=" + Procedure(*s.proc) + ";\n";
        else if (s.kind == EVbsStmt::Class)
            out += GlobalRef(s.cls->name) + "=" + Class(*s.cls) + ";\n";
    });
    m_proc = nullptr;
    m_locals.clear();
    if (global)
        out += GlobalDecls(program);
    m_resume = HasOnError(program.body);
    m_dynamicLocal = !global;
    out += Body(program.body);
    // It is cleared again so later emissions with this emitter declare in the prologue as usual.
    m_dynamicLocal = false;
    return out + "})";
}

std::string CVbsEmitter::EmitDynamicExpr(const CVbsExpr& expr) {
    Reset();
    m_explicit = false;
    // Emits a single expression as a function of the caller's $f that returns its value.
    return "(function($f){const $rt=__vbs,$g=$rt.g,$b=$rt.b;\nreturn " + Expr(expr) + ";})";
}

std::string CVbsEmitter::EmitHandler(const CVbsProgram& program, int number) {
    Reset();
    m_explicit = false;
    m_resume = HasOnError(program.body);
    std::string out = "(function(){const $rt=__vbs,$g=$rt.g,$b=$rt.b;\n";
    // The handler's body is stored as function number `number` in $rt.hd, for the runtime to call
    // later.
    out += "$rt.hd[" + std::to_string(number) + "]=function($f){\n";
    out += Body(program.body);
    out += "};\n})();\n";
    return out;
}

// Emits a procedure as $rt.pr(function, written name, ByRef flags). Parameters, locals, fixed
// arrays and constants are declared before the body runs. The line register $rt.L is saved and
// restored around the call, and errors are tagged on the way out. The result lives in $ret, which
// Exit Sub and Exit Function return.
std::string CVbsEmitter::Procedure(const CVbsProc& proc) {
    m_proc = &proc;
    m_line = proc.line;
    m_locals.clear();
    m_localOrder.clear();
    m_loops.clear();
    m_resume = false;
    std::string params;
    std::string prologue;
    std::string byRef;
    for (const auto& p : proc.params) {
        // Parameters are entered before CollectLocals, so that a Dim of a parameter's name does
        // not add a second declaration.
        m_locals[p.name] = CLocal{!p.byVal};
        if (!params.empty()) {
            params += ",";
            byRef += ",";
        }
        params += LocalId(p.name);
        // For Sub s(ByVal a, b), params becomes the ids of a and b, and byRef becomes "0,1".
        byRef += p.byVal ? "0" : "1";
        if (p.byVal)
            prologue += LocalId(p.name) + "=$rt.cp(" + LocalId(p.name) + ");";
        if (p.byVal && m_refCounts)
            prologue += "$rt.rf(" + LocalId(p.name) + ");";
    }
    CollectLocals(proc.body);
    m_resume = HasOnError(proc.body);
    std::string decls;
    for (const auto& name : m_localOrder)
        decls += "let " + LocalId(name) + ";";
    // Fixed arrays and constants exist from the start of the procedure.
    std::string inits;
    ForEachStatement(proc.body, [&](const CVbsStmt& s) {
        if (s.kind == EVbsStmt::Dim) {
            for (const auto& v : s.vars) {
                if (!v.bounds.empty())
                    inits += LocalId(v.name) + "=$rt.arr([" + Args(v.bounds) + "],true);";
                else if (v.array)
                    inits += LocalId(v.name) + "=$rt.arr(null);";
            }
        } else if (s.kind == EVbsStmt::Const) {
            for (const auto& v : s.vars)
                inits += LocalId(v.name) + "=" + Expr(*v.init) + ";";
        }
    });
    std::string body = Body(proc.body);
    // With a class that has a Class_Terminate, the objects a procedure's
    // variables hold are let go when it returns (its result excepted).
    std::string release;
    if (m_refCounts) {
        for (const auto& [name, local] : m_locals)
            if (!local.byRef)
                release += (release.empty() ? "" : ",") + LocalId(name);
        // $ret is passed apart from the list so the result is not let go. Every local that is not
        // ByRef, ByVal parameters included, is released.
        release = "$rt.ul($ret,[" + release + "]);";
    }
    std::string out = "$rt.pr(function(" + params + "){\n";
    if (m_class)
        out += "const $me=this;";
    // $f carries the procedure's error state: r turns on with On Error Resume Next, and x is the
    // Option Explicit flag.
    out += "const $f={r:false,v:null,x:" + std::string(m_explicit ? "true" : "false") +
           "};let $ret;" + decls + prologue + inits + "\nconst $sl=$rt.L;try{\n" + body +
           "}catch($e){throw $rt.tag($e);}finally{$rt.L=$sl;" + release + "}\nreturn $ret;}," +
           VbsJsString(proc.text) + ",[" + byRef + "])";
    m_proc = nullptr;
    m_locals.clear();
    m_localOrder.clear();
    return out;
}

std::string CVbsEmitter::Body(const CVbsBody& body) {
    std::string out;
    for (const auto& s : body)
        if (s->kind != EVbsStmt::Proc && s->kind != EVbsStmt::Class)
            out += Statement(*s);
    return out;
}

// A class: its fields made by the constructor, its procedures as methods;
// Property Let becomes a "let_" method and Property Set a "set_" method, as
// the runtime's objects have.
std::string CVbsEmitter::Class(const CVbsClass& cls) {
    m_class = &cls;
    m_members.clear();
    // m_members is filled before any procedure is emitted, so CollectLocals can tell a ReDim of a
    // field from a new local.
    for (const auto& f : cls.fields)
        m_members.insert(f.name);
    for (const auto& p : cls.procs)
        m_members.insert(p->name);
    std::string init;
    for (const auto& f : cls.fields) {
        if (!f.bounds.empty())
            init += "this[" + VbsJsString(f.name) + "]=$rt.arr([" + Args(f.bounds) + "],true);";
        else
            init += "this[" + VbsJsString(f.name) +
                    "]=" + (f.array ? "$rt.arr(null)" : "undefined") + ";";
    }
    std::string methods, def = "null";
    for (const auto& p : cls.procs) {
        const char* prefix = p->kind == EVbsProcKind::PropertyLet   ? "let_"
                             : p->kind == EVbsProcKind::PropertySet ? "set_"
                                                                    : "";
        // For example, a Property Let named value becomes the method "let_value", and its Property
        // Get becomes "value".
        methods += VbsJsString(prefix + p->name) + ":" + Procedure(*p) + ",\n";
        if (p->isDefault)
            def = VbsJsString(p->name);
    }
    std::string out = "$rt.cls(" + VbsJsString(cls.text) + ",function(){" + init + "},{\n" +
                      methods + "}," + def + ")";
    m_class = nullptr;
    m_members.clear();
    return out;
}

std::string CVbsEmitter::Statement(const CVbsStmt& s) {
    m_line = s.line;
    std::string core = StatementCore(s);
    // A statement with no code also gets no line assignment.
    if (core.empty())
        return "";
    // $rt.L is set to the statement's line before it runs, so an error can be reported with its
    // line.
    std::string out = "$rt.L=" + std::to_string(s.line) + ";";
    // Under On Error Resume Next, each statement runs in its own try block whose catch hands the
    // error to $rt.oe. An On Error statement is left unwrapped so it always runs.
    if (m_resume && s.kind != EVbsStmt::OnError)
        return out + "try{" + core + "}catch($e){$rt.oe($e,$f);}\n";
    return out + core + "\n";
}

// The condition of an If. Under "On Error Resume Next" a failing condition
// goes on with the next statement, which is the first of the Then part.
std::string CVbsEmitter::Condition(const CVbsExpr& cond) {
    if (m_resume)
        return "$rt.tc(()=>$rt.tb(" + Expr(cond) + "),$f,true)";
    return "$rt.tb(" + Expr(cond) + ")";
}

// A value that, under "On Error Resume Next", is `fallback` when it fails.
std::string CVbsEmitter::Resumed(const std::string& js, const std::string& fallback) {
    if (!m_resume)
        return js;
    return "$rt.tv(()=>" + js + ",$f," + fallback + ")";
}

std::string CVbsEmitter::Label() {
    // m_counter is not cleared by Reset, so labels and temporary names stay distinct across
    // everything this emitter produces.
    return "$l" + std::to_string(++m_counter);
}

std::string CVbsEmitter::StatementCore(const CVbsStmt& s) {
    switch (s.kind) {
    case EVbsStmt::Dim:
    case EVbsStmt::Const:
        if (m_dynamicLocal)
            return DynamicDecl(s);
        // Outside dynamic local code, declarations are emitted before the body by GlobalDecls or
        // by Procedure.
        return ""; // declared in the prologue
    case EVbsStmt::Option:
    case EVbsStmt::Stop:
    case EVbsStmt::Proc:
    case EVbsStmt::Class:
        return ""; // declared in the prologue
    case EVbsStmt::ReDim: {
        std::string out;
        for (const auto& v : s.vars)
            out += WriteName(v.name, v.text,
                             "$rt.redim(" + ReadName(v.name, v.text) + ",[" + Args(v.bounds) +
                                 "]," + (s.flag ? "true" : "false") + ")") +
                   ";";
        return out;
    }
    case EVbsStmt::Erase: {
        const auto& v = s.vars[0];
        return WriteName(v.name, v.text, "$rt.erase(" + ReadName(v.name, v.text) + ")") + ";";
    }
    case EVbsStmt::Assign:
        // $rt.lv wraps the value of a plain assignment, and $rt.so wraps the value of a Set, which
        // Assign also receives as true.
        return Assign(*s.target, "$rt.lv(" + Expr(*s.value) + ")") + ";";
    case EVbsStmt::Set:
        return Assign(*s.target, "$rt.so(" + Expr(*s.value) + ")", true) + ";";
    case EVbsStmt::Call:
        return Call(*s.target) + ";";
    case EVbsStmt::If: {
        std::string out;
        for (size_t i = 0; i < s.branches.size(); ++i) {
            const auto& b = s.branches[i];
            if (i > 0)
                out += "else ";
            if (b.cond)
                out += "if(" + Condition(*b.cond) + "){\n" + Body(b.body) + "}";
            else
                out += "{\n" + Body(b.body) + "}";
        }
        return out;
    }
    case EVbsStmt::Select: {
        // The tested value is evaluated once into a constant that every Case compares against.
        std::string v = "$s" + std::to_string(++m_counter);
        // Under "On Error Resume Next" a failing Select goes on into its
        // first Case.
        std::string out = "{const " + v + "=" + Resumed(Expr(*s.value), "$rt.SKIP") + ";\n";
        // skipped starts as true without On Error, so no case ever gets the SKIP test. With On
        // Error, only the first non-Else case gets it.
        bool first = true, skipped = !m_resume;
        for (const auto& c : s.cases) {
            if (!first)
                out += "else ";
            first = false;
            if (c.isElse) {
                out += "{\n" + Body(c.body) + "}";
                continue;
            }
            // A Select whose value failed holds $rt.SKIP, which makes the first Case true.
            std::string cond = skipped ? "" : v + "===$rt.SKIP";
            skipped = true;
            for (const auto& item : c.items) {
                if (!cond.empty())
                    cond += "||";
                // The ",2" flag is passed when LiteralSide holds for the Case value.
                int lit = LiteralSide(*item.a, *item.a) ? 2 : 0;
                std::string flag = lit ? ",2" : "";
                if (item.op.empty()) {
                    cond += "$rt.eq(" + v + "," + Expr(*item.a) + flag + ")";
                } else if (item.op == "to") {
                    std::string flagB = LiteralSide(*item.b, *item.b) ? ",2" : "";
                    cond += "($rt.ge(" + v + "," + Expr(*item.a) + flag + ")&&$rt.le(" + v + "," +
                            Expr(*item.b) + flagB + "))";
                } else if (const char* fn = VbsOperatorFunction(item.op)) {
                    cond += "$rt." + std::string(fn) + "(" + v + "," + Expr(*item.a) + flag + ")";
                } else {
                    // An operator with no runtime function raises error 51 when that Case is
                    // tested.
                    cond += "$rt.e(51)";
                }
            }
            out += "if(" + cond + "){\n" + Body(c.body) + "}";
        }
        return out + "}";
    }
    case EVbsStmt::For:
    case EVbsStmt::ForEach:
    case EVbsStmt::Do:
        return Loop(s);
    case EVbsStmt::Exit:
        // Exit Sub, Exit Function or Exit Property returns the current result. Outside a
        // procedure, it raises error 1039.
        if (s.text == "sub" || s.text == "function" || s.text == "property")
            return m_proc ? "return $ret;" : "$rt.e(1039);";
        // The innermost loop of the matching kind is found and broken by its label. For example,
        // Exit Do inside a For that is inside a Do breaks the Do.
        for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
            if (it->isFor == (s.text == "for"))
                return "break " + it->label + ";";
        return "$rt.e(1039);";
    case EVbsStmt::OnError:
        // Either form of On Error sets the resume flag and clears the current error.
        return s.flag ? "$f.r=true;$rt.ec();" : "$f.r=false;$rt.ec();";
    case EVbsStmt::With: {
        std::string w = "$w" + std::to_string(++m_counter);
        // The With object's constant is pushed so a member with no object inside the body refers
        // to the innermost With.
        m_with.push_back(w);
        std::string out =
            "{const " + w + "=" + Resumed(Expr(*s.value), "undefined") + ";\n" + Body(s.body) + "}";
        m_with.pop_back();
        return out;
    }
    }
    return "";
}

std::string CVbsEmitter::Loop(const CVbsStmt& s) {
    std::string label = Label();
    // For and For Each both count as "for" loops for Exit For, and only Do loops answer Exit Do.
    m_loops.push_back(CLoop{s.kind != EVbsStmt::Do, label});
    std::string out;
    if (s.kind == EVbsStmt::For) {
        std::string n = std::to_string(++m_counter);
        std::string e = "$e" + n, st = "$t" + n, a = "$a" + n;
        // Start, end and step are evaluated once, before the loop, and the step is 1 when none is
        // written. The variable is then advanced with $rt.add, and $rt.ft decides on each pass
        // whether to go on.
        out =
            "{const " + a + "=$rt.num(" + Expr(*s.from) + ")," + e + "=$rt.num(" + Expr(*s.to) +
            ")," + st + "=" + (s.step ? "$rt.num(" + Expr(*s.step) + ")" : "1") + ";" +
            WriteName(s.var, s.varText, a) + ";\n" + label + ":for(;$rt.ft(" +
            ReadName(s.var, s.varText) + "," + e + "," + st + ");" +
            WriteName(s.var, s.varText, "$rt.add(" + ReadName(s.var, s.varText) + "," + st + ")") +
            "){\n" + Body(s.body) + "}}";
    } else if (s.kind == EVbsStmt::ForEach) {
        std::string it = "$i" + std::to_string(++m_counter);
        // Under "On Error Resume Next" a collection that fails runs the body
        // once, the variable untouched.
        std::string assign = WriteName(s.var, s.varText, it);
        if (m_resume)
            assign = "if(" + it + "!==$rt.SKIP)" + assign;
        out = label + ":for(const " + it + " of " +
              Resumed("$rt.each(" + Expr(*s.value) + ")", "[$rt.SKIP]") + "){" + assign + ";\n" +
              Body(s.body) + "}";
    } else {
        // A condition that fails under "On Error Resume Next" goes on with the
        // next statement: into the body before it, past the loop after it.
        auto cond = [&](bool onError) {
            std::string c = "$rt.tb(" + Expr(*s.value) + ")";
            // cond(true) makes a failing condition count as true and cond(false) as false. The
            // negated forms below flip that result.
            return m_resume ? "$rt.tc(()=>" + c + ",$f," + (onError ? "true" : "false") + ")" : c;
        };
        switch (s.loop) {
        case EVbsLoop::While:
            out = label + ":while(" + cond(true) + "){\n" + Body(s.body) + "}";
            break;
        case EVbsLoop::Until:
            // When the Until test fails, cond(false) gives false, which is negated to true, so the
            // loop enters its body.
            out = label + ":while(!" + cond(false) + "){\n" + Body(s.body) + "}";
            break;
        case EVbsLoop::PostWhile:
            out = label + ":do{\n" + Body(s.body) + "}while(" + cond(false) + ")";
            break;
        case EVbsLoop::PostUntil:
            // When the test after the body fails, cond(true) gives true, which is negated to
            // false, so the loop ends.
            out = label + ":do{\n" + Body(s.body) + "}while(!" + cond(true) + ")";
            break;
        case EVbsLoop::Forever:
            out = label + ":for(;;){\n" + Body(s.body) + "}";
            break;
        }
    }
    // Popping the loop here keeps m_loops matching the nesting of the loops being emitted, so Exit
    // statements after the loop do not see it.
    m_loops.pop_back();
    return out;
}
