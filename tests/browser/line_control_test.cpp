// The line control in a page of the browser host: its lines drawn in the
// OBJECT's box on screen, in the PDF and on a printer (what the print
// preview shows), and its methods called from the page's VBScript.
#include "browser/page_service.h"
#include "browser/web_browser.h"
#include "linectl/vek_line_ctrl.h"
#include "store/codepage.h"
#include "system/control_registry.h"

#include "../common/temp_folder.h"
#include "page_wait.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>

#include <fstream>

#include <gtest/gtest.h>

namespace {

// Three boxes of 200 by 40 pixels: the screen look with both lines over a
// green background, the print look with a top line 2 units wide, and a box
// without lines (and without an id: no script needs it).
const char* kPage = R"(<HTML><HEAD>
<SCRIPT LANGUAGE=vbscript>
Sub window_onload
  v1.innerText = a.GetVer(1)
  v2.innerText = a.GetVer2(1)
  v3.innerText = "[" & a.GetVer(3) & "]"
  v4.innerText = a.Side & "/" & b.Print
End Sub
Sub Turn_onclick
  b.Side = "L"
End Sub
</SCRIPT></HEAD>
<BODY bgcolor=#e0e0e0 style="margin: 20px; font: 12px sans-serif">
<P id=v1></P><P id=v2></P><P id=v3></P><P id=v4></P><BUTTON id=Turn>Turn</BUTTON><BR><BR>
<OBJECT id=a classid="clsid:441C8F33-B295-491C-B0DF-CC51F234ED04" width=200 height=40>
<PARAM NAME="_Version" VALUE="65536"><PARAM NAME="_ExtentX" VALUE="5292">
<PARAM NAME="Side" VALUE="LT"><PARAM NAME="BackColor" VALUE="12648384"></OBJECT><BR><BR>
<OBJECT id=b classid="clsid:441C8F33-B295-491C-B0DF-CC51F234ED04" width=200 height=40>
<PARAM NAME="Side" VALUE="T"><PARAM NAME="Print" VALUE="2"></OBJECT><BR><BR>
<OBJECT classid="clsid:441C8F33-B295-491C-B0DF-CC51F234ED04" width=200 height=40>
<PARAM NAME="Side" VALUE=""><PARAM NAME="BackColor" VALUE="&H00B0FFFF"></OBJECT>
</BODY></HTML>)";

const QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255), kGreen = qRgb(0xc0, 0xff, 0xc0),
           kYellow = qRgb(0xff, 0xff, 0xb0), kPage_ = qRgb(0xe0, 0xe0, 0xe0);

bool Near(QRgb a, QRgb b, int tolerance = 24) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A horizontal line found in a picture: where it starts, its length and its
// thickness in rows, and the colour just below it.
struct Line {
    int x, y, length, thickness;
    QRgb below;
};

// The dark horizontal runs of `minLength` pixels or more, rows of the same
// run joined into one line.
std::vector<Line> HorizontalLines(const QImage& image, int minLength) {
    std::vector<Line> lines;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            if (qGray(image.pixel(x, y)) >= 96) {
                ++x;
                continue;
            }
            int end = x;
            while (end < image.width() && qGray(image.pixel(end, y)) < 96)
                ++end;
            if (end - x >= minLength) {
                auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
                    return l.y + l.thickness == y && std::abs(l.x - x) <= 1 &&
                           std::abs(l.length - (end - x)) <= 2;
                });
                if (same != lines.end())
                    ++same->thickness;
                else
                    lines.push_back({x, y, end - x, 1, 0});
            }
            x = end;
        }
    }
    for (Line& l : lines) {
        const int y = l.y + l.thickness + 2;
        l.below = y < image.height() ? image.pixel(l.x + l.length / 2, y) : 0;
    }
    return lines;
}

QImage PdfPage(const QString& pdf, int dpi) {
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1",
                                "-singlefile", pdf, pdf + "-page"});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(pdf + "-page.png").convertToFormat(QImage::Format_RGB32);
}

// What the lines of a printed page must be at `dpi`: the top line of the
// print look `2` units thick on white, that of the screen look one unit thick
// on green, both as long as the box is wide.
void ExpectPrintedLines(const QImage& page, int dpi) {
    ASSERT_FALSE(page.isNull());
    const double unit = dpi / 96.0;
    std::vector<Line> lines = HorizontalLines(page, static_cast<int>(180 * unit));
    const Line* screen = nullptr;
    const Line* print = nullptr;
    for (const Line& l : lines) {
        if (Near(l.below, kGreen))
            screen = &l;
        else if (Near(l.below, kWhite))
            print = &l;
    }
    ASSERT_TRUE(screen && print) << lines.size() << " lines";
    EXPECT_NEAR(print->length, 200 * unit, 2 * unit);
    EXPECT_NEAR(print->thickness, 2 * unit, 1);
    EXPECT_NEAR(screen->length, 200 * unit, 2 * unit);
    EXPECT_NEAR(screen->thickness, 1 * unit, 1);
    EXPECT_GT(print->y, screen->y);
}

