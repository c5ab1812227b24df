#pragma once
// The syntax tree of a VBScript program as the parser builds it and the
// JavaScript emitter walks it.

#include <memory>
#include <string>
#include <vector>

enum class EVbsExpr {
    Number, // num
    String, // text
    Date,   // num holds the OLE date
    Bool,   // num is 1 or 0
    Empty,  // also an omitted argument
    Null,
    Nothing,
    Me,
    Name,   // name (lower case), text as written
    Member, // object.name; object null inside With means the With object
    Call,   // target(args): a call, an index or both, decided when emitted
    Paren,  // (expr): never passed by reference
    Unary,  // op "-", "+", "not"; args[0]
    Binary, // op; args[0], args[1]
    New,    // New name
};

struct CVbsExpr {
    EVbsExpr kind = EVbsExpr::Empty;
    std::string name; // lower-case name, operator
    std::string text; // name as written, string value
    double num = 0;
    int vt = 0; // a number's subtype (2 Integer, 3 Long, 4 Single, 5 Double, 6 Currency)
    int line = 0;
    std::unique_ptr<CVbsExpr> target;
    std::vector<std::unique_ptr<CVbsExpr>> args;
};
using PVbsExpr = std::unique_ptr<CVbsExpr>;

enum class EVbsStmt {
    Dim,     // vars
    ReDim,   // vars, flag = Preserve
    Const,   // vars with init
    Assign,  // target = value
    Set,     // Set target = value
    Call,    // target: the call expression
    If,      // branches
    Select,  // value, cases
    For,     // var, from, to, step, body
    ForEach, // var, value (collection), body
    Do,      // cond, flag: Until; pre/post test in loopKind
    Exit,    // text: "sub", "function", "for", "do", "property"
    OnError, // flag: Resume Next
    Option,  // Option Explicit
    Stop,    // Stop: nothing without a debugger
    Erase,   // vars
    With,    // value, body
    Proc,    // Sub or Function definition
    Class,   // Class definition
};

struct CVbsStmt;
using PVbsStmt = std::unique_ptr<CVbsStmt>;
using CVbsBody = std::vector<PVbsStmt>;

struct CVbsVar {
    std::string name; // lower case
    std::string text;
    std::vector<PVbsExpr> bounds; // Dim a(3, 4); ReDim a(n)
    bool array = false;           // Dim a() or with bounds
    PVbsExpr init;                // Const
};

struct CVbsBranch {
    PVbsExpr cond; // null for Else
    CVbsBody body;
};

struct CVbsCaseItem {
    std::string op; // "" a value, "to" a range, or a comparison after Is
    PVbsExpr a, b;
};

struct CVbsCase {
    bool isElse = false;
    std::vector<CVbsCaseItem> items;
    CVbsBody body;
};

struct CVbsParam {
    std::string name;
    std::string text;
    bool byVal = false;
};

enum class EVbsProcKind { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct CVbsProc {
    EVbsProcKind kind = EVbsProcKind::Sub;
    bool isFunction = false; // a Function or a Property Get: its name holds the result
    bool isDefault = false;  // the default member of a class
    std::string name;
    std::string text;
    std::vector<CVbsParam> params;
    CVbsBody body;
    int line = 0;
};

// Class Name ... End Class: fields and procedures (properties among them).
struct CVbsClass {
    std::string name;
    std::string text;
    std::vector<CVbsVar> fields;
    std::vector<std::shared_ptr<CVbsProc>> procs;
};

enum class EVbsLoop { While, Until, PostWhile, PostUntil, Forever };

struct CVbsStmt {
    EVbsStmt kind;
    int line = 0;
    bool flag = false;
    std::string text;
    std::vector<CVbsVar> vars;
    PVbsExpr target, value, from, to, step;
    std::string var, varText; // loop variable
    CVbsBody body;
    std::vector<CVbsBranch> branches;
    std::vector<CVbsCase> cases;
    EVbsLoop loop = EVbsLoop::Forever;
    std::shared_ptr<CVbsProc> proc;
    std::shared_ptr<CVbsClass> cls;
};

// One parsed script: its statements in order, procedures among them.
struct CVbsProgram {
    CVbsBody body;
};
