// Pages in the browser host: files of the program folder in their encoding,
// a control created from the page's OBJECT and called synchronously, its
// event running the page's procedure, unload before leaving a page, the
// history, and printing with the page set-up.
#include "browser/browser_dialog.h"
#include "browser/page_service.h"
#include "browser/web_browser.h"
#include "store/codepage.h"
#include "system/control_registry.h"
#include "system/print_setup.h"
#include "system/registry.h"

#include "../common/temp_folder.h"
#include "page_wait.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <fstream>

#include <gtest/gtest.h>

// Google Test picks up this overload to print QString values in failed assertions as readable text
// instead of raw bytes.
void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

// Writes the bytes as given in binary mode, replacing any earlier file, so each test decides the
// encoding itself: Windows-1251 through Utf8ToAnsi, or UTF-8 left unchanged.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A page in Windows-1251 that calls the sample control as the VBScript
// runtime does, through the host's hook.
const char* kFirstPage = R"(<HTML><HEAD><TITLE>Проба</TITLE>
<link rel=stylesheet href="style.css">
<SCRIPT>
var log = [];
function p_onping() { log.push("event"); }
window.addEventListener("load", function () {
  log.push(__vekHost.call("p", "Add", [2, 40]));
  __vekHost.call("P", "Ping", ["привет"]);
  log.push("after");
  window.status = "Готово";
});
window.addEventListener("beforeprint", function () { log.push("before"); document.bgColor = "#FFFFFF"; });
window.addEventListener("afterprint", function () { log.push("afterprint"); });
window.addEventListener("unload", function () { __vekHost.call("p", "Ping", ["выгрузка"]); });
</SCRIPT></HEAD>
<BODY bgcolor=lemonchiffon><P id=t>Отчёт о прибылях</P>
<OBJECT classid=clsid:0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01 id=p width=0 height=0><PARAM name=x value=1></OBJECT>
</BODY></HTML>)";

// This page names its own UTF-8 charset and is written without conversion, so the host must read
// pages that are not in the ANSI code page as well.
const char* kSecondPage =
    R"(<HTML><HEAD><meta charset="utf-8"></HEAD><BODY><P id=t>Второй</P></BODY></HTML>)";

class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The sample control must be registered before any page loads, or the OBJECT's classid
        // finds no control; a failure stops the test and shows the library's error text.
        ASSERT_EQ(RegisterControlLibrary(SAMPLE_CONTROL_PATH, false, error), kRegOk) << error;
        WriteFile(temp.file("1.4.htm"), Utf8ToAnsi(kFirstPage));
        WriteFile(temp.file("2.4.htm"), kSecondPage);
        WriteFile(temp.file("style.css"), Utf8ToAnsi("/* Стиль */ P { color: rgb(1, 2, 3) }"));
        // Relative names given to Navigate resolve against this folder; the first test checks that
        // "1.4.htm" becomes the full path under it.
        CWebBrowser2::SetProgramFolder(QString::fromStdString(temp.path()));
        // The page service is a single shared instance and the lambda captures this, so TearDown
        // must clear the hook before the fixture is destroyed; meanwhile every beep at a history
        // end is counted.
        CPageService::Instance().SetBeep([this] { ++beeps; });
        browser.resize(800, 600);
        browser.show();
    }
    void TearDown() override { CPageService::Instance().SetBeep(nullptr); }

    QString Eval(const QString& js) { return browser.Evaluate(js).toString(); }
    bool WaitFor(const QString& condition) { return WaitForPage(browser, condition); }

    CTempFolder temp;
    CScriptedPrompt prompt;
    // Members are built in declaration order and destroyed in reverse, so the browser is made
    // after the prompt it is given and goes before both the prompt and the temporary folder.
    CWebBrowser2 browser{prompt};
    int beeps = 0;
};

