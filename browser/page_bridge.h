// The controls of shown pages and the calls page scripts make on them.
//
// A page script reaches the program only through synchronous requests of its
// browser (the browser host turns them into calls of Handle). Every request
// names the browser that shows the page (a number the host gives each
// browser) and the page's document (a token the page makes up when it is
// created), so that the controls of a page that has gone never answer the
// page that replaced it.
//
// Requests: an action and a query of name=value pairs, percent-encoded.
//   hello   b, d                 a new document in browser b: the controls of
//                                the browser's earlier documents are destroyed
//   create  b, d, o, c, pn, pv   creates the control of OBJECT id o (or of the
//                                name the page gives an OBJECT without id) with class
//                                id c ("clsid:..."); pn/pv repeat per PARAM,
//                                each set as a property of the control
//   call    b, d, o, m, a        calls member m of control o; each a is one
//                                argument: a type letter and the value
//                                (s text, i integer, r double, b 0/1, e Empty,
//                                n Null, d OLE date)
//   put     b, d, o, m, a        sets property m to the one argument
//   picture b, d, o              what control o shows in its OBJECT's box: an
//                                SVG text (IDispatchControl::BoxPicture), or
//                                null for a control that shows nothing
//   msgbox  b, t, k              a message box, text t, VBScript buttons k;
//                                answers the VBScript button number
//   error   b, l, n, t           a script error: line, number, reason
//   status  b, t                 the page's status text
//   translate b, k, t            code the script hands to Eval (k 0), Execute
//                                (1) or ExecuteGlobal (2): its JavaScript
// Answers are JSON: a string, a number, true/false, null (Empty),
// {"vt":"null"}, {"vt":"cy","v":n}, {"vt":"date","v":n} or
// {"vt":"error","number":n[,"description":text]} for a script error.
#pragma once

#include "system/dispatch.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the bridge needs from the browsers of the program.
class IPageBridgeHost {
public:
    virtual ~IPageBridgeHost() = default;
    // The prompt of the window that shows the browser.
    virtual IPrompt& Prompt(int browser) = 0;
    virtual void Beep() = 0;
    // Waits while the program and its pages go on running.
    virtual void Pause(int milliseconds) = 0;
    // Runs the page's procedure for a control's event (later, on the page).
    virtual void FireEvent(int browser, const std::string& doc, const std::string& objectId,
                           const std::string& event) = 0;
    virtual void StatusText(int browser, const std::string& text) = 0;
};

// The text of a script error as the user sees it.
std::string ScriptErrorText(int line, int number, const std::string& reason);

// The pairs of a query, percent-decoded, in their order.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);

// JSON of a variant as the page scripts read it.
std::string VariantToJson(const CVariant& v);
// One argument of a call (see "call" above); false when it is malformed.
bool DecodeArgument(std::string_view text, CVariant& out);

class CPageBridge {
public:
    explicit CPageBridge(IPageBridgeHost& host) : m_host(host) {}
    ~CPageBridge();
    CPageBridge(const CPageBridge&) = delete;
    CPageBridge& operator=(const CPageBridge&) = delete;

    // Answers one request; the JSON of the answer. Never throws: a failure
    // inside is answered as a script error.
    std::string Handle(std::string_view action, std::string_view query);

    // The browser is gone: its controls are destroyed.
    void DropBrowser(int browser);
    // The number of live controls of a browser (for its owner and the tests).
    size_t ControlCount(int browser) const;
    // The control of an OBJECT id in the browser's current document.
    IDispatchControl* Control(int browser, std::string_view objectId) const;

private:
    class CSite;
    struct CControl;
    struct CDocument {
        std::string token;
        // By the OBJECT id in lower case; a failed creation keeps its reason.
        std::map<std::string, std::shared_ptr<CControl>> controls;
    };

    std::string HandleRequest(std::string_view action, std::string_view query);
    CDocument* Document(int browser, const std::string& token, bool makeCurrent);
    std::string Create(int browser, const std::string& doc, const std::string& objectId,
                       const std::string& classId,
                       std::vector<std::pair<std::string, std::string>> params);
    std::string Call(int browser, const std::string& doc, const std::string& objectId,
                     const std::string& member, const std::vector<std::string>& args, bool put);
    std::string Picture(int browser, const std::string& doc, const std::string& objectId);

    IPageBridgeHost& m_host;
    std::map<int, CDocument> m_browsers;
};
