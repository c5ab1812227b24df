#include "vbscript/vbs_emitter.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

const std::set<std::string>& VbsBuiltinFunctions() {
    static const std::set<std::string> names = {"abs",
                                                "array",
                                                "asc",
                                                "ascw",
                                                "atn",
                                                "cbool",
                                                "cbyte",
                                                "ccur",
                                                "cdate",
                                                "cdbl",
                                                "chr",
                                                "chrw",
                                                "cint",
                                                "clng",
                                                "cos",
                                                "createobject",
                                                "csng",
                                                "cstr",
                                                "date",
                                                "dateadd",
                                                "datediff",
                                                "datepart",
                                                "dateserial",
                                                "datevalue",
                                                "day",
                                                "exp",
                                                "filter",
                                                "fix",
                                                "formatcurrency",
                                                "formatdatetime",
                                                "formatnumber",
                                                "formatpercent",
                                                "getref",
                                                "hex",
                                                "hour",
                                                "inputbox",
                                                "instr",
                                                "instrrev",
                                                "int",
                                                "isarray",
                                                "isdate",
                                                "isempty",
                                                "isnull",
                                                "isnumeric",
                                                "isobject",
                                                "join",
                                                "lbound",
                                                "lcase",
                                                "left",
                                                "len",
                                                "log",
                                                "ltrim",
                                                "mid",
                                                "minute",
                                                "month",
                                                "monthname",
                                                "msgbox",
                                                "now",
                                                "oct",
                                                "randomize",
                                                "replace",
                                                "right",
                                                "rnd",
                                                "round",
                                                "rtrim",
                                                "second",
                                                "sgn",
                                                "sin",
                                                "space",
                                                "split",
                                                "sqr",
                                                "strcomp",
                                                "string",
                                                "strreverse",
                                                "tan",
                                                "time",
                                                "timer",
                                                "timeserial",
                                                "timevalue",
                                                "trim",
                                                "typename",
                                                "ubound",
                                                "ucase",
                                                "vartype",
                                                "weekday",
                                                "weekdayname",
                                                "year",
                                                "escape",
                                                "unescape",
                                                "scriptengine"};
    return names;
}

// Built-in objects: "Err" everywhere, "WScript" for scripts run alone.
static bool IsBuiltinObject(const std::string& name) {
    return name == "err" || name == "wscript";
}

