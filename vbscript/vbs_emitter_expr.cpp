// The emitter's names and expressions.
#include "vbscript/vbs_emitter.h"

#include "vbscript/vbs_builtins.h"

#include <cmath>
#include <cstdio>

// Builds a double-quoted JavaScript literal byte by byte, so multi-byte UTF-8 passes through
// unchanged; for example the text a<b"c becomes "a\x3cb\"c". Control bytes other than newline,
// return and tab become a two-digit \x escape, such as byte 0x01 becoming \x01.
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
std::string CVbsEmitter::LocalId(const std::string& name) {
    // Letters other than lowercase ASCII, and every other byte outside a-z, 0-9 and _, become $
    // plus two hex digits. For example Total becomes v_$54otal. Because $ is never kept as itself
    // and the hex is fixed-width, distinct names give distinct identifiers. The v_ prefix keeps
    // them apart from the emitter's own names such as $ret and $f.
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

std::string CVbsEmitter::GlobalRef(const std::string& name) {
    // The name goes in as a quoted key, so any VBScript name is a valid property of $g without
    // further escaping.
    return "$g[" + VbsJsString(name) + "]";
}

// A number literal of a subtype other than the one its value has by itself
// (a Long 1, a Double 2, any Single) is made by the runtime.
std::string CVbsEmitter::TypedNumber(double value, int vt) {
    // The subtype code a literal would get from its value alone is worked out here. Fractions or
    // magnitudes above 2147483648 get 5, values in -32768..32767 get 2, other 32-bit values get 3.
    // For example 40000 is naturally 3: with vt 3 it is emitted as 40000, but with vt 5 it becomes
    // $rt.n(40000,5).
    int natural = value != std::floor(value) || std::fabs(value) > 2147483648.0 ? 5
                  : value >= -32768 && value <= 32767                           ? 2
                  : value >= -2147483648.0 && value <= 2147483647.0             ? 3
                                                                                : 5;
    // vt 0 means the literal asked for no particular subtype.
    if (vt == 0 || vt == natural)
        return NumberJs(value);
    return "$rt.n(" + NumberJs(value) + "," + std::to_string(vt) + ")";
}

std::string CVbsEmitter::NumberJs(double value) {
    // Integers under 1e15 print with no exponent or fraction. Everything else uses 17 significant
    // digits so the double survives the round trip, for example 0.1 prints as 0.10000000000000001.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

// --- names ---------------------------------------------------------------

CVbsEmitter::EName CVbsEmitter::Resolve(const std::string& name) const {
    // The order of these checks is the precedence of names. Inside a function its own name means
    // the return value, then come locals, then class members, then globals, then built-in
    // constants, functions and objects. So a local hides a member or global of the same name, and
    // a global hides a built-in. Anything unmatched is looked up at run time.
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
    if (VbsBuiltinConstant(name))
        return EName::BuiltinConst;
    if (VbsBuiltinFunctions().count(name))
        return EName::BuiltinFunc;
    if (VbsIsBuiltinObject(name))
        return EName::BuiltinObject;
    return EName::Dynamic;
}

std::string CVbsEmitter::ReadName(const std::string& name, const std::string& text) {
    // A global procedure or built-in function read as a bare name is called with no arguments. A
    // by-reference local is read through the v property of the box it was passed in.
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
        return *VbsBuiltinConstant(name);
    case EName::BuiltinFunc:
        return Builtin(name, text, {});
    case EName::BuiltinObject:
        return "$b." + name;
    case EName::Member:
        return "$rt.gm($me," + VbsJsString(name) + "," + VbsJsString(text) + ")";
    case EName::Dynamic:
        break;
    }
    // Dynamic names are resolved in the frame $f when the code runs; the source text is passed
    // along for error reports.
    return "$rt.rd($f," + VbsJsString(name) + "," + VbsJsString(text) + ")";
}

bool CVbsEmitter::IsConst(const std::string& name) const {
    // Locals are consulted only inside a procedure, so a non-constant local hides a global
    // constant of the same name.
    if (m_proc) {
        auto it = m_locals.find(name);
        if (it != m_locals.end())
            return it->second.isConst;
    }
    auto g = m_globals.find(name);
    return g != m_globals.end() && g->second.isConst;
}

std::string CVbsEmitter::WriteName(const std::string& name, const std::string& text,
                                   const std::string& value, bool set) {
    // The set flag reaches only the member write, since only members can be properties with a Set
    // procedure.
    const std::string setFlag = set ? ",1" : "";
    // A write to a constant compiles to a runtime error 501 rather than failing emission.
    if (IsConst(name))
        return "$rt.e(501," + VbsJsString(text) + ")";
    switch (Resolve(name)) {
    case EName::Local:
        // Each write is parenthesised so it can be used as an expression inside larger emitted
        // code.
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
        return "$rt.sm($me," + VbsJsString(name) + "," + VbsJsString(text) + "," + value + setFlag +
               ")";
    // Procedures, built-ins and built-in objects cannot be assigned, so they also raise 501 when
    // the statement runs.
    default:
        return "$rt.e(501," + VbsJsString(text) + ")";
    }
}

// --- expressions ---------------------------------------------------------

// True and False are constants, not literals: "True" = True compares texts.
static bool IsLiteral(const CVbsExpr& e) {
    // A signed number literal such as -5 still counts as a literal, but a parenthesised number
    // does not.
    switch (e.kind) {
    case EVbsExpr::Number:
    case EVbsExpr::String:
    case EVbsExpr::Date:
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
    // For example x = "5" gives 2, "5" = 5 gives 3, and x = y gives 0.
    return (IsLiteral(a) ? 1 : 0) | (IsLiteral(b) ? 2 : 0);
}

// An argument in parentheses is a value of its own: an array in them is
// passed as a copy.
std::string CVbsEmitter::Args(const std::vector<std::unique_ptr<CVbsExpr>>& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty())
            out += ",";
        // Expr of a Paren already returns "(...)", so prefixing $rt.lv turns it into a call
        // $rt.lv(...) on the inner value.
        out += a->kind == EVbsExpr::Paren ? "$rt.lv" + Expr(*a) : Expr(*a);
    }
    return out;
}