TEST_F(Browser, APageCallsItsControlAndGetsItsEvent) {
    browser.Navigate("1.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    EXPECT_EQ(browser.PagePath(), QString::fromStdString(temp.file("1.4.htm")));
    // Three entries are expected: 42 from Add(2, 40), then "after", then "event" from p_onping;
    // the log is printed if the wait fails.
    ASSERT_TRUE(WaitFor("log.length == 3")) << Eval("JSON.stringify(log)").toStdString();
    // The call answered before the script went on; the event ran afterwards.
    EXPECT_EQ(Eval("JSON.stringify(log)"), "[42,\"after\",\"event\"]");
    // Only the Ping puts up a message; the "P" spelling still reaches the control with id p, as
    // does Control("P") below.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "привет");
    EXPECT_EQ(browser.StatusText(), QString::fromUtf8("Готово"));
    EXPECT_NE(browser.Control("P"), nullptr);
    // The Windows-1251 page and its style sheet read right.
    EXPECT_EQ(Eval("document.getElementById('t').textContent"),
              QString::fromUtf8("Отчёт о прибылях"));
    // rgb(1, 2, 3) is only possible if style.css, written in Windows-1251, was found beside the
    // page and applied.
    EXPECT_EQ(Eval("getComputedStyle(document.getElementById('t')).color"), "rgb(1, 2, 3)");
    EXPECT_EQ(Eval("document.title"), QString::fromUtf8("Проба"));
    // Saves a screenshot for inspection when the variable names a file.
    if (const char* keep = std::getenv("VEK_KEEP_PNG"))
        browser.grab().save(keep);

    // Leaving the page runs its unload procedure while its control still answers.
    browser.Navigate(QString::fromStdString(temp.file("2.4.htm")));
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[1].text, "выгрузка");
    EXPECT_EQ(Eval("document.getElementById('t').textContent"), QString::fromUtf8("Второй"));
    EXPECT_TRUE(WaitFor("document.readyState == 'complete'"));
    EXPECT_EQ(browser.Control("p"), nullptr);

    // The history: back to the first page, forward again, and a beep at the end.
    EXPECT_FALSE(browser.GoForward());
    EXPECT_EQ(beeps, 1);
    ASSERT_TRUE(browser.GoBack());
    ASSERT_TRUE(browser.WaitLoaded());
    EXPECT_TRUE(browser.PagePath().endsWith("1.4.htm"));
    // Going back loads the first page afresh, so its load handler rebuilds the log to three
    // entries.
    ASSERT_TRUE(WaitFor("log.length == 3"));
    ASSERT_TRUE(browser.GoForward());
    ASSERT_TRUE(browser.WaitLoaded());
    EXPECT_TRUE(browser.PagePath().endsWith("2.4.htm"));
    ASSERT_TRUE(browser.GoBack());
    ASSERT_TRUE(browser.WaitLoaded());
    EXPECT_FALSE(browser.GoBack());
    EXPECT_EQ(beeps, 2);

    // A file outside the folders the program showed is not served.
    WriteFile(temp.file("../vek-outside.htm"), "<P>outside</P>");
    // A synchronous request for a file one folder up must throw in send(); a returned status, even
    // an error one, would read "read N" and fail the check.
    EXPECT_EQ(Eval("(function () { var x = new XMLHttpRequest(); x.open('GET', "
                   "location.origin + '" +
                   QString::fromStdString(temp.path()) +
                   "/../vek-outside.htm', false); try { x.send(); return 'read ' + x.status; } "
                   "catch (e) { return 'refused'; } })()"),
              "refused");
    // Removes the file outside the temporary folder, which the folder's own cleanup would not
    // reach.
    std::remove(temp.file("../vek-outside.htm").c_str());
}

