/*
 * Turns VBScript into JavaScript for three callers: a whole script, source handed over at run time
 * for kVbsEval, kVbsExecuteGlobal or another kind, and an HTML page whose VBScript blocks and
 * inline handlers are rewritten in place. Each path parses with VbsParse or VbsParseExpression and
 * passes the tree to a CVbsEmitter, declaring a program before emitting it. For pages,
 * TranslatePage scans the tags, collects pieces, parses every piece and declares the plain blocks,
 * and only then emits, splicing the results into the page behind a prelude that holds the runtime
 * and the handlers. A syntax error or an exception becomes JavaScript that reports the VBScript
 * error in place of the code.
 */
#include "vbscript/vbs_translator.h"

#include "store/codepage.h"
#include "vbscript/vbs_emitter.h"
#include "vbscript/vbs_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <vector>

extern const char* const kVbsRuntimeJs;

// Built once on first use. Appends to the runtime text a __vbs.cp1251 JavaScript string holding
// what AnsiToUtf8 makes of the bytes 0x80 through 0xFF, in byte order.
const std::string& VbsRuntime() {
    static const std::string runtime = [] {
        std::string upper;
        for (int c = 0x80; c <= 0xFF; ++c)
            upper += static_cast<char>(c);
        std::string text = kVbsRuntimeJs;
        text += "__vbs.cp1251=" + VbsJsString(AnsiToUtf8(upper)) + ";\n";
        return text;
    }();
    return runtime;
}

namespace {

// Called with the source after each successful parse and before emission, inside the try blocks,
// so a hook that throws takes the internal-error path; null means no call.
void (*g_faultHook)(std::string_view source) = nullptr;

// A fault of the translator itself (a case it does not handle, memory that
// ran out) is the script error of the block it was translating, at the line
// it had reached: VBScript's "Internal error".
CVbsSyntaxError InternalError(int line) {
    CVbsSyntaxError error;
    error.line = line;
    error.number = kVbsInternalError;
    error.message = VbsErrorMessage(kVbsInternalError);
    return error;
}

} // namespace

void VbsSetFaultHookForTests(void (*hook)(std::string_view source)) {
    g_faultHook = hook;
}

// emitter lives outside the try so the catch can ask it for the line emission had reached.
CVbsTranslation VbsTranslateScript(std::string_view source) {
    CVbsTranslation out;
    CVbsEmitter emitter;
    try {
        CVbsProgram program;
        // A syntax error returns at once with the parser's error in out.error and no JavaScript.
        if (!VbsParse(source, 1, program, out.error))
            return out;
        if (g_faultHook)
            g_faultHook(source);
        // The program's declarations go to the emitter before its statements are emitted.
        emitter.Declare(program);
        out.js = emitter.EmitBlock(program);
        out.ok = true;
    } catch (...) {
        out.ok = false;
        out.js.clear();
        // The emitter's line is raised to at least 1.
        out.error = InternalError(std::max(emitter.Line(), 1));
    }
    return out;
}

std::string VbsTranslateDynamic(std::string_view source, int kind) {
    CVbsSyntaxError error;
    try {
        CVbsEmitter emitter;
        // kVbsEval parses one expression; any other kind parses statements, and only
        // kVbsExecuteGlobal sets the emitter's global flag.
        if (kind == kVbsEval) {
            PVbsExpr expr;
            if (VbsParseExpression(source, expr, error))
                return emitter.EmitDynamicExpr(*expr);
        } else {
            CVbsProgram program;
            if (VbsParse(source, 1, program, error))
                return emitter.EmitDynamic(program, kind == kVbsExecuteGlobal);
        }
    } catch (...) {
        // The line given here is never used: only the number and message go into the thrown error.
        error = InternalError(0);
    }
    // The error is raised where the code was handed over, at its line there.
    return "(function(){throw new __vbs.VbsError(" + std::to_string(error.number) + "," +
           VbsJsString(error.message) + ");})";
}

// --- pages -------------------------------------------------------------------

static std::string AsciiLower(std::string_view s) {
    // Bytes reach std::tolower as unsigned char, so bytes of 0x80 and above are not passed as
    // negative values.
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only text is lowered, so prefix must be given in lower case; a prefix running past the end never
// matches.
static bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view prefix) {
    if (pos + prefix.size() > text.size())
        return false;
    return AsciiLower(text.substr(pos, prefix.size())) == prefix;
}