// Returns an object whose v property the callee reads and writes. A by-reference local passes its
// own box onward, so a chain of by-reference calls shares one box. A plain local or the function
// result gets a getter/setter pair over the variable.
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
    // Every other expression gets a fresh box, so the callee's writes to it never reach the
    // caller.
    return "{v:" + (e.kind == EVbsExpr::Paren ? "$rt.lv" + Expr(e) : Expr(e)) + "}";
}

// A call of a built-in function; a wrong count of arguments is VBScript's
// error 450 when the call runs. Eval and Execute get the scope they run in.
std::string CVbsEmitter::Builtin(const std::string& name, const std::string& text,
                                 const std::vector<std::unique_ptr<CVbsExpr>>& args) {
    // Argument counts are checked against the table while emitting, but the mismatch becomes code
    // raising 450, so it fires only if the call actually runs. A negative max means no upper
    // bound.
    auto it = VbsBuiltinFunctions().find(name);
    int n = static_cast<int>(args.size());
    if (it == VbsBuiltinFunctions().end() || n < it->second.min ||
        (it->second.max >= 0 && n > it->second.max))
        return "$rt.e(450," + VbsJsString(text) + ")";
    std::string out = "$b." + name + "(" + Args(args);
    // Eval and Execute receive the current scope as one extra trailing argument after their own.
    if (name == "eval" || name == "execute")
        out += "," + Scope();
    return out + ")";
}

// The frame in which code given to Eval or Execute runs: inside a procedure
// its variables (and the result of a function) as properties, and the object
// of a class's method; at the top level the frame of the block.
std::string CVbsEmitter::Scope() {
    // At top level the block's frame is already the scope.
    if (!m_proc)
        return "$f";
    std::string out = "$rt.sc($f,{";
    // Each entry is a pair of getter and setter; a constant gets null instead of a setter. A
    // by-reference local x yields "x":[()=>v_x.v,$v=>v_x.v=$v].
    auto add = [&](const std::string& key, const std::string& ref, bool writable) {
        out += VbsJsString(key) + ":[()=>" + ref + "," +
               (writable ? "$v=>" + ref + "=$v" : "null") + "],";
    };
    for (const auto& [name, local] : m_locals)
        add(name, LocalId(name) + (local.byRef ? ".v" : ""), !local.isConst);
    // Inside a function, its own name maps to $ret so Eval can read and assign the result.
    if (m_proc->isFunction)
        add(m_proc->name, "$ret", true);
    return out + "}," + (m_class ? "$me" : "null") + ")";
}

