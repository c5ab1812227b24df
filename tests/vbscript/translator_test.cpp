/*
 * Checks the VBScript translator at two levels. VbsTranslateScript handles a bare script and
 * returns a CVbsTranslation with ok, js and an error holding a line, a number and a message.
 * VbsTranslatePage handles a whole HTML page, and its output is searched for markers of the
 * generated JavaScript. The script tests cover the line and number of syntax errors, refusal of
 * very deep nesting, constructs seen in form pages, and output that never holds "</". The page
 * tests cover untouched pages, a runtime emitted once ahead of the blocks, event attributes,
 * for/event blocks and errors placed on page lines; the fault hook is global, so the last test
 * clears it before its checks.
 */
#include "vbscript/vbs_translator.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Counts occurrences of what in text, overlapping ones included, because each search restarts one
// character after the previous hit: Count("aaa", "aa") is 2.
static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

// Each case pairs a broken source with the line and error number the translator must report. A
// construct still open at the end of input is reported after the last newline: "x = 1\nIf a Then\n
// b = 1\n" has three newlines, so the expected line is 4.
TEST(VbsTranslator, SyntaxErrorsNameTheLineAndTheReason) {
    struct {
        const char* source;
        int line;
        int number;
    } cases[] = {
        {"x = \"abc", 1, 1033},
        {"x = 1\nIf a Then\n  b = 1\n", 4, 1014},
        {"For i = 1 2\nNext", 1, 1013},
        {"Sub A\n  Sub B\n  End Sub\nEnd Sub", 2, 1024},
        {"x = (1 + 2", 1, 1006},
        {"x = 1 +\ny = 2", 1, 1023},
        {"Do\n  x = 1\n", 3, 1019},
        {"Select Case x\nCase 1\n", 3, 1022},
        {"x = 1 _\n  + 2 )", 2, 1025},
        {"Property Get X\nEnd Property", 1, 1051},
        {"Class Foo\n  x = 1\nEnd Class", 2, 1024},
        {"Sub A\n  Class B\n  End Class\nEnd Sub", 2, 1024},
        {"x = 5 y", 1, 1025},
        {"Dim 1x", 1, 1025},
        {"x = 3 $ 4", 1, 1032},
        {"Exit Sub", 1, 1039},
        {"Sub A\n  Exit Function\nEnd Sub", 2, 1039},
        {"Do\n  For i = 1 To 2 : Exit Do : Next\nLoop\nExit For", 4, 1039},
        {"x = .Value", 1, 1023},
        {"For i = 1 To 2\nNext i, j", 2, 1025},
    };
    // Every case must fail with a nonempty message; the source is streamed with each check so that
    // a failure names its case.
    for (const auto& c : cases) {
        CVbsTranslation t = VbsTranslateScript(c.source);
        EXPECT_FALSE(t.ok) << c.source;
        EXPECT_EQ(t.error.line, c.line) << c.source;
        EXPECT_EQ(t.error.number, c.number) << c.source;
        EXPECT_FALSE(t.error.message.empty());
    }
}

// Twenty thousand parentheses, two thousand unclosed If lines and twenty thousand unary minus
// signs must each come back as ok == false while the test process keeps running; fifty parentheses
// must still translate, so the depth limit lies between these sizes.
TEST(VbsTranslator, DeepNestingIsRefusedNotACrash) {
    std::string deep = "x = " + std::string(20000, '(') + "1" + std::string(20000, ')');
    EXPECT_FALSE(VbsTranslateScript(deep).ok);
    std::string ifs;
    for (int i = 0; i < 2000; ++i)
        ifs += "If a Then\n";
    EXPECT_FALSE(VbsTranslateScript(ifs).ok);
    EXPECT_FALSE(VbsTranslateScript("x = " + std::string(20000, '-') + "1").ok);
    std::string fine = "x = " + std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_TRUE(VbsTranslateScript(fine).ok);
}