static std::string DecodeEntities(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // An entity needs its ";" within ten characters of the "&"; otherwise the "&" is copied
        // and scanning goes on after it, so "AT&T" stays as written.
        size_t semi = s.find(';', i);
        if (semi == std::string_view::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        // Names are lower-cased, so "&AMP;" and "&#X41;" decode too.
        std::string name = AsciiLower(s.substr(i + 1, semi - i - 1));
        char32_t cp = 0;
        if (name == "quot")
            cp = '"';
        else if (name == "amp")
            cp = '&';
        else if (name == "lt")
            cp = '<';
        else if (name == "gt")
            cp = '>';
        else if (name == "apos")
            cp = '\'';
        else if (name == "nbsp")
            cp = 0xA0;
        else if (name.size() > 1 && name[0] == '#')
            cp =
                static_cast<char32_t>(name[1] == 'x' ? std::strtoul(name.c_str() + 2, nullptr, 16)
                                                     : std::strtoul(name.c_str() + 1, nullptr, 10));
        // Unknown names, "&#0;" and digits strtoul cannot read all leave cp at 0; the entity is
        // then copied as text, one character at a time.
        if (cp == 0) {
            out += s[i];
            continue;
        }
        AppendUtf8(out, cp);
        // Jumping to the ";" lets the loop's increment step past it: "&#65;x" yields "Ax".
        i = semi;
    }
    return out;
}

// One attribute of a tag; begin and end let a handler attribute be cut out of the page and
// replaced.
struct CVbsHtmlAttr {
    std::string name;          // lower case
    std::string value;         // entities decoded
    size_t begin = 0, end = 0; // the whole attribute in the page
};

// Reads the attributes of a tag from just after its name; pos ends after ">".
static std::vector<CVbsHtmlAttr> ReadAttributes(std::string_view html, size_t& pos) {
    std::vector<CVbsHtmlAttr> attrs;
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
    };
    while (pos < html.size()) {
        // Slashes are skipped like blanks, so "/>" closes a tag and "<br/>" reads no attribute.
        while (pos < html.size() && (blank(html[pos]) || html[pos] == '/'))
            ++pos;
        if (pos >= html.size())
            break;
        if (html[pos] == '>') {
            ++pos;
            break;
        }
        CVbsHtmlAttr a;
        a.begin = pos;
        // The name stops at a blank, "=" or ">".
        while (pos < html.size() && !blank(html[pos]) && html[pos] != '=' && html[pos] != '>')
            ++pos;
        a.name = AsciiLower(html.substr(a.begin, pos - a.begin));
        size_t p = pos;
        while (p < html.size() && blank(html[p]))
            ++p;
        // Without "=", the value is empty and the attribute ends right after its name; the blanks
        // p scanned stay unread.
        if (p < html.size() && html[p] == '=') {
            ++p;
            while (p < html.size() && blank(html[p]))
                ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                char q = html[p];
                // A quoted value runs to the matching quote, so a ">" inside it does not end the
                // tag, and end covers the closing quote; a quote never closed runs the attribute
                // to the page's end.
                size_t close = html.find(q, p + 1);
                if (close == std::string_view::npos)
                    close = html.size() - 1;
                a.value = DecodeEntities(html.substr(p + 1, close - p - 1));
                pos = close + 1;
            } else {
                // An unquoted value stops at a blank or ">".
                size_t start = p;
                while (p < html.size() && !blank(html[p]) && html[p] != '>')
                    ++p;
                a.value = DecodeEntities(html.substr(start, p - start));
                pos = p;
            }
        }
        a.end = pos;
        attrs.push_back(std::move(a));
    }
    return attrs;
}

static const CVbsHtmlAttr* FindAttr(const std::vector<CVbsHtmlAttr>& attrs, const char* name) {
    // The first attribute of that name wins; name must be lower case, as the stored names are.
    for (const auto& a : attrs)
        if (a.name == name)
            return &a;
    return nullptr;
}