// A call of a procedure of the script by its name. Inside a class that is a
// method of the object (a procedure calling itself among them); elsewhere a
// global procedure, its arguments by reference where it takes them so.
std::string CVbsEmitter::CallUser(const std::string& name, const std::string& text,
                                  const std::vector<std::unique_ptr<CVbsExpr>>& args) {
    // Inside a class, the arity of the call is checked against every member procedure of that name
    // except Property Let and Set. Member arguments are then passed by value through Args.
    if (m_class && m_members.count(name)) {
        for (const auto& p : m_class->procs) {
            bool getter =
                p->kind != EVbsProcKind::PropertyLet && p->kind != EVbsProcKind::PropertySet;
            // A Property Get without parameters indexes its result.
            if (p->name == name && getter && args.size() != p->params.size() &&
                !(p->kind == EVbsProcKind::PropertyGet && p->params.empty()))
                return "$rt.e(450," + VbsJsString(text) + ")";
        }
        return "$rt.cm($me," + VbsJsString(name) + "," + VbsJsString(text) + ",[" + Args(args) +
               "])";
    }
    auto g = m_globals.find(name);
    // Names not known as global procedures are looked up at run time through $rt.cl.
    if (g == m_globals.end() || !g->second.isProc)
        return "$rt.cl($f," + VbsJsString(name) + "," + VbsJsString(text) + ",[" + Args(args) +
               "])";
    const std::vector<bool>& byRef = g->second.byRef;
    // byRef holds one flag per parameter, so its size is the procedure's parameter count.
    if (args.size() != byRef.size())
        return "$rt.e(450," + VbsJsString(text) + ")";
    std::string out = GlobalRef(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ",";
        // Each by-reference parameter gets a reference box from RefArg; the others get plain
        // values.
        out += byRef[i] ? RefArg(*args[i]) : Expr(*args[i]);
    }
    return out + ")";
}

std::string CVbsEmitter::Call(const CVbsExpr& e) {
    // A bare name used as a statement is a call with no arguments. Variables of any kind there are
    // a type mismatch, error 13. The function's own name here calls the function again rather than
    // reading $ret.
    if (e.kind == EVbsExpr::Name) {
        switch (Resolve(e.name)) {
        case EName::GlobalProc:
            return CallUser(e.name, e.text, {});
        case EName::BuiltinFunc:
            return Builtin(e.name, e.text, {});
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
        // A member with no object, as in .Name, uses the innermost With object. Outside any With
        // the object is undefined.
        std::string obj =
            e.target ? Expr(*e.target) : (m_with.empty() ? "undefined" : m_with.back());
        return "$rt.cm(" + obj + "," + VbsJsString(e.name) + "," + VbsJsString(e.text) + ",[])";
    }
    return Expr(e);
}

std::string CVbsEmitter::Assign(const CVbsExpr& target, const std::string& value, bool set) {
    const std::string setFlag = set ? ",1" : "";
    switch (target.kind) {
    case EVbsExpr::Name: {
        // Objects of a class with a Class_Terminate count the variables that
        // hold them.
        EName k = Resolve(target.name);
        // $rt.st gets the variable's current value as well as the new one, so the runtime sees
        // both the value replaced and the one stored. Constants are skipped so WriteName can still
        // emit error 501 for them.
        if (m_refCounts && (k == EName::Local || k == EName::LocalRef || k == EName::GlobalVar) &&
            !IsConst(target.name))
            return WriteName(target.name, target.text,
                             "$rt.st(" + ReadName(target.name, target.text) + "," + value + ")",
                             set);
        return WriteName(target.name, target.text, value, set);
    }
    case EVbsExpr::Member: {
        std::string obj =
            target.target ? Expr(*target.target) : (m_with.empty() ? "undefined" : m_with.back());
        return "$rt.sm(" + obj + "," + VbsJsString(target.name) + "," + VbsJsString(target.text) +
               "," + value + setFlag + ")";
    }
    // An indexed target such as a(i) = v. Run-time names go through $rt.wx, variables through
    // $rt.sx, and class members through $rt.smx with the Set flag.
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
                       Args(target.args) + "]," + value + setFlag + ")";
            return "$rt.e(501," + VbsJsString(t.text) + ")";
        }
        if (t.kind == EVbsExpr::Member) {
            std::string obj =
                t.target ? Expr(*t.target) : (m_with.empty() ? "undefined" : m_with.back());
            return "$rt.smx(" + obj + "," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                   Args(target.args) + "]," + value + setFlag + ")";
        }
        // Any other target, such as a(1)(2) = v, indexes the value of the inner expression.
        return "$rt.sx(" + Expr(t) + ",[" + Args(target.args) + "]," + value + ")";
    }
    default:
        // This error carries empty text because the target has no single name to report.
        return "$rt.e(501,\"\")";
    }
}

