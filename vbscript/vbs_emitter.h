#pragma once
// Emits JavaScript for parsed VBScript. The code it writes runs on the
// runtime of runtime/ (the global object __vbs): every value is a
// VBScript variant there, every operator and built-in a runtime call.
//
// All blocks of a page share one global scope, so the emitter first learns
// the global names of every block (Declare), then emits each block.

#include "vbscript/vbs_ast.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CVbsEmitter {
public:
    // Learns the global variables, constants and procedures of a block
    // (without `variables`, its procedures and classes only).
    void Declare(const CVbsProgram& program, bool variables = true);

    // The JavaScript of a block: its procedures become globals, its
    // top-level code runs at once. Errors are reported by the runtime.
    std::string EmitBlock(const CVbsProgram& program);

    // The JavaScript of an event attribute's statements, registered with
    // the runtime under the given number.
    std::string EmitHandler(const CVbsProgram& program, int number);

    // Code a running script hands to Execute (global: ExecuteGlobal) and the
    // expression of Eval: "(function($f){...})", called by the runtime with
    // the frame of the scope it runs in. The names the code does not declare
    // itself are looked up when it runs.
    std::string EmitDynamic(const CVbsProgram& program, bool global);
    std::string EmitDynamicExpr(const CVbsExpr& expr);

    // The line of the statement emitted last, to name where the emitter
    // failed.
    int Line() const { return m_line; }

    struct CGlobal {
        bool isProc = false;
        bool isConst = false;
        std::vector<bool> byRef;
    };

private:
    struct CLocal {
        bool byRef = false;
        bool isConst = false;
    };
    struct CLoop {
        bool isFor;
        std::string label;
    };

    // Forgets the state of an emission that may have been cut short.
    void Reset();
    std::string Body(const CVbsBody& body);
    std::string DynamicDecl(const CVbsStmt& s);
    std::string Statement(const CVbsStmt& s);
    std::string StatementCore(const CVbsStmt& s);
    std::string Procedure(const CVbsProc& proc);
    std::string Class(const CVbsClass& cls);
    std::string Expr(const CVbsExpr& e);
    std::string Args(const std::vector<std::unique_ptr<CVbsExpr>>& args);
    std::string CallUser(const std::string& name, const std::string& text,
                         const std::vector<std::unique_ptr<CVbsExpr>>& args);
    std::string Builtin(const std::string& name, const std::string& text,
                        const std::vector<std::unique_ptr<CVbsExpr>>& args);
    std::string Scope();
    std::string RefArg(const CVbsExpr& e);
    std::string ReadName(const std::string& name, const std::string& text);
    // set: a Set statement, which calls a Property Set rather than a Let.
    std::string WriteName(const std::string& name, const std::string& text,
                          const std::string& value, bool set = false);
    std::string Call(const CVbsExpr& e);
    std::string Assign(const CVbsExpr& target, const std::string& value, bool set = false);
    std::string Loop(const CVbsStmt& s);
    std::string Label();
    std::string Resumed(const std::string& js, const std::string& fallback);
    std::string Condition(const CVbsExpr& cond);
    int LiteralSide(const CVbsExpr& a, const CVbsExpr& b) const;
    void CollectLocals(const CVbsBody& body);
    std::string GlobalDecls(const CVbsProgram& program);

    enum class EName {
        Local,
        LocalRef,
        Ret,
        GlobalVar,
        GlobalProc,
        BuiltinFunc,
        BuiltinConst,
        BuiltinObject,
        Member, // a field or procedure of the class being emitted
        Dynamic
    };
    EName Resolve(const std::string& name) const;
    // A local variable as a JavaScript identifier, a global as a property of
    // the runtime's globals, a number as a JavaScript literal.
    static std::string LocalId(const std::string& name);
    static std::string GlobalRef(const std::string& name);
    static std::string NumberJs(double value);
    static std::string TypedNumber(double value, int vt);
    bool IsConst(const std::string& name) const;

    std::map<std::string, CGlobal> m_globals;
    // State of the procedure being emitted (none at top level).
    const CVbsProc* m_proc = nullptr;
    std::map<std::string, CLocal> m_locals;
    std::vector<std::string> m_localOrder;
    bool m_resume = false; // the code being emitted has "On Error"
    bool m_explicit = false;
    std::vector<CLoop> m_loops;
    std::vector<std::string> m_with;
    // The class whose procedures are being emitted, and its members' names.
    const CVbsClass* m_class = nullptr;
    std::set<std::string> m_members;
    int m_counter = 0;
    int m_line = 0;
    bool m_dynamicLocal = false; // emitting code for Execute
    bool m_refCounts = false;    // a class has a Class_Terminate: objects are counted
};

// JavaScript text of a string literal, safe inside an HTML script element.
std::string VbsJsString(const std::string& text);