static const std::map<std::string, std::string>& BuiltinConstants() {
    static const std::map<std::string, std::string> names = {{"vbcrlf", "\"\\r\\n\""},
                                                             {"vbnewline", "\"\\r\\n\""},
                                                             {"vbcr", "\"\\r\""},
                                                             {"vblf", "\"\\n\""},
                                                             {"vbtab", "\"\\t\""},
                                                             {"vbnullstring", "\"\""},
                                                             {"vbnullchar", "\"\\u0000\""},
                                                             {"vbformfeed", "\"\\f\""},
                                                             {"vbverticaltab", "\"\\v\""},
                                                             {"vbokonly", "0"},
                                                             {"vbokcancel", "1"},
                                                             {"vbabortretryignore", "2"},
                                                             {"vbyesnocancel", "3"},
                                                             {"vbyesno", "4"},
                                                             {"vbretrycancel", "5"},
                                                             {"vbcritical", "16"},
                                                             {"vbquestion", "32"},
                                                             {"vbexclamation", "48"},
                                                             {"vbinformation", "64"},
                                                             {"vbdefaultbutton1", "0"},
                                                             {"vbdefaultbutton2", "256"},
                                                             {"vbdefaultbutton3", "512"},
                                                             {"vbdefaultbutton4", "768"},
                                                             {"vbapplicationmodal", "0"},
                                                             {"vbsystemmodal", "4096"},
                                                             {"vbok", "1"},
                                                             {"vbcancel", "2"},
                                                             {"vbabort", "3"},
                                                             {"vbretry", "4"},
                                                             {"vbignore", "5"},
                                                             {"vbyes", "6"},
                                                             {"vbno", "7"},
                                                             {"vbusesystemdayofweek", "0"},
                                                             {"vbsunday", "1"},
                                                             {"vbmonday", "2"},
                                                             {"vbtuesday", "3"},
                                                             {"vbwednesday", "4"},
                                                             {"vbthursday", "5"},
                                                             {"vbfriday", "6"},
                                                             {"vbsaturday", "7"},
                                                             {"vbusesystem", "0"},
                                                             {"vbfirstjan1", "1"},
                                                             {"vbfirstfourdays", "2"},
                                                             {"vbfirstfullweek", "3"},
                                                             {"vbbinarycompare", "0"},
                                                             {"vbtextcompare", "1"},
                                                             {"vbempty", "0"},
                                                             {"vbnull", "1"},
                                                             {"vbinteger", "2"},
                                                             {"vblong", "3"},
                                                             {"vbsingle", "4"},
                                                             {"vbdouble", "5"},
                                                             {"vbcurrency", "6"},
                                                             {"vbdate", "7"},
                                                             {"vbstring", "8"},
                                                             {"vbobject", "9"},
                                                             {"vberror", "10"},
                                                             {"vbboolean", "11"},
                                                             {"vbvariant", "12"},
                                                             {"vbdataobject", "13"},
                                                             {"vbdecimal", "14"},
                                                             {"vbbyte", "17"},
                                                             {"vbarray", "8192"},
                                                             {"vbtrue", "-1"},
                                                             {"vbfalse", "0"},
                                                             {"vbusedefault", "-2"},
                                                             {"vbgeneraldate", "0"},
                                                             {"vblongdate", "1"},
                                                             {"vbshortdate", "2"},
                                                             {"vblongtime", "3"},
                                                             {"vbshorttime", "4"},
                                                             {"vbobjecterror", "-2147221504"},
                                                             {"vbblack", "0"},
                                                             {"vbred", "255"},
                                                             {"vbgreen", "65280"},
                                                             {"vbyellow", "65535"},
                                                             {"vbblue", "16711680"},
                                                             {"vbmagenta", "16711935"},
                                                             {"vbcyan", "16776960"},
                                                             {"vbwhite", "16777215"}};
    return names;
}

std::string VbsJsString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '<':
            out += "\\x3c";
            break; // never "</script>" inside a page
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else if (c == 0xE2 && i + 2 < text.size() &&
                       static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                        static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A JavaScript identifier for a local variable: ASCII kept, the rest in hex.
static std::string LocalId(const std::string& name) {
    std::string out = "v_";
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "$%02x", c);
            out += buf;
        }
    }
    return out;
}

static std::string GlobalRef(const std::string& name) {
    return "$g[" + VbsJsString(name) + "]";
}

static std::string Number(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

// --- global names ------------------------------------------------------

// Calls fn on every statement of the body and of the blocks nested in it,
// but not inside procedures.
static void ForEachStatement(const CVbsBody& body, const std::function<void(const CVbsStmt&)>& fn) {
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

void CVbsEmitter::Declare(const CVbsProgram& program) {
    auto variable = [this](const std::string& name) {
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
            m_globals[s.proc->name] = g;
            break;
        }
        case EVbsStmt::Class:
            variable(s.cls->name);
            break;
        case EVbsStmt::Dim:
        case EVbsStmt::ReDim:
            for (const auto& v : s.vars)
                variable(v.name);
            break;
        case EVbsStmt::Const:
            for (const auto& v : s.vars) {
                variable(v.name);
                m_globals[v.name].isConst = true;
            }
            break;
        case EVbsStmt::For:
        case EVbsStmt::ForEach:
            variable(s.var);
            break;
        default:
            break;
        }
    });
}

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
            for (const auto& v : s.vars)
                if (!m_globals.count(v.name))
                    add(v.name);
            break;
        case EVbsStmt::For:
        case EVbsStmt::ForEach:
            if (!m_globals.count(s.var))
                add(s.var);
            break;
        default:
            break;
        }
    });
}

static bool HasOnError(const CVbsBody& body) {
    bool found = false;
    ForEachStatement(body,
                     [&](const CVbsStmt& s) { found = found || s.kind == EVbsStmt::OnError; });
    return found;
}

static bool HasOptionExplicit(const CVbsBody& body) {
    for (const auto& s : body)
        if (s->kind == EVbsStmt::Option)
            return true;
    return false;
}