static int LineAt(std::string_view html, size_t pos) {
    return 1 + static_cast<int>(std::count(html.begin(), html.begin() + pos, '\n'));
}

// The content of a script block with the HTML comment that hides it from old
// browsers blanked out, so that the lines keep their numbers.
static std::string ScriptText(std::string_view content) {
    // The markers are replaced by as many spaces, keeping every offset and newline:
    // "<!--\nx\n//-->" becomes four spaces, "\nx\n" and five spaces.
    std::string text(content);
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text.compare(first, 4, "<!--") == 0)
        text.replace(first, 4, "    ");
    size_t last = text.find_last_not_of(" \t\r\n");
    // last >= 2 keeps last - 2 from wrapping below zero.
    if (last != std::string::npos && last >= 2 && text.compare(last - 2, 3, "-->") == 0) {
        text.replace(last - 2, 3, "   ");
        // "//-->" or "'-->" leave a comment mark that is harmless in VBScript,
        // but "//" is not VBScript: blank it too.
        if (last >= 4 && text.compare(last - 4, 2, "//") == 0)
            text.replace(last - 4, 2, "  ");
    }
    return text;
}

// One stretch of the page to replace, a VBScript block or a handler attribute, together with its
// parse result.
struct CVbsPagePiece {
    size_t begin = 0, end = 0; // replaced range of the page
    size_t tagBegin = 0;       // the tag that holds it
    bool isBlock = false;
    std::string source; // VBScript of a block or a handler
    // The page line where source begins, passed to VbsParse so errors name page lines.
    int line = 1;
    std::string attrName;        // for a handler: the attribute's name
    bool href = false;           // a "vbscript:" link
    std::string forId, forEvent; // <SCRIPT FOR=... EVENT=...>
    CVbsProgram program;
    // When false, emit writes the report of error instead of code.
    bool ok = false;
    CVbsSyntaxError error;
};

// The script language an element declares; "type" counts only for scripts
// (an input's type is something else).
static bool IsVbLanguage(const std::vector<CVbsHtmlAttr>& attrs, bool script, bool& declared) {
    // language decides when present, even for a script that also has type; declared tells the
    // caller whether either attribute was found, so an undeclared element can follow the page
    // default while a declared non-VBScript one cannot.
    declared = false;
    if (const auto* lang = FindAttr(attrs, "language")) {
        declared = true;
        std::string l = AsciiLower(lang->value);
        return l == "vbscript" || l == "vbs";
    }
    if (const auto* type = script ? FindAttr(attrs, "type") : nullptr) {
        declared = true;
        std::string t = AsciiLower(type->value);
        return t == "text/vbscript" || t == "text/vbs";
    }
    return false;
}

