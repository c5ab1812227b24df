// A translated page runs in Chromium: the load procedure fills fields through
// the element ids and document.all, the page control is reached through the
// host hook, clicks and changes run their procedures, the control's event
// runs p_onstore and a script error names its line.

#include "platform/vbscript/vbs_translator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <gtest/gtest.h>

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
End Sub

Sub Field1_onchange
  p.SetModifyFlag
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
<INPUT id=Inline type=button onclick="Field1.value = UCase(&quot;x&quot;) &amp; Len(Field1.value)">
<OBJECT classid=clsid:FCFFBE00-F2AF-424D-997A-4BAEAAE88524 id=p width=0 height=0 tabindex=-1 VIEWASTEXT></OBJECT>
</BODY>
</HTML>
)PAGE";

// The browser host's hook, played by a recorder: GetParam answers, Registry
// says yes on its second call.
static const char* kHost = R"(
window.__vekLog = [];
window.__vekHost = {
  registry: 0,
  call: function (id, name, args) {
    __vekLog.push(id + "." + name + JSON.stringify(args));
    var n = name.toLowerCase();
    if (n === "getparam") return "value of " + args[0];
    if (n === "registry") return ++this.registry >= 2;
    return null;
  },
  scriptError: function (line, number, text) { __vekLog.push("error " + line + " " + number + " " + text); }
};
)";

class CPageTest : public ::testing::Test {
protected:
    QVariant Eval(const QString& js) {
        QVariant result;
        bool done = false;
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

    QString Log() { return Eval("__vekLog.join('\\n')").toString(); }

    QWebEngineView m_view;
};

TEST_F(CPageTest, TranslatedPageRunsInChromium) {
    QWebEngineScript host;
    host.setSourceCode(kHost);
    host.setInjectionPoint(QWebEngineScript::DocumentCreation);
    host.setWorldId(QWebEngineScript::MainWorld);
    m_view.page()->scripts().insert(host);
    bool loaded = false;
    QObject::connect(&m_view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    std::string html = VbsTranslatePage(kPage);
    m_view.setHtml(QString::fromStdString(html), QUrl("file:///tmp/report.htm"));
    m_view.resize(800, 600);
    m_view.show();

    ASSERT_TRUE(WaitFor("window.__vekLog && __vekLog.indexOf('p.Beep[]') >= 0"))
        << Log().toStdString();
    EXPECT_EQ(Eval("document.getElementById('Field1').value").toString(), "value of R.Field1");
    EXPECT_EQ(Eval("document.getElementById('field2').value").toString(), "42");
    EXPECT_EQ(Eval("document.bgColor").toString().toLower(), "#ffffff");
    EXPECT_EQ(Log(), "p.Load[]\np.GetParam[\"R.Field1\"]\np.Registry[]\np.Registry[]\np.Beep[]");
    EXPECT_TRUE(loaded);

    Eval("document.getElementById('Btn').click()");
    EXPECT_EQ(Eval("document.getElementById('field2').value").toString(),
              QString::fromUtf8("нажато 02.01.2004"));

    Eval("var f = document.getElementById('Field1'); f.value = 'abc';"
         "f.dispatchEvent(new Event('change'))");
    EXPECT_TRUE(Log().endsWith("p.SetModifyFlag[]"));

    Eval("__vekFireEvent('p', 'onstore')");
    EXPECT_TRUE(Log().endsWith("p.SetParam[\"abc\",\"R.Field1\"]\np.Store[]"))
        << Log().toStdString();

    Eval("document.getElementById('Inline').click()");
    EXPECT_EQ(Eval("document.getElementById('Field1').value").toString(), "X3");

    // The error names the line of the page; the page keeps working after it.
    Eval("document.getElementById('Bad').click()");
    EXPECT_TRUE(Log().endsWith(QString::fromUtf8("error 34 11 Деление на ноль")))
        << Log().toStdString();
    Eval("document.getElementById('Btn').click()");
    EXPECT_EQ(Eval("document.getElementById('field2').value").toString(),
              QString::fromUtf8("нажато 02.01.2004"));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