class LineControl : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(VEKLINE_PATH, false, error), kRegOk) << error;
        std::ofstream(temp.file("1.1.htm"), std::ios::binary) << Utf8ToAnsi(kPage);
        CWebBrowser2::SetProgramFolder(QString::fromStdString(temp.path()));
        browser.resize(600, 500);
        browser.show();
        browser.Navigate("1.1.htm");
        ASSERT_TRUE(browser.WaitLoaded());
        ASSERT_TRUE(WaitFor("document.getElementById('v4').textContent != ''"));
    }

    QString Eval(const QString& js) { return browser.Evaluate(js).toString(); }
    bool WaitFor(const QString& condition) { return WaitForPage(browser, condition); }
    // The box of the n-th OBJECT in the page, in pixels of the view.
    QRect Box(int n) {
        const QJsonObject r =
            QJsonDocument::fromJson(
                Eval(QString("JSON.stringify(document.getElementsByTagName('object')[%1]"
                             ".getBoundingClientRect())")
                         .arg(n))
                    .toUtf8())
                .object();
        return QRect(qRound(r["x"].toDouble()), qRound(r["y"].toDouble()),
                     qRound(r["width"].toDouble()), qRound(r["height"].toDouble()));
    }
    QImage Screen() {
        // Let the compositor show the last change.
        CPageService::Instance().Pause(300);
        return browser.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    CTempFolder temp;
    CScriptedPrompt prompt;
    CWebBrowser2 browser{prompt};
};

TEST_F(LineControl, APageCallsItsMethods) {
    EXPECT_EQ(Eval("document.getElementById('v1').textContent"), QString::fromUtf8("2005 года"));
    EXPECT_EQ(Eval("document.getElementById('v2').textContent"),
              QString::fromUtf8(" релиз 4 от 04.04.2005 г."));
    EXPECT_EQ(Eval("document.getElementById('v3').textContent"), "[]");
    EXPECT_EQ(Eval("document.getElementById('v4').textContent"), "LT/2");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages[0].text;
    EXPECT_NE(browser.Control("A"), nullptr);
}

TEST_F(LineControl, TheBoxesShowTheirLinesOnScreen) {
    const QRect a = Box(0), b = Box(1), c = Box(2);
    EXPECT_EQ(a.size(), QSize(200, 40));
    EXPECT_EQ(c.size(), QSize(200, 40));
    QImage shot = Screen();
    if (const char* keep = std::getenv("VEK_KEEP_PNG"))
        shot.save(keep);
    struct Probe {
        const char* what;
        QPoint at;
        QRgb color;
    } probes[] = {
        {"a top line", a.topLeft() + QPoint(100, 0), kBlack},
        {"a left line", a.topLeft() + QPoint(0, 20), kBlack},
        {"a inside", a.topLeft() + QPoint(100, 1), kGreen},
        {"a inside", a.topLeft() + QPoint(1, 20), kGreen},
        {"a far corner", a.bottomRight(), kGreen},
        {"right of a", a.topRight() + QPoint(2, 20), kPage_},
        {"b top line", b.topLeft() + QPoint(100, 0), kBlack},
        {"b top line", b.topLeft() + QPoint(100, 1), kBlack},
        {"b inside", b.topLeft() + QPoint(100, 2), kWhite},
        {"b no left line", b.topLeft() + QPoint(0, 20), kWhite},
        {"c no top line", c.topLeft() + QPoint(100, 0), kYellow},
        {"c no left line", c.topLeft() + QPoint(0, 20), kYellow},
        {"c far corner", c.bottomRight(), kYellow},
        {"below c", c.bottomLeft() + QPoint(100, 3), kPage_},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.pixel(p.at), p.color, 8))
            << p.what << " at " << p.at.x() << "," << p.at.y() << " is " << std::hex
            << shot.pixel(p.at);

    // An assignment in a script redraws the box.
    Eval("document.getElementById('Turn').click()");
    EXPECT_EQ(Eval("String(__vekHost.call('b', 'Side', []))"), "L");
    shot = Screen();
    EXPECT_TRUE(Near(shot.pixel(b.topLeft() + QPoint(100, 0)), kWhite, 8));
    EXPECT_TRUE(Near(shot.pixel(b.topLeft() + QPoint(1, 20)), kBlack, 8));
}

TEST_F(LineControl, TheLinesArePrintedToPdf) {
    const QString pdf = QString::fromStdString(temp.file("lines.pdf"));
    ASSERT_TRUE(browser.PrintToPdf(pdf));
    if (const char* keep = std::getenv("VEK_KEEP_PDF"))
        QFile::copy(pdf, keep);
    ExpectPrintedLines(PdfPage(pdf, 192), 192);
}

// The print preview shows what a printer gets: the same lines.
TEST_F(LineControl, TheLinesArePrintedOnAPrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(temp.file("printed.pdf")));
    printer.setPageLayout(CWebBrowser2::PrintLayout());
    ASSERT_TRUE(browser.Print(printer));
    if (const char* keep = std::getenv("VEK_KEEP_PRINTED"))
        QFile::copy(printer.outputFileName(), keep);
    ExpectPrintedLines(PdfPage(printer.outputFileName(), 192), 192);
}

} // namespace