static std::string TranslatePage(std::string_view html) {
    std::vector<CVbsPagePiece> pieces;
    // Set by the first script element without src; one with no language or type counts as
    // JavaScript.
    int firstScriptIsVb = -1; // -1 none yet, 0 JavaScript, 1 VBScript
    struct CPendingHandler {
        size_t tagBegin, begin, end;
        std::string name, value;
        int line;
        bool explicitVb, elementVb, elementJs;
    };
    // Handlers wait until the whole page is read, because their default language depends on the
    // first script, which may come after them.
    std::vector<CPendingHandler> handlers;

    // A lower-cased copy for finding closing tags regardless of case; its positions match html one
    // for one.
    const std::string lower = AsciiLower(html);
    size_t pos = 0;
    while (true) {
        size_t lt = html.find('<', pos);
        if (lt == std::string_view::npos)
            break;
        // HTML comments are skipped whole, so scripts or handlers inside one are left alone; an
        // unclosed comment ends the scan.
        if (html.compare(lt, 4, "<!--") == 0) {
            size_t end = html.find("-->", lt + 4);
            pos = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        size_t p = lt + 1;
        // A "<" not followed by a letter, such as a closing tag "</p>" or "a < b" in text, is
        // passed over.
        if (p >= html.size() || !std::isalpha(static_cast<unsigned char>(html[p]))) {
            pos = lt + 1;
            continue;
        }
        size_t nameEnd = p;
        while (nameEnd < html.size() && (std::isalnum(static_cast<unsigned char>(html[nameEnd])) ||
                                         html[nameEnd] == ':' || html[nameEnd] == '-'))
            ++nameEnd;
        std::string tag = AsciiLower(html.substr(p, nameEnd - p));
        size_t after = nameEnd;
        std::vector<CVbsHtmlAttr> attrs = ReadAttributes(html, after);
        // These elements hold raw text: their content is skipped up to the closing tag, found
        // case-blind, so its markup is never scanned; without a closing tag the rest of the page
        // is skipped.
        if (tag == "script" || tag == "style" || tag == "textarea" || tag == "xmp") {
            size_t close = lower.find("</" + tag, after);
            if (close == std::string_view::npos)
                close = html.size();
            size_t closeEnd = html.find('>', close);
            closeEnd = closeEnd == std::string_view::npos ? html.size() : closeEnd + 1;
            // Scripts with src neither become pieces nor set the page default.
            if (tag == "script" && !FindAttr(attrs, "src")) {
                bool declared = false;
                bool vb = IsVbLanguage(attrs, true, declared);
                if (firstScriptIsVb < 0)
                    firstScriptIsVb = vb ? 1 : 0;
                if (vb) {
                    CVbsPagePiece piece;
                    // A block replaces everything from its opening "<" through the ">" of its
                    // closing tag.
                    piece.begin = lt;
                    piece.tagBegin = lt;
                    piece.end = closeEnd;
                    piece.isBlock = true;
                    // line is that of the first character after the opening tag, and the blanks of
                    // ScriptText keep later lines aligned.
                    piece.source = ScriptText(html.substr(after, close - after));
                    piece.line = LineAt(html, after);
                    if (const auto* f = FindAttr(attrs, "for"))
                        piece.forId = f->value;
                    if (const auto* e = FindAttr(attrs, "event"))
                        piece.forEvent = e->value;
                    pieces.push_back(std::move(piece));
                }
            }
            pos = closeEnd;
            continue;
        }
        bool declared = false;
        bool elementVb = IsVbLanguage(attrs, false, declared);
        for (const auto& a : attrs) {
            // An event attribute is any name of more than two characters starting with "on"; an
            // href counts only with a "vbscript:" value.
            bool isEvent = a.name.size() > 2 && a.name.compare(0, 2, "on") == 0;
            bool vbLink = StartsWithNoCase(a.value, 0, "vbscript:");
            if (!isEvent && !(a.name == "href" && vbLink))
                continue;
            // Element language applies only when declared: elementVb and elementJs are both false
            // for an element that names no language.
            handlers.push_back(CPendingHandler{lt, a.begin, a.end, a.name, a.value,
                                               LineAt(html, a.begin), vbLink, declared && elementVb,
                                               declared && !elementVb});
        }
        pos = after;
    }

    // Inline handlers are VBScript when they say so, when their element says
    // so, or when the page's first script is VBScript.
    for (auto& h : handlers) {
        bool jsPrefix = StartsWithNoCase(h.value, 0, "javascript:");
        // With VBScript as the first script, onclick="x" is VBScript unless its element declares
        // another language; a "vbscript:" value always wins, and otherwise a "javascript:" value
        // always stays JavaScript.
        bool vb =
            h.explicitVb || (!jsPrefix && (h.elementVb || (firstScriptIsVb == 1 && !h.elementJs)));
        if (!vb || h.name == "language")
            continue;
        CVbsPagePiece piece;
        piece.begin = h.begin;
        piece.tagBegin = h.tagBegin;
        piece.end = h.end;
        piece.attrName = h.name;
        piece.href = h.name == "href";
        // explicitVb means the value starts with the nine characters of "vbscript:", which are
        // dropped.
        piece.source = h.explicitVb ? h.value.substr(9) : h.value;
        piece.line = h.line;
        pieces.push_back(std::move(piece));
    }
    // A page with nothing to translate comes back unchanged, without the runtime.
    if (pieces.empty())
        return std::string(html);
    // Blocks and handlers were gathered in two passes; sorting by position lets the splice below
    // copy the page in one forward sweep.
    std::sort(pieces.begin(), pieces.end(),
              [](const CVbsPagePiece& a, const CVbsPagePiece& b) { return a.begin < b.begin; });

    CVbsEmitter emitter;
    // Every piece is parsed, and every plain block declared, before any piece is emitted; a
    // failing piece keeps its error and does not stop the others.
    for (auto& piece : pieces) {
        try {
            piece.ok = VbsParse(piece.source, piece.line, piece.program, piece.error);
            if (piece.ok && g_faultHook)
                g_faultHook(piece.source);
            // Blocks bound with FOR are handlers and are not declared with the page's blocks.
            if (piece.ok && piece.isBlock && piece.forId.empty())
                emitter.Declare(piece.program);
        } catch (...) {
            piece.ok = false;
            piece.error = InternalError(piece.line);
        }
    }

    // The JavaScript statement that reports a piece's error with its page line, number and
    // message.
    auto syntaxCall = [](const CVbsSyntaxError& e) {
        return "__vbs.syntax(" + std::to_string(e.line) + "," + std::to_string(e.number) + "," +
               VbsJsString(e.message) + ");\n";
    };
    // The JavaScript of a piece, or the report of its error: a piece the
    // translator fails on costs that piece alone.
    auto emit = [&](CVbsPagePiece& piece, const std::function<std::string()>& fn) {
        if (piece.ok) {
            try {
                return fn();
            } catch (...) {
                // The error line is where the emitter had got to, but never before the piece's own
                // first line.
                piece.error = InternalError(std::max(emitter.Line(), piece.line));
            }
        }
        return syntaxCall(piece.error);
    };
    // The runtime has a script element of its own, and so has every handler,
    // so that nothing a piece becomes can keep the runtime or another piece
    // from running.
    std::string prelude = "<script>\n" + VbsRuntime() + "</script>\n";
    std::string out;
    size_t copied = 0;
    int handlerNumber = 0;
    std::vector<std::string> blocks(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto& piece = pieces[i];
        // A FOR block counts as a handler: its code goes to the prelude instead of staying in
        // place.
        bool handler = !piece.isBlock || !piece.forId.empty();
        if (!handler) {
            blocks[i] = "<script>\n" +
                        emit(piece, [&] { return emitter.EmitBlock(piece.program); }) + "</script>";
            continue;
        }
        // Handlers are numbered 0, 1, 2 and so on in page order; the number links the prelude code
        // to the markup that calls it.
        int n = handlerNumber++;
        prelude +=
            "<script>\n" + emit(piece, [&] { return emitter.EmitHandler(piece.program, n); });
        if (piece.isBlock) {
            // The FOR block is registered under its element id, event and number, and removed from
            // the page.
            prelude += "__vbs.fev(" + VbsJsString(piece.forId) + "," + VbsJsString(piece.forEvent) +
                       "," + std::to_string(n) + ");\n";
            blocks[i] = "";
        } else if (piece.href) {
            // A vbscript: link becomes a javascript: link calling handler n with the element.
            blocks[i] = "href=\"javascript:void __vbs.attr(" + std::to_string(n) + ",this)\"";
        } else {
            // Example: the third handler, an onclick, becomes onclick="__vbs.attr(2,this,event)".
            blocks[i] = piece.attrName + "=\"__vbs.attr(" + std::to_string(n) + ",this,event)\"";
        }
        prelude += "</script>\n";
    }
    // The runtime goes before the tag of the first piece, never inside a tag.
    copied = pieces[0].tagBegin;
    out.append(html.substr(0, copied));
    out += prelude;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The text between pieces is copied unchanged; two handlers of one tag keep the attributes
        // between them.
        out.append(html.substr(copied, pieces[i].begin - copied));
        out += blocks[i];
        copied = pieces[i].end;
    }
    out.append(html.substr(copied));
    return out;
}

std::string VbsTranslatePage(std::string_view html) {
    try {
        return TranslatePage(html);
    } catch (...) {
        // Only memory running out gets here: the page is shown with an error
        // instead of its scripts, or as it is.
        try {
            return "<script>\n" + VbsRuntime() + "__vbs.syntax(1," +
                   std::to_string(kVbsInternalError) + "," +
                   VbsJsString(VbsErrorMessage(kVbsInternalError)) + ");\n</script>\n" +
                   std::string(html);
        } catch (...) {
            return {};
        }
    }
}
