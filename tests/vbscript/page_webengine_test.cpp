// A translated page runs in Chromium: the load procedure fills fields through
// the element ids and document.all, the page control is reached through the
// host hook, clicks and changes run their procedures, the control's event
// runs p_onstore and a script error names its line.

#include "html/templates.h"
#include "vbscript/vbs_translator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <gtest/gtest.h>

// The page's line numbers matter: "x = 1 / 0" in Bad_onclick is its 45th line, which the error
// check expects, so adding lines above it moves that number. window_onload fills Field1 from
// GetParam and field2 with Helper(2) = 42 from the second block. It then polls "registry" every 10
// ms until p.Registry answers true.
static const char* kPage = R"PAGE(<HTML>
<HEAD>
<META name=VI60_defaultClientScript content=VBScript>
<TITLE>Отчёт</TITLE>
<SCRIPT ID=clientEventHandlersVBS LANGUAGE=vbscript>
<!--
Sub window_onload
  Status = "Пожалуйста, подождите!"
  p.Load
  Field1.value = p.GetParam("R.Field1")
  document.all.Field2.value = Helper(2)
  window.setTimeout "registry" , 10
End Sub

Sub registry
  If Not p.Registry Then
    window.setTimeout "registry", 10
  Else
    document.bgColor = "#FFFFFF"
    p.Beep
  End If
End Sub

Sub Btn_onclick
  document.all.field2.Value = "нажато " & DateSerial(2004, 1, 2)
  p.Title = "Отчёт"
  p.SetDocDocDate DateSerial(2004, 1, 2)
  Field1.value = p.GetDocDocDate & "|" & (p.SBD("01") + p.SBD("01") + p.SBD("01") = 0.3) & "|" & TypeName(p.SBD("01"))
End Sub

Sub Field1_onchange
  p.SetModifyFlag
End Sub

Sub PrintBtn_onclick
  window.print
End Sub

Sub window_onbeforeprint
  document.bgColor = "#FFFFFF"
End Sub

Sub Bad_onclick
  Dim x
  x = 1 / 0
End Sub

Sub p_onstore
  p.SetParam Field1.value, "R.Field1"
  p.Store
End Sub
-->
</SCRIPT>
<SCRIPT language="VBScript">
Function Helper(n)
  Helper = n * 21
End Function
</SCRIPT>
</HEAD>
<BODY bgcolor=lemonchiffon>
<INPUT id=Field1 value="">
<INPUT id=field2 value="">
<BUTTON id=Btn>Go</BUTTON>
<BUTTON id=Bad>Bad</BUTTON>
<BUTTON id=PrintBtn>Print</BUTTON>
<INPUT id=Inline type=button onclick="Field1.value = UCase(&quot;x&quot;) &amp; Len(Field1.value)">
<OBJECT classid=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 height=0 tabindex=-1 VIEWASTEXT></OBJECT>
</BODY>
</HTML>
)PAGE";

// The browser host's hook, played by a recorder: GetParam answers, Registry
// says yes on its second call.
static const char* kHost = R"(
window.__vekLog = [];
window.print = function () { __vekLog.push("print"); };
window.__vekHost = {
  registry: 0,
  call: function (id, name, args) {
    __vekLog.push(id + "." + name + JSON.stringify(args));
    var n = name.toLowerCase();
    if (n === "getparam") return "value of " + args[0];
    if (n === "registry") return ++this.registry >= 2;
    if (n === "getdocdocdate") return {vt: "date", v: 37988.5};
    if (n === "sbd") return {vt: "cy", v: 0.1};
    return null;
  },
  put: function (id, name, value) { __vekLog.push(id + "." + name + "=" + JSON.stringify(value)); },
  msgBox: function (text) { __vekLog.push("msg " + text); return 1; },
  scriptError: function (line, number, text) { __vekLog.push("error " + line + " " + number + " " + text); }
};
)";

