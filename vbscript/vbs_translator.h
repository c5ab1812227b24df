#pragma once
// VBScript for pages shown in a browser without VBScript: the scripts are
// translated to JavaScript that runs on a small runtime (runtime/).
//
// Page controls. An <OBJECT classid=clsid:...> element with an id names a
// control in the scripts. Calls and property reads on it ("p.Load",
// "x = p.GetParam(n)", "p.Registry") become synchronous calls of a hook the
// browser host installs before the page runs:
//
//   window.__vekHost.call(objectId, name, args) -> result
//   window.__vekHost.put(objectId, name, value)        (property assignment)
//
// objectId is the element id as written in the page, name the member as the
// script spells it (the host matches it without regard to case), args a
// JavaScript array. Values on both ways:
//   string   -> JavaScript string
//   integer, double -> JavaScript number
//   currency -> a number as argument (the host converts each argument to the
//               type its method declares); as a result {vt:"cy", v:number}
//               keeps it an exact amount in the script (a plain number
//               becomes a Double)
//   boolean  -> true / false
//   Empty    -> null (a result of undefined is Empty too)
//   Null     -> {vt:"null"}
//   date     -> {vt:"date", v:<OLE date: days since 30.12.1899, time in the fraction>}
// A result {vt:"error", number:n, description:text} raises a script error.
//
// Events of a control: the host calls window.__vekFireEvent(objectId,
// eventName), for example ("p", "onstore"), and "Sub p_onstore" runs (or a
// <SCRIPT FOR=p EVENT=onstore> block).
//
// Other optional members of window.__vekHost: msgBox(text, buttons, title)
// returning the button number, inputBox(prompt, title, default) returning
// text or null, echo(text) for WScript.Echo, scriptError(line, number,
// description) to show a script error (without it an alert shows it), and
// translate(kind, source) returning VbsTranslateDynamic(source, kind) for
// Eval, Execute and ExecuteGlobal (without it they raise error 5).

#include "vbscript/vbs_lexer.h"

#include <string>
#include <string_view>

struct CVbsTranslation {
    bool ok = false;
    std::string js;        // the program, without the runtime
    CVbsSyntaxError error; // when !ok
};

// A script on its own (the runner): the JavaScript to run after VbsRuntime().
CVbsTranslation VbsTranslateScript(std::string_view source);

// Code a running script hands to Eval (an expression), Execute (statements
// in the scope of the caller) or ExecuteGlobal (statements at the top level):
// the JavaScript of a function the runtime calls with that scope. A syntax
// error becomes a function that raises it. The host translates it for the
// runtime (window.__vekHost.translate(kind, source)).
inline constexpr int kVbsEval = 0;
inline constexpr int kVbsExecute = 1;
inline constexpr int kVbsExecuteGlobal = 2;
std::string VbsTranslateDynamic(std::string_view source, int kind);

// The runtime's JavaScript, to run once before any translated code.
const std::string& VbsRuntime();

// A whole page, as UTF-8 text (the host decodes Windows-1251 files first):
// every VBScript block (language=vbscript in any case, or
// type text/vbscript) is replaced by its JavaScript, the runtime is put
// before the first of them, and event attributes in VBScript (a "vbscript:"
// prefix, or any on... attribute when the page's first script is VBScript)
// call their translated statements. Everything else is left as it was.
// Nothing in the page can make it fail: a block the translator cannot
// translate becomes that block's script error.
std::string VbsTranslatePage(std::string_view html);

// For tests: a function the translator calls with the source of every block
// it is about to translate; it may throw to act a fault of the translator.
void VbsSetFaultHookForTests(void (*hook)(std::string_view source));