// Each source must translate; on failure the stream shows the reported line and message.
TEST(VbsTranslator, ReadsTheFormsPagesUse) {
    const char* sources[] = {
        "If Not p.Registry then\n  window.setTimeout \"registry\", 1000\nEnd If",
        "document.bgColor =\"#FFFFFF\"",
        "  Name.value = p.GetParam(\"R.Name\")\n  p.SetParam Name.value, \"R.Name\"",
        "x = document.all(\"a\").value : y = document.all.item(\"b\").Value",
        "If a Then b = 1 : c = 2 Else d = 3",
        "If a Then b = 1 Else If c Then d = 2",
        "MsgBox (\"a\") & \"b\", vbOKOnly, \"title\"",
        "Call Foo(1, 2) : Foo 1, , 3",
        "With document.all.x : .value = 1 : End With",
        "x = -2 ^ 2 + &HFF + &O17 + 1.5E3 + .5",
        "Rem comment\nx = 1 ' comment\n[my var] = 2",
        "d = #1/2/2004# : t = #10:30:00 PM# : i = #2004-01-02#",
        "Set o = Nothing : If o Is Nothing Then x = Null",
        "Do : x = x + 1 : Loop While x < 3 : Do Until x = 0 : x = x - 1 : Loop",
        "For Each c In document.forms(0).elements : Next",
        "Stop : window.stop",
        "x = &HFF00& + &H8000 + &100 + &o17 : y = \"x\" &hi",
        "If a Then\n  b = 1\nElse c = 3 End If",
        "Sub A(x) y = x\nEnd Sub",
        "If a Then\n  Sub B : End Sub\nEnd If",
        "step = 1 : property = 2 : [Dim] = 3 : [my var] = 4",
        "x =_\n  5 : y = True = Not False : z = 1 >< 2 : w = -3 ^ 2",
        "If a Then Const K = 1",
        "Class C\n  Property Let P(v) : End Property\n  Property Set P(v) : End Property\nEnd "
        "Class",
    };
    for (const char* s : sources) {
        CVbsTranslation t = VbsTranslateScript(s);
        EXPECT_TRUE(t.ok) << s << " -> " << t.error.line << ": " << t.error.message;
    }
}

// Generated JavaScript containing "</" could end the enclosing script element in the HTML parser.
// So neither the translation of a string that holds "</script>" nor the runtime text may contain
// it.
TEST(VbsTranslator, StringsCannotEndTheScriptElement) {
    CVbsTranslation t = VbsTranslateScript("document.write \"</script><b>\"");
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.js.find("</"), std::string::npos);
    EXPECT_EQ(VbsRuntime().find("</"), std::string::npos);
}

// A page with no VBScript block or VBScript handler must come back byte for byte.
TEST(VbsPage, PagesWithoutVbScriptStayAsTheyAre) {
    const std::string page = "<html><head><script>var a = 1;</script></head>"
                             "<body onload=\"init()\"><a href=\"x.htm\">x</a></body></html>";
    EXPECT_EQ(VbsTranslatePage(page), page);
}

// The page holds two VBScript blocks (one with uppercase tag and attributes, one marked only by
// type), a JavaScript block, and a VBScript block inside an HTML comment.
TEST(VbsPage, BlocksAreReplacedAndTheRuntimeComesOnce) {
    const std::string page = "<HTML><HEAD>\n"
                             "<SCRIPT ID=clientEventHandlersVBS LANGUAGE=vbscript>\n"
                             "<!--\n"
                             "Sub window_onload\n"
                             "  p.Load\n"
                             "End Sub\n"
                             "-->\n"
                             "</SCRIPT>\n"
                             "<script language=\"JavaScript\">var keep = 1;</script>\n"
                             "<script type=\"text/vbscript\">Dim x</script>\n"
                             "<!-- <script language=vbscript>not a script</script> -->\n"
                             "</HEAD><BODY>text</BODY></HTML>";
    std::string out = VbsTranslatePage(page);
    // The runtime must appear exactly once and ahead of the first translated block. The JavaScript
    // block and the commented-out block stay as written, and only the two real blocks produce
    // $rt.blk calls.
    EXPECT_EQ(Count(out, "const rt = {"), 1u);
    EXPECT_LT(out.find("const rt = {"), out.find("window_onload"));
    EXPECT_EQ(out.find("LANGUAGE=vbscript"), std::string::npos);
    EXPECT_NE(out.find("<script language=\"JavaScript\">var keep = 1;</script>"),
              std::string::npos);
    EXPECT_NE(out.find("<!-- <script language=vbscript>not a script</script> -->"),
              std::string::npos);
    EXPECT_EQ(Count(out, "$rt.blk("), 2u);
    EXPECT_NE(out.find("$rt.L=5;"), std::string::npos); // "p.Load" keeps its line of the page
    // Equal counts of opening and closing script tags mean that each script element the translator
    // emits is closed.
    EXPECT_EQ(Count(out, "<script"), Count(out, "</script>"));
}