// The same through the page's VBScript: the object's id as a variable, its
// event procedure, a message box answered by the program, a script error.
TEST_F(Browser, VBScriptOfAPageTalksToItsControl) {
    WriteFile(temp.file("3.4.htm"), Utf8ToAnsi(R"(<HTML><HEAD>
<META name=VI60_defaultClientScript content=VBScript>
<SCRIPT LANGUAGE=vbscript>
<!--
Dim n
Sub window_onload
  Status = "Загрузка"
  t.innerText = p.Add(2, 40)
  c.innerText = p.Caption & "/"
  p.Caption = 5
  c.innerText = c.innerText & p.Caption
  n = 0
End Sub
Sub P_OnPing
  n = n + 1
  document.all.t.innerText = "событие " & n
End Sub
Sub Btn_onclick
  p.Ping "нажато"
  If MsgBox("Ещё?", vbYesNo + vbQuestion) = vbYes Then p.Ping "да"
End Sub
Sub Bad_onclick
  p.Nothing 1
End Sub
-->
</SCRIPT></HEAD>
<BODY><P id=t></P><P id=c></P><BUTTON id=Btn>Go</BUTTON><BUTTON id=Bad>Bad</BUTTON>
<OBJECT classid=clsid:0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01 id=p width=0 height=0>
<PARAM NAME=Caption VALUE="из страницы"></OBJECT>
</BODY></HTML>)"));
    browser.Navigate("3.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_TRUE(WaitFor("document.getElementById('t').textContent == '42'"));
    EXPECT_EQ(browser.StatusText(), QString::fromUtf8("Загрузка"));
    // "из страницы" comes from the PARAM and "5" from reading the Caption back after the script
    // set it, so properties work in both directions.
    EXPECT_EQ(Eval("document.getElementById('c').textContent"), QString::fromUtf8("из страницы/5"));

    Eval("document.getElementById('Btn').click()");
    // Worked through: Ping "нажато" fires the event (n = 1), the MsgBox is answered Yes, Ping "да"
    // fires it again (n = 2), and so the text becomes "событие 2".
    ASSERT_TRUE(WaitFor("document.getElementById('t').textContent == 'событие 2'"))
        << Eval("document.getElementById('t').textContent").toStdString();
    ASSERT_EQ(prompt.messages.size(), 3u);
    EXPECT_EQ(prompt.messages[0].text, "нажато");
    EXPECT_EQ(prompt.messages[1].text, "Ещё?");
    EXPECT_EQ(prompt.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(prompt.messages[2].text, "да");

    Eval("document.getElementById('Bad').click()");
    // The click runs synchronously, so the error message is already there without a wait.
    ASSERT_EQ(prompt.messages.size(), 4u);
    EXPECT_EQ(prompt.messages[3].icon, MsgIcon::Stop);
    EXPECT_EQ(prompt.messages[3].text.rfind("Ошибка сценария VBScript\nСтрока: 23\n", 0), 0u)
        << prompt.messages[3].text;
}

TEST_F(Browser, APagePrintsOnAPrinter) {
    browser.Navigate("1.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_TRUE(WaitFor("log.length == 3"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(temp.file("printed.pdf")));
    printer.setPageLayout(CWebBrowser2::PrintLayout());
    ASSERT_TRUE(browser.Print(printer));
    // slice(3) skips the three load entries: beforeprint and afterprint must each fire once around
    // the printing.
    EXPECT_EQ(Eval("JSON.stringify(log.slice(3))"), "[\"before\",\"afterprint\"]");
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(Browser, APagePrintsToPdfWithThePageSetUp) {
    CRegistry::SetString(RegRoot::CurrentUser, kBrowserPageSetupKey, "margin_left", "0.78740");
    // The stored set-up asks for landscape, which the MediaBox check below expects.
    CRegistry::SetString(RegRoot::CurrentUser, kBrowserPageSetupKey, "orientation", "2");
    browser.Navigate("1.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_TRUE(WaitFor("log.length == 3"));
    const QString pdf = QString::fromStdString(temp.file("page.pdf"));
    ASSERT_TRUE(browser.PrintToPdf(pdf));
    EXPECT_EQ(Eval("JSON.stringify(log.slice(3))"), "[\"before\",\"afterprint\"]");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A4 lying on its side.
    QRegularExpressionMatch box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                                      .match(QString::fromLatin1(bytes));
    ASSERT_TRUE(box.hasMatch());
    // Width about 842 and height about 595 points is A4 on its side.
    EXPECT_NEAR(box.captured(1).toDouble(), 842, 1);
    EXPECT_NEAR(box.captured(2).toDouble(), 595, 1);
    if (const char* keep = std::getenv("VEK_KEEP_PDF"))
        QFile::copy(pdf, keep);
}

TEST_F(Browser, APageThatLeavesByItselfStillStoresOnUnload) {
    browser.Navigate("1.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_TRUE(WaitFor("log.length == 3"));
    Eval("location.href = '2.4.htm'");
    ASSERT_TRUE(WaitFor("document.getElementById('t').textContent == 'Второй'"));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[1].text, "выгрузка");
    Eval("history.back()");
    ASSERT_TRUE(WaitFor("typeof log != 'undefined' && log.length == 3"));
    EXPECT_TRUE(browser.PagePath().endsWith("1.4.htm"));
    // "old" makes the log four entries long, so a length of 3 can only be seen after the reload
    // has rebuilt it.
    Eval("log.push('old'); location.reload()");
    ASSERT_TRUE(WaitFor("typeof log != 'undefined' && log.length == 3"));
    EXPECT_EQ(prompt.messages.back().text, "привет");
    ASSERT_EQ(prompt.messages.size(), 5u);
    // Messages so far: load ping, unload, load after back, unload on reload (index 3), load after
    // reload: five in all.
    EXPECT_EQ(prompt.messages[3].text, "выгрузка");

    // A jump within the page does not leave it, whoever makes it.
    Eval("location.hash = 'x'");
    // Hash changes, by script or through Navigate, do not unload the page: the control still adds
    // 1 + 1 and the count stays five.
    EXPECT_TRUE(WaitFor("location.hash == '#x'"));
    browser.Navigate("1.4.htm#y");
    EXPECT_TRUE(browser.WaitLoaded());
    EXPECT_TRUE(WaitFor("location.hash == '#y'"));
    EXPECT_EQ(Eval("String(__vekHost.call('p', 'Add', [1, 1]))"), "2");
    EXPECT_EQ(prompt.messages.size(), 5u);
    // The next page the page goes to by itself still gets its unload.
    Eval("location.href = '2.4.htm'");
    ASSERT_TRUE(WaitFor("document.getElementById('t').textContent == 'Второй'"));
    // The sixth message is the unload ping, so unloads are still hooked after the in-page jumps.
    EXPECT_EQ(prompt.messages.size(), 6u);
}

// A line the translator does not accept costs its own block: the error names
// the line, the page's other blocks run. Execute and Eval reach the
// translator through the bridge.
TEST_F(Browser, AWrongLineCostsOnlyItsBlock) {
    WriteFile(temp.file("5.4.htm"), Utf8ToAnsi(R"PAGE(<HTML><HEAD>
<SCRIPT LANGUAGE=vbscript>
Sub window_onload
  document.all.a.value = "первый"
  Execute "document.all.c.value = Eval(""2 * 21"")"
End Sub
</SCRIPT></HEAD><BODY><INPUT id=a><INPUT id=b><INPUT id=c>
<SCRIPT LANGUAGE=vbscript>
x = 1 +* 2
</SCRIPT>
<SCRIPT LANGUAGE=vbscript>
document.all.b.value = "третий"
</SCRIPT>
</BODY></HTML>)PAGE"));
    browser.Navigate("5.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    // The onload handler runs only after every body block, so the test waits for its last effect,
    // c, before checking the rest.
    ASSERT_TRUE(WaitFor("document.getElementById('c').value != ''"));
    EXPECT_EQ(Eval("document.getElementById('a').value"), QString::fromUtf8("первый"));
    EXPECT_EQ(Eval("document.getElementById('b').value"), QString::fromUtf8("третий"));
    // The doubled quotes put Eval("2 * 21") inside the executed string; 42 shows that both went
    // through the translator.
    EXPECT_EQ(Eval("document.getElementById('c').value"), "42");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Ошибка сценария VBScript\nСтрока: 9\nОшибка: Предполагается выражение");
    if (const char* keep = std::getenv("VEK_KEEP_PNG"))
        browser.grab().save(keep);
}

// Objects the page's variables hold let go when the page is left, after its
// unload procedure, while the control still answers.
TEST_F(Browser, ClassTerminateRunsWhenThePageIsLeft) {
    WriteFile(temp.file("6.4.htm"), Utf8ToAnsi(R"PAGE(<HTML><HEAD>
<SCRIPT LANGUAGE=vbscript>
Class Keeper
  Private Sub Class_Terminate
    p.Ping "terminate"
  End Sub
End Class
Dim k
Set k = New Keeper
Sub window_onunload
  p.Ping "unload"
End Sub
</SCRIPT></HEAD><BODY>
<OBJECT classid=clsid:0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01 id=p></OBJECT>
</BODY></HTML>)PAGE"));
    browser.Navigate("6.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_TRUE(WaitFor("document.readyState == 'complete'"));
    browser.Navigate("2.4.htm");
    ASSERT_TRUE(browser.WaitLoaded());
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "unload");
    // The page's own unload procedure runs first; the Keeper object's Class_Terminate runs after
    // it, while p still answers.
    EXPECT_EQ(prompt.messages[1].text, "terminate");
}

TEST_F(Browser, TheDialogUnloadsItsPageWhenItCloses) {
    WriteFile(temp.file("1.3.htm"), Utf8ToAnsi(R"(<HTML><BODY><INPUT id=f value="">
<OBJECT classid=clsid:0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01 id=p></OBJECT>
<SCRIPT>window.onunload = function () { __vekHost.call("p", "Ping", [f.value]); };</SCRIPT>
</BODY></HTML>)"));
    CBrowserDialog dialog(prompt, QString::fromUtf8("Отчёт"));
    // A zero-delay timer runs once ShowPage's modal loop is going; pressing OK closes the dialog,
    // and the page's unload sends the field's typed value.
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(dialog.Browser().WaitLoaded());
        dialog.Browser().Evaluate("f.value = 'введено'");
        dialog.OkButton().click();
    });
    EXPECT_EQ(dialog.ShowPage("1.3.htm"), QDialog::Accepted);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "введено");
    // Unloaded once: closing the window later stores nothing more.
    dialog.Browser().Navigate("2.4.htm");
    ASSERT_TRUE(dialog.Browser().WaitLoaded());
    // Navigating the closed dialog's browser away adds no message, so the page's unload ran only
    // once.
    EXPECT_EQ(prompt.messages.size(), 1u);
}

} // namespace