std::string CVbsEmitter::Expr(const CVbsExpr& e) {
    switch (e.kind) {
    case EVbsExpr::Number:
        return TypedNumber(e.num, e.vt);
    case EVbsExpr::String:
        return VbsJsString(e.text);
    case EVbsExpr::Date:
        return "$rt.D(" + NumberJs(e.num) + ")";
    case EVbsExpr::Bool:
        return e.num != 0 ? "true" : "false";
    case EVbsExpr::Empty:
        return "undefined";
    case EVbsExpr::Null:
        return "null";
    case EVbsExpr::Nothing:
        return "$rt.N";
    case EVbsExpr::Me:
        // Outside a class, Me comes from the frame the code runs in.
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
                return Builtin(t.name, t.text, e.args);
            case EName::Dynamic:
                return "$rt.cl($f," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                       Args(e.args) + "])";
            case EName::Member:
                return "$rt.cm($me," + VbsJsString(t.name) + "," + VbsJsString(t.text) + ",[" +
                       Args(e.args) + "])";
            default:
                // A variable followed by arguments indexes its value, as in a(1) or a function
                // result held in a variable.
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
        // The parentheses are kept in the output; Args and RefArg rely on this shape when they
        // prefix $rt.lv.
        return "(" + Expr(*e.args[0]) + ")";
    case EVbsExpr::Unary:
        if (e.name == "not")
            return "$rt.not(" + Expr(*e.args[0]) + ")";
        if (e.name == "-") {
            // A negated number literal is folded into one literal, so -32768 is classified by its
            // negative value and gets code 2 rather than 3.
            if (e.args[0]->kind == EVbsExpr::Number)
                return "(" + TypedNumber(-e.args[0]->num, e.args[0]->vt) + ")";
            return "$rt.neg(" + Expr(*e.args[0]) + ")";
        }
        return "$rt.pos(" + Expr(*e.args[0]) + ")";
    case EVbsExpr::Binary: {
        const char* op = VbsOperatorFunction(e.name);
        // An operator missing from the table becomes code raising error 51 when evaluated.
        if (!op)
            return "$rt.e(51)";
        std::string fn = op;
        std::string out = "$rt." + fn + "(" + Expr(*e.args[0]) + "," + Expr(*e.args[1]);
        bool comparison =
            fn == "eq" || fn == "ne" || fn == "lt" || fn == "gt" || fn == "le" || fn == "ge";
        if (comparison) {
            int lit = LiteralSide(*e.args[0], *e.args[1]);
            // The literal flag is appended only to comparisons and only when nonzero. For example
            // x < 3 becomes $rt.lt(x,3,2).
            if (lit)
                out += "," + std::to_string(lit);
        }
        return out + ")";
    }
    case EVbsExpr::New:
        // New passes the class name's source text and leaves the lookup to the runtime.
        return "$rt.nw(" + VbsJsString(e.text) + ")";
    }
    // An expression kind not handled above evaluates to Empty.
    return "undefined";
}