TEST(VbsPage, EventAttributesFollowTheLanguageOfThePage) {
    // The first script is VBScript: unprefixed handlers are VBScript too.
    std::string vbFirst = VbsTranslatePage(
        "<script language=vbscript>Sub A : End Sub</script>"
        "<input type=button onclick=\"A\" onblur=\"javascript:f()\" language=vbscript>");
    // VBScript is the page's first language, so the bare handler "A" becomes a call to __vbs.attr
    // with handler index 0, while the javascript: handler keeps its text.
    EXPECT_NE(vbFirst.find("onclick=\"__vbs.attr(0,this,event)\""), std::string::npos);
    EXPECT_NE(vbFirst.find("onblur=\"javascript:f()\""), std::string::npos);

    // The first script is JavaScript: only "vbscript:" handlers are translated,
    // and the runtime goes before their tag, not inside it.
    std::string jsFirst =
        VbsTranslatePage("<script>function f(){}</script>\n"
                         "<input onclick=\"f()\"><input onclick=\"vbscript:MsgBox 1\">"
                         "<a href=\"VBScript:MsgBox 2\">x</a>");
    EXPECT_NE(jsFirst.find("<input onclick=\"f()\">"), std::string::npos);
    // In a JavaScript page only vbscript: handlers are translated, numbered in page order: the
    // onclick gets 0, and the href, which passes no event, gets 1.
    EXPECT_NE(jsFirst.find("<input onclick=\"__vbs.attr(0,this,event)\">"), std::string::npos);
    EXPECT_NE(jsFirst.find("href=\"javascript:void __vbs.attr(1,this)\""), std::string::npos);
    // The runtime's script tag must come right after the 21 characters of the untouched first
    // input tag. It therefore sits between that tag and the first tag with a VBScript handler.
    size_t runtime = jsFirst.find("<script>\n");
    EXPECT_EQ(jsFirst.compare(runtime - 21, 21, "<input onclick=\"f()\">"), 0);
}

TEST(VbsPage, SyntaxErrorsAreReportedWithTheLineOfThePage) {
    std::string out = VbsTranslatePage("<html>\n<head>\n<script language=VBScript>\n"
                                       "Sub A\n  x = (1\nEnd Sub\n</script>\n"
                                       "<script language=VBScript>Sub B : End Sub</script>");
    EXPECT_NE(out.find("__vbs.syntax(5,1006,"), std::string::npos) << out.substr(out.size() - 400);
    // The other block still runs.
    EXPECT_NE(out.find("$g[\"b\"]=$rt.pr("), std::string::npos);
}

TEST(VbsPage, ScriptForEventBlocksBecomeHandlers) {
    std::string out = VbsTranslatePage(
        "<script language=vbscript for=p event=onstore>p.Store</script><object id=p></object>");
    // The for/event block is registered with its object id, its event name and handler slot 0, and
    // its body becomes the function stored in $rt.hd[0].
    EXPECT_NE(out.find("__vbs.fev(\"p\",\"onstore\",0);"), std::string::npos);
    EXPECT_NE(out.find("$rt.hd[0]=function($f){"), std::string::npos);
}

// A fault of the translator acted by a test: a block holding "Fault" throws.
static void ThrowOnFault(std::string_view source) {
    // Throws std::out_of_range for any source holding "Fault", acting as an exception raised
    // inside the translator.
    if (source.find("Fault") != std::string_view::npos)
        throw std::out_of_range("map::at");
}

TEST(VbsPage, AFaultOfTheTranslatorCostsOnlyItsBlock) {
    // The hook stays installed for every translation until it is set to nullptr, so it is cleared
    // right after the two translations it is meant for and before any check could stop the test.
    VbsSetFaultHookForTests(ThrowOnFault);
    std::string out =
        VbsTranslatePage("<html>\n<script language=vbscript>\nSub A : End Sub\n"
                         "</script>\n<script language=vbscript>\n\nFault 1\n</script>\n"
                         "<input onclick=\"Fault 2\">\n"
                         "<script language=vbscript>Sub B : End Sub</script>");
    CVbsTranslation script = VbsTranslateScript("x = 1\nFault");
    VbsSetFaultHookForTests(nullptr);

    // The block and the handler report VBScript's "Internal error" at their
    // line; the blocks around them are translated.
    EXPECT_NE(out.find("__vbs.syntax(5,51,"), std::string::npos) << out.substr(out.size() - 600);
    EXPECT_NE(out.find("__vbs.syntax(9,51,"), std::string::npos);
    EXPECT_NE(out.find("$g[\"a\"]=$rt.pr("), std::string::npos);
    EXPECT_NE(out.find("$g[\"b\"]=$rt.pr("), std::string::npos);
    EXPECT_EQ(Count(out, "<script"), Count(out, "</script>"));
    // A bare script hit by the hook fails as a whole, with number 51 and the message checked
    // below.
    EXPECT_FALSE(script.ok);
    EXPECT_EQ(script.error.number, 51);
    EXPECT_EQ(script.error.message, "Внутренняя ошибка");
}