CVbsEmitter::EName CVbsEmitter::Resolve(const std::string& name) const {
    if (m_proc) {
        if (m_proc->isFunction && name == m_proc->name)
            return EName::Ret;
        auto it = m_locals.find(name);
        if (it != m_locals.end())
            return it->second.byRef ? EName::LocalRef : EName::Local;
    }
    if (m_class && m_members.count(name))
        return EName::Member;
    auto g = m_globals.find(name);
    if (g != m_globals.end())
        return g->second.isProc ? EName::GlobalProc : EName::GlobalVar;
    if (BuiltinConstants().count(name))
        return EName::BuiltinConst;
    if (VbsBuiltinFunctions().count(name))
        return EName::BuiltinFunc;
    if (IsBuiltinObject(name))
        return EName::BuiltinObject;
    return EName::Dynamic;
}

// --- blocks and procedures ----------------------------------------------

std::string CVbsEmitter::GlobalDecls(const CVbsProgram& program) {
    std::string out;
    for (const auto& s : program.body) {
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
    }
    return out;
}

std::string CVbsEmitter::EmitBlock(const CVbsProgram& program) {
    m_proc = nullptr;
    m_explicit = HasOptionExplicit(program.body);
    std::string out = "(function(){const $rt=__vbs,$g=$rt.g,$b=$rt.b;\n";
    for (const auto& s : program.body) {
        if (s->kind == EVbsStmt::Proc)
            out += GlobalRef(s->proc->name) + "=" + Procedure(*s->proc) + ";\n";
        else if (s->kind == EVbsStmt::Class)
            out += GlobalRef(s->cls->name) + "=" + Class(*s->cls) + ";\n";
    }
    m_proc = nullptr;
    m_locals.clear();
    m_resume = false;
    out += "$rt.blk(function($f){\n";
    out += GlobalDecls(program);
    m_resume = HasOnError(program.body);
    out += Body(program.body);
    out += "}," + std::string(m_explicit ? "true" : "false") + ");\n})();\n";
    return out;
}

std::string CVbsEmitter::EmitHandler(const CVbsProgram& program, int number) {
    m_proc = nullptr;
    m_locals.clear();
    m_explicit = false;
    m_resume = HasOnError(program.body);
    std::string out = "(function(){const $rt=__vbs,$g=$rt.g,$b=$rt.b;\n";
    out += "$rt.hd[" + std::to_string(number) + "]=function($f){\n";
    out += Body(program.body);
    out += "};\n})();\n";
    return out;
}