// Each test gets a shown view whose page carries the recorder hook; Show, Eval and WaitFor all
// work on it.
class CPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Injected at document creation in the main world, so __vekHost and __vekLog exist before
        // the translated page's scripts run, in the world runJavaScript uses. It is inserted
        // before any setHtml and applies to every later load.
        QWebEngineScript host;
        host.setSourceCode(kHost);
        host.setInjectionPoint(QWebEngineScript::DocumentCreation);
        host.setWorldId(QWebEngineScript::MainWorld);
        m_view.page()->scripts().insert(host);
        m_view.resize(800, 600);
        m_view.show();
        // Records whether loading succeeded; Show waits on this.
        QObject::connect(&m_view, &QWebEngineView::loadFinished,
                         [this](bool ok) { m_loaded = ok; });
    }

    // Shows a translated page and waits until it has loaded.
    void Show(const std::string& page) {
        // Cleared first, so an earlier load cannot end the wait.
        m_loaded = false;
        m_view.setHtml(QString::fromStdString(VbsTranslatePage(page)),
                       QUrl("file:///tmp/page.htm"));
        QElapsedTimer t;
        t.start();
        // Pumps events for at most 15 s; ASSERT_TRUE then fails the test on a load that never
        // finished.
        while (!m_loaded && t.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(m_loaded);
    }

    QVariant Eval(const QString& js) {
        QVariant result;
        bool done = false;
        // runJavaScript answers asynchronously, so events are pumped until the callback has run or
        // 10 s have passed. On timeout an invalid QVariant comes back, which reads as false or an
        // empty string.
        m_view.page()->runJavaScript(js, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return result;
    }

    // Waits until the JavaScript condition holds, keeping the event loop running.
    bool WaitFor(const QString& condition) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            if (Eval(condition).toBool())
                return true;
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return false;
    }

    // The recorder's entries, one per line.
    QString Log() { return Eval("__vekLog.join('\\n')").toString(); }

    QWebEngineView m_view;
    bool m_loaded = false;
};

// Lets googletest print QString values in failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

TEST_F(CPageTest, TranslatedPageRunsInChromium) {
    Show(kPage);

    // p.Beep follows the second Registry call, so it marks the end of loading.
    ASSERT_TRUE(WaitFor("window.__vekLog && __vekLog.indexOf('p.Beep[]') >= 0"))
        << Log().toStdString();
    EXPECT_EQ(Eval("document.getElementById('Field1').value").toString(), "value of R.Field1");
    EXPECT_EQ(Eval("document.getElementById('field2').value").toString(), "42");
    EXPECT_EQ(Eval("document.bgColor").toString().toLower(), "#ffffff");
    EXPECT_EQ(Eval("window.status").toString(), QString::fromUtf8("Пожалуйста, подождите!"));
    // Registry appears twice because the hook answers false on its first call.
    EXPECT_EQ(Log(), "p.Load[]\np.GetParam[\"R.Field1\"]\np.Registry[]\np.Registry[]\np.Beep[]");

    // Dates and amounts cross the hook as tagged values; amounts stay exact.
    Eval("__vekLog = []; document.getElementById('Btn').click()");
    EXPECT_EQ(Eval("document.getElementById('field2').value").toString(),
              QString::fromUtf8("нажато 02.01.2004"));
    // GetDocDocDate returns the tagged date 37988.5, shown with 12:00:00. Three Currency amounts
    // of 0.1 compare equal to 0.3, and TypeName reports Currency.
    EXPECT_EQ(Eval("document.getElementById('Field1').value").toString(),
              "02.01.2004 12:00:00|True|Currency");
    // Property writes reach the hook's put and appear as "p.Title=...", while calls appear as a
    // name plus JSON arguments. DateSerial(2004, 1, 2) crosses as the date 37988.
    EXPECT_TRUE(Log().startsWith(QString::fromUtf8(
        "p.Title=\"Отчёт\"\np.SetDocDocDate[{\"vt\":\"date\",\"v\":37988}]\np.GetDocDocDate[]")))
        << Log().toStdString();

    // Setting the value from script raises no event, so a change event is dispatched to run
    // Field1_onchange.
    Eval("var f = document.getElementById('Field1'); f.value = 'abc';"
         "f.dispatchEvent(new Event('change'))");
    EXPECT_TRUE(Log().endsWith("p.SetModifyFlag[]"));

    // __vekFireEvent raises the control's onstore event, whose procedure stores the "abc" set
    // above.
    Eval("__vekFireEvent('p', 'onstore')");
    EXPECT_TRUE(Log().endsWith("p.SetParam[\"abc\",\"R.Field1\"]\np.Store[]"))
        << Log().toStdString();

    // The inline handler is translated too: UCase("x") & Len("abc") gives "X3".
    Eval("document.getElementById('Inline').click()");
    EXPECT_EQ(Eval("document.getElementById('Field1').value").toString(), "X3");

    // bgColor is reset first, so the check proves window_onbeforeprint ran.
    Eval("document.bgColor = 'lemonchiffon'; window.dispatchEvent(new Event('beforeprint'))");
    EXPECT_EQ(Eval("document.bgColor").toString().toLower(), "#ffffff");
    Eval("document.getElementById('PrintBtn').click()");
    EXPECT_TRUE(Log().endsWith("print"));

    // The error names the line of the page; the page keeps working after it.
    Eval("document.getElementById('Bad').click()");
    // 11 is VBScript's division-by-zero error number, and 45 is the line in kPage.
    EXPECT_TRUE(Log().endsWith(QString::fromUtf8("error 45 11 Деление на ноль")))
        << Log().toStdString();
    Eval("document.getElementById('Btn').click()");
    EXPECT_EQ(Eval("document.getElementById('field2').value").toString(),
              QString::fromUtf8("нажато 02.01.2004"));
}