std::string CVbsEmitter::Procedure(const CVbsProc& proc) {
    m_proc = &proc;
    m_locals.clear();
    m_localOrder.clear();
    m_loops.clear();
    m_resume = false;
    std::string params;
    std::string prologue;
    std::string byRef;
    for (const auto& p : proc.params) {
        m_locals[p.name] = CLocal{!p.byVal};
        if (!params.empty()) {
            params += ",";
            byRef += ",";
        }
        params += LocalId(p.name);
        byRef += p.byVal ? "0" : "1";
        if (p.byVal)
            prologue += LocalId(p.name) + "=$rt.cp(" + LocalId(p.name) + ");";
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
    std::string out = "$rt.pr(function(" + params + "){\n";
    if (m_class)
        out += "const $me=this;";
    out += "const $f={r:false,v:null,x:" + std::string(m_explicit ? "true" : "false") +
           "};let $ret;" + decls + prologue + inits + "\nconst $sl=$rt.L;try{\n" + body +
           "}catch($e){throw $rt.tag($e);}finally{$rt.L=$sl;}\nreturn $ret;}," +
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
// Property Let and Set become "set_" methods, as the runtime's objects have.
std::string CVbsEmitter::Class(const CVbsClass& cls) {
    m_class = &cls;
    m_members.clear();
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
        bool setter = p->kind == EVbsProcKind::PropertyLet || p->kind == EVbsProcKind::PropertySet;
        methods += VbsJsString((setter ? "set_" : "") + p->name) + ":" + Procedure(*p) + ",\n";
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
    std::string core = StatementCore(s);
    if (core.empty())
        return "";
    std::string out = "$rt.L=" + std::to_string(s.line) + ";";
    if (m_resume && s.kind != EVbsStmt::OnError)
        return out + "try{" + core + "}catch($e){$rt.oe($e,$f);}\n";
    return out + core + "\n";
}

// The condition of an If. Under "On Error Resume Next" a failing condition
// goes on with the next statement, which is the first of the Then part.
std::string CVbsEmitter::Condition(const CVbsExpr& cond) {
    if (m_resume)
        return "$rt.tc(()=>$rt.tb(" + Expr(cond) + "),$f)";
    return "$rt.tb(" + Expr(cond) + ")";
}

std::string CVbsEmitter::Label() {
    return "$l" + std::to_string(++m_counter);
}

std::string CVbsEmitter::StatementCore(const CVbsStmt& s) {
    switch (s.kind) {
    case EVbsStmt::Dim:
    case EVbsStmt::Const:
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
        return Assign(*s.target, "$rt.lv(" + Expr(*s.value) + ")") + ";";
    case EVbsStmt::Set:
        return Assign(*s.target, "$rt.so(" + Expr(*s.value) + ")") + ";";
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
        std::string v = "$s" + std::to_string(++m_counter);
        std::string out = "{const " + v + "=" + Expr(*s.value) + ";\n";
        bool first = true;
        for (const auto& c : s.cases) {
            if (!first)
                out += "else ";
            first = false;
            if (c.isElse) {
                out += "{\n" + Body(c.body) + "}";
                continue;
            }
            std::string cond;
            for (const auto& item : c.items) {
                if (!cond.empty())
                    cond += "||";
                int lit = LiteralSide(*item.a, *item.a) ? 2 : 0;
                std::string flag = lit ? ",2" : "";
                if (item.op.empty()) {
                    cond += "$rt.eq(" + v + "," + Expr(*item.a) + flag + ")";
                } else if (item.op == "to") {
                    std::string flagB = LiteralSide(*item.b, *item.b) ? ",2" : "";
                    cond += "($rt.ge(" + v + "," + Expr(*item.a) + flag + ")&&$rt.le(" + v + "," +
                            Expr(*item.b) + flagB + "))";
                } else {
                    static const std::map<std::string, std::string> ops = {
                        {"=", "eq"}, {"<>", "ne"}, {"<", "lt"},
                        {">", "gt"}, {"<=", "le"}, {">=", "ge"}};
                    cond += "$rt." + ops.at(item.op) + "(" + v + "," + Expr(*item.a) + flag + ")";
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
        if (s.text == "sub" || s.text == "function" || s.text == "property")
            return m_proc ? "return $ret;" : "$rt.e(1039);";
        for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
            if (it->isFor == (s.text == "for"))
                return "break " + it->label + ";";
        return "$rt.e(1039);";
    case EVbsStmt::OnError:
        return s.flag ? "$f.r=true;$rt.ec();" : "$f.r=false;$rt.ec();";
    case EVbsStmt::With: {
        std::string w = "$w" + std::to_string(++m_counter);
        m_with.push_back(w);
        std::string out = "{const " + w + "=" + Expr(*s.value) + ";\n" + Body(s.body) + "}";
        m_with.pop_back();
        return out;
    }
    }
    return "";
}

std::string CVbsEmitter::Loop(const CVbsStmt& s) {
    std::string label = Label();
    m_loops.push_back(CLoop{s.kind != EVbsStmt::Do, label});
    std::string out;
    if (s.kind == EVbsStmt::For) {
        std::string n = std::to_string(++m_counter);
        std::string e = "$e" + n, st = "$t" + n, a = "$a" + n;
        out =
            "{const " + a + "=$rt.num(" + Expr(*s.from) + ")," + e + "=$rt.num(" + Expr(*s.to) +
            ")," + st + "=" + (s.step ? "$rt.num(" + Expr(*s.step) + ")" : "1") + ";" +
            WriteName(s.var, s.varText, a) + ";\n" + label + ":for(;$rt.ft(" +
            ReadName(s.var, s.varText) + "," + e + "," + st + ");" +
            WriteName(s.var, s.varText, "$rt.add(" + ReadName(s.var, s.varText) + "," + st + ")") +
            "){\n" + Body(s.body) + "}}";
    } else if (s.kind == EVbsStmt::ForEach) {
        std::string it = "$i" + std::to_string(++m_counter);
        out = label + ":for(const " + it + " of $rt.each(" + Expr(*s.value) + ")){" +
              WriteName(s.var, s.varText, it) + ";\n" + Body(s.body) + "}";
    } else {
        std::string cond = s.value ? "$rt.tb(" + Expr(*s.value) + ")" : "";
        switch (s.loop) {
        case EVbsLoop::While:
            out = label + ":while(" + cond + "){\n" + Body(s.body) + "}";
            break;
        case EVbsLoop::Until:
            out = label + ":while(!" + cond + "){\n" + Body(s.body) + "}";
            break;
        case EVbsLoop::PostWhile:
            out = label + ":do{\n" + Body(s.body) + "}while(" + cond + ")";
            break;
        case EVbsLoop::PostUntil:
            out = label + ":do{\n" + Body(s.body) + "}while(!" + cond + ")";
            break;
        case EVbsLoop::Forever:
            out = label + ":for(;;){\n" + Body(s.body) + "}";
            break;
        }
    }
    m_loops.pop_back();
    return out;
}

// --- names ---------------------------------------------------------------

std::string CVbsEmitter::ReadName(const std::string& name, const std::string& text) {
    switch (Resolve(name)) {
    case EName::Local:
        return LocalId(name);
    case EName::LocalRef:
        return LocalId(name) + ".v";
    case EName::Ret:
        return "$ret";
    case EName::GlobalVar:
        return GlobalRef(name);
    case EName::GlobalProc:
        return CallUser(name, text, {});
    case EName::BuiltinConst:
        return BuiltinConstants().at(name);
    case EName::BuiltinFunc:
        return "$b." + name + "()";
    case EName::BuiltinObject:
        return "$b." + name;
    case EName::Member:
        return "$rt.gm($me," + VbsJsString(name) + "," + VbsJsString(text) + ")";
    case EName::Dynamic:
        break;
    }
    return "$rt.rd($f," + VbsJsString(name) + "," + VbsJsString(text) + ")";
}

bool CVbsEmitter::IsConst(const std::string& name) const {
    if (m_proc) {
        auto it = m_locals.find(name);
        if (it != m_locals.end())
            return it->second.isConst;
    }
    auto g = m_globals.find(name);
    return g != m_globals.end() && g->second.isConst;
}

std::string CVbsEmitter::WriteName(const std::string& name, const std::string& text,
                                   const std::string& value) {
    if (IsConst(name))
        return "$rt.e(501," + VbsJsString(text) + ")";
    switch (Resolve(name)) {
    case EName::Local:
        return "(" + LocalId(name) + "=" + value + ")";
    case EName::LocalRef:
        return "(" + LocalId(name) + ".v=" + value + ")";
    case EName::Ret:
        return "($ret=" + value + ")";
    case EName::GlobalVar:
        return "(" + GlobalRef(name) + "=" + value + ")";
    case EName::Dynamic:
        return "$rt.wr($f," + VbsJsString(name) + "," + VbsJsString(text) + "," + value + ")";
    case EName::Member:
        return "$rt.sm($me," + VbsJsString(name) + "," + VbsJsString(text) + "," + value + ")";
    default:
        return "$rt.e(501," + VbsJsString(text) + ")";
    }
}

// --- expressions ---------------------------------------------------------

static bool IsLiteral(const CVbsExpr& e) {
    switch (e.kind) {
    case EVbsExpr::Number:
    case EVbsExpr::String:
    case EVbsExpr::Date:
    case EVbsExpr::Bool:
        return true;
    case EVbsExpr::Unary:
        return (e.name == "-" || e.name == "+") && e.args[0]->kind == EVbsExpr::Number;
    default:
        return false;
    }
}

// Bit 1: the left operand is a literal, bit 2: the right one. A literal keeps
// its type in a comparison and the other side is converted to it.
int CVbsEmitter::LiteralSide(const CVbsExpr& a, const CVbsExpr& b) const {
    return (IsLiteral(a) ? 1 : 0) | (IsLiteral(b) ? 2 : 0);
}

std::string CVbsEmitter::Args(const std::vector<std::unique_ptr<CVbsExpr>>& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty())
            out += ",";
        out += Expr(*a);
    }
    return out;
}

std::string CVbsEmitter::RefArg(const CVbsExpr& e) {
    if (e.kind == EVbsExpr::Name) {
        switch (Resolve(e.name)) {
        case EName::LocalRef:
            return LocalId(e.name);
        case EName::Local:
            return "{get v(){return " + LocalId(e.name) + "},set v($v){" + LocalId(e.name) +
                   "=$v}}";
        case EName::Ret:
            return "{get v(){return $ret},set v($v){$ret=$v}}";
        case EName::GlobalVar:
            return "$rt.rg(" + VbsJsString(e.name) + ")";
        case EName::Dynamic:
            return "$rt.rn($f," + VbsJsString(e.name) + "," + VbsJsString(e.text) + ")";
        default:
            break;
        }
    } else if (e.kind == EVbsExpr::Call && e.target->kind == EVbsExpr::Name) {
        EName k = Resolve(e.target->name);
        if (k == EName::Local || k == EName::LocalRef || k == EName::GlobalVar ||
            k == EName::Dynamic)
            return "$rt.rx(" + ReadName(e.target->name, e.target->text) + ",[" + Args(e.args) +
                   "])";
    }
    return "{v:" + Expr(e) + "}";
}

std::string CVbsEmitter::CallUser(const std::string& name, const std::string& text,
                                  const std::vector<std::unique_ptr<CVbsExpr>>& args) {
    const CGlobal& g = m_globals.at(name);
    if (args.size() != g.byRef.size())
        return "$rt.e(450," + VbsJsString(text) + ")";
    std::string out = GlobalRef(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ",";
        out += g.byRef[i] ? RefArg(*args[i]) : Expr(*args[i]);
    }
    return out + ")";
}

std::string CVbsEmitter::Call(const CVbsExpr& e) {
    if (e.kind == EVbsExpr::Name) {
        switch (Resolve(e.name)) {
        case EName::GlobalProc:
            return CallUser(e.name, e.text, {});
        case EName::BuiltinFunc:
            return "$b." + e.name + "()";
        case EName::Dynamic:
            return "$rt.cl($f," + VbsJsString(e.name) + "," + VbsJsString(e.text) + ",[])";
        case EName::Ret:
            return CallUser(e.name, e.text, {});
        case EName::Member:
            return "$rt.cm($me," + VbsJsString(e.name) + "," + VbsJsString(e.text) + ",[])";
        default:
            return "$rt.e(13," + VbsJsString(e.text) + ")";
        }
    }
    if (e.kind == EVbsExpr::Member) {
        std::string obj =
            e.target ? Expr(*e.target) : (m_with.empty() ? "undefined" : m_with.back());
        return "$rt.cm(" + obj + "," + VbsJsString(e.name) + "," + VbsJsString(e.text) + ",[])";
    }
    return Expr(e);
}

std::string CVbsEmitter::Assign(const CVbsExpr& target, const std::string& value) {
    switch (target.kind) {
    case EVbsExpr::Name:
        return WriteName(target.name, target.text, value);
    case EVbsExpr::Member: {
        std::string obj =
            target.target ? Expr(*target.target) : (m_with.empty() ? "undefined" : m_with.back());
        return "$rt.sm(" + obj + "," + VbsJsString(target.name) + "," + VbsJsString(target.text) +
               "," + value + ")";
    }
    case EVbsExpr::Call: {
        const CVbsExpr& t = *target.target;
        if (t.kind == EVbsExpr::Name) {
            EName k = Resolve(t.name);
            if (k == EName::Dynamic)
                return "$rt.wx($f," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                       Args(target.args) + "]," + value + ")";
            if (k == EName::Local || k == EName::LocalRef || k == EName::GlobalVar)
                return "$rt.sx(" + ReadName(t.name, t.text) + ",[" + Args(target.args) + "]," +
                       value + ")";
            if (k == EName::Member)
                return "$rt.smx($me," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                       Args(target.args) + "]," + value + ")";
            return "$rt.e(501," + VbsJsString(t.text) + ")";
        }
        if (t.kind == EVbsExpr::Member) {
            std::string obj =
                t.target ? Expr(*t.target) : (m_with.empty() ? "undefined" : m_with.back());
            return "$rt.smx(" + obj + "," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                   Args(target.args) + "]," + value + ")";
        }
        return "$rt.sx(" + Expr(t) + ",[" + Args(target.args) + "]," + value + ")";
    }
    default:
        return "$rt.e(501,\"\")";
    }
}

std::string CVbsEmitter::Expr(const CVbsExpr& e) {
    switch (e.kind) {
    case EVbsExpr::Number:
        return Number(e.num);
    case EVbsExpr::String:
        return VbsJsString(e.text);
    case EVbsExpr::Date:
        return "$rt.D(" + Number(e.num) + ")";
    case EVbsExpr::Bool:
        return e.num != 0 ? "true" : "false";
    case EVbsExpr::Empty:
        return "undefined";
    case EVbsExpr::Null:
        return "null";
    case EVbsExpr::Nothing:
        return "$rt.N";
    case EVbsExpr::Me:
        return m_class ? "$me" : "$f.me";
    case EVbsExpr::Name:
        return ReadName(e.name, e.text);
    case EVbsExpr::Member: {
        std::string obj =
            e.target ? Expr(*e.target) : (m_with.empty() ? "undefined" : m_with.back());
        return "$rt.gm(" + obj + "," + VbsJsString(e.name) + "," + VbsJsString(e.text) + ")";
    }
    case EVbsExpr::Call: {
        const CVbsExpr& t = *e.target;
        if (t.kind == EVbsExpr::Name) {
            switch (Resolve(t.name)) {
            case EName::GlobalProc:
            case EName::Ret:
                return CallUser(t.name, t.text, e.args);
            case EName::BuiltinFunc:
                return "$b." + t.name + "(" + Args(e.args) + ")";
            case EName::Dynamic:
                return "$rt.cl($f," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                       Args(e.args) + "])";
            case EName::Member:
                return "$rt.cm($me," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                       Args(e.args) + "])";
            default:
                return "$rt.ix(" + ReadName(t.name, t.text) + ",[" + Args(e.args) + "])";
            }
        }
        if (t.kind == EVbsExpr::Member) {
            std::string obj =
                t.target ? Expr(*t.target) : (m_with.empty() ? "undefined" : m_with.back());
            return "$rt.cm(" + obj + "," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                   Args(e.args) + "])";
        }
        return "$rt.ix(" + Expr(t) + ",[" + Args(e.args) + "])";
    }
    case EVbsExpr::Paren:
        return "(" + Expr(*e.args[0]) + ")";
    case EVbsExpr::Unary:
        if (e.name == "not")
            return "$rt.not(" + Expr(*e.args[0]) + ")";
        if (e.name == "-") {
            if (e.args[0]->kind == EVbsExpr::Number)
                return "(" + Number(-e.args[0]->num) + ")";
            return "$rt.neg(" + Expr(*e.args[0]) + ")";
        }
        return "$rt.pos(" + Expr(*e.args[0]) + ")";
    case EVbsExpr::Binary: {
        static const std::map<std::string, std::string> ops = {
            {"+", "add"},   {"-", "sub"}, {"*", "mul"},   {"/", "div"},   {"\\", "idiv"},
            {"mod", "mod"}, {"^", "pow"}, {"&", "cat"},   {"=", "eq"},    {"<>", "ne"},
            {"<", "lt"},    {">", "gt"},  {"<=", "le"},   {">=", "ge"},   {"is", "is"},
            {"and", "and"}, {"or", "or"}, {"xor", "xor"}, {"eqv", "eqv"}, {"imp", "imp"}};
        std::string fn = ops.at(e.name);
        std::string out = "$rt." + fn + "(" + Expr(*e.args[0]) + "," + Expr(*e.args[1]);
        bool comparison =
            fn == "eq" || fn == "ne" || fn == "lt" || fn == "gt" || fn == "le" || fn == "ge";
        if (comparison) {
            int lit = LiteralSide(*e.args[0], *e.args[1]);
            if (lit)
                out += "," + std::to_string(lit);
        }
        return out + ")";
    }
    case EVbsExpr::New:
        return "$rt.nw(" + VbsJsString(e.text) + ")";
    }
    return "undefined";
}