// Blocks share one global scope: a block's own code cannot call a procedure
// of a later block, the load procedure can; a global named like an element
// is a variable.
TEST_F(CPageTest, BlocksRunInPageOrder) {
    Show("<html><head>\n"
         "<script language=vbscript>\n"
         "Later\n"
         "Sub window_onload\n"
         "  Later\n"
         "  Counter = Counter + 1\n"
         "  p.Count Counter\n"
         "End Sub\n"
         "</script>\n"
         "<script language=vbscript>\n"
         "Sub Later\n"
         "  p.Later\n"
         "End Sub\n"
         "</script></head><body>\n"
         "<div id=Counter></div>\n"
         "<script language=vbscript>Counter = 1</script>\n"
         "<object classid=\"clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524\" id=p></object>\n"
         "</body></html>");
    ASSERT_TRUE(WaitFor("__vekLog.indexOf('p.Later[]') >= 0")) << Log().toStdString();
    EXPECT_EQ(Log(), QString::fromUtf8("error 3 13 Несоответствие типа\np.Later[]\np.Count[2]"));
}

// The four page templates, the report page with a saved field added as the
// source editor adds it, run their load, registration and store procedures.
TEST_F(CPageTest, PageTemplatesRun) {
    // For each template: the log expected after loading, the JavaScript that stores the page, and
    // the log that storing adds.
    struct {
        PageTemplateKind kind;
        const char* loaded; // the log once the page has registered (at the second try)
        const char* store;  // what stores the page, and the calls it makes
        const char* stored;
    } cases[] = {
        {PageTemplateKind::DocumentPage, "p.Load[]\np.Registry[]\np.Registry[]\np.Beep[]",
         "__vekFireEvent('p', 'onstore'); __vekFireEvent('p', 'onreload')",
         "p.Store[]\np.Beep[]\np.NewDocDoc[]\np.Beep[]"},
        {PageTemplateKind::DataSetPage, "p.Load[]\np.Registry[]\np.Registry[]",
         "__vekFireEvent('p', 'onstore')", "p.Store[]"},
        {PageTemplateKind::ReportDialogPage, "p.Load[]\np.Registry[]\np.Registry[]",
         "window.dispatchEvent(new Event('unload'))", "p.StoreD[]"},
        {PageTemplateKind::ReportPage,
         "p.Load[]\np.GetParam[\"R.Sum1\"]\np.Registry[]\np.Registry[]\nmsg Отчёт готов",
         "__vekFireEvent('p', 'onstore')", "p.SetParam[\"value of R.Sum1\",\"R.Sum1\"]\np.Store[]"},
    };
    for (const auto& c : cases) {
        std::string page = PageTemplateText(c.kind, "Тест");
        // The report template gets a saved field, Sum1. Its load, store and change lines go before
        // the template's end markers, and its input goes before the control's OBJECT tag.
        if (c.kind == PageTemplateKind::ReportPage) {
            auto insert = [&](const std::string& before, const std::string& text) {
                size_t at = page.find(before);
                // ASSERT_NE inside the lambda returns only from the lambda; the test is still
                // marked failed.
                ASSERT_NE(at, std::string::npos) << before;
                page.insert(at, text);
            };
            insert("'Конец заполнения сохраняемых полей",
                   "  Sum1.value = p.GetParam(\"R.Sum1\")\r\n");
            insert("'Конец сохранения сохраняемых полей",
                   "  p.SetParam Sum1.value, \"R.Sum1\"\r\n");
            insert("'Конец onchange-функций сохраняемых полей",
                   "Sub Sum1_onchange\r\n  p.SetModifyFlag\r\nEnd Sub\r\n");
            insert("<OBJECT", "<INPUT class=ir id=Sum1 value=\"Sum1\">\r\n");
        }
        Show(page);
        const QString loaded = QString::fromUtf8(c.loaded);
        // lastIndexOf exceeding indexOf means Registry ran at least twice, which is when the hook
        // first answers true.
        ASSERT_TRUE(
            WaitFor("__vekLog.lastIndexOf('p.Registry[]') > __vekLog.indexOf('p.Registry[]')"))
            << static_cast<int>(c.kind) << ": " << Log().toStdString();
        EXPECT_EQ(Log(), loaded) << static_cast<int>(c.kind);
        // Runs the store action; its calls must follow the load log exactly.
        Eval(c.store);
        EXPECT_EQ(Log(), loaded + "\n" + QString::fromUtf8(c.stored)) << static_cast<int>(c.kind);
    }
}

int main(int argc, char** argv) {
    // Runs headless by default but keeps any value the environment sets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium flags are likewise set only when absent.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only if set before
    // the QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
