// How fluid typing is in the source editor on a large page: the page of a
// report of about 300 KB (many pages of elements and a long script), opened
// in the editor in an offscreen window, then single keystrokes, each timed
// until the window has caught up with it (the text changed, its line
// coloured again, the screen painted). Also the worst keystroke: the last
// letter of a "<SCRIPT" typed at the top of the body, after which every
// following line is coloured anew.
//
//   editor_typing_bench [--kilobytes N] [--repeat N]
#include "bench/bench_timing.h"
#include "document/app_state.h"
#include "document/vek_doc.h"
#include "editor/elements.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "html/templates.h"
#include "views/editor/text_view2.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

class CNoFrame : public IViewFrame {
public:
    CVekView* ShowView(int) override { return nullptr; }
    void ShowOperation(int, int) override {}
    void RebuildDynamicMenus() override {}
};

// A report page grown to `kilobytes`: pages of blocks with texts and fields,
// tables of cells, and a script with a line per field.
std::string LargePage(size_t kilobytes) {
    std::string page = PageTemplateText(PageTemplateKind::ReportPage, "Большой");
    std::string body;
    std::string script;
    for (int p = 1; body.size() + script.size() < kilobytes * 1024; ++p) {
        const ElementHtml pageHtml = GenerateElement(PageValues{false, std::to_string(p)});
        body += pageHtml.start;
        for (int b = 0; b < 6; ++b) {
            const ElementHtml block = GenerateElement(BlockValues{"Раздел",
                                                                  "1.0",
                                                                  std::to_string(b * 4) + ".0",
                                                                  "18.0",
                                                                  "3.5",
                                                                  {true, true, true, true},
                                                                  "6.0,12.0"});
            body += block.start;
            for (int f = 0; f < 4; ++f) {
                const std::string id =
                    "f" + std::to_string(p) + "_" + std::to_string(b) + "_" + std::to_string(f);
                body += GenerateElement(TextValues{"0.2", std::to_string(f) + ".0", "5.5",
                                                   TextAlign::Left, TextSize::Normal,
                                                   "Сумма налога к уплате по строке " + id})
                            .start;
                body += GenerateElement(FieldValues{"6.0", std::to_string(f) + ".0", "4.0",
                                                    TextAlign::Right, id, true, false,
                                                    FieldBorder::Underline})
                            .start;
                script += "  " + id + ".value = p.GetParam(\"R." + id + "\")\r\n";
            }
            body += block.end;
        }
        body += pageHtml.end;
    }
    const size_t bodyAt = page.find("<OBJECT");
    page.insert(bodyAt, body);
    const size_t scriptAt = page.find("'Конец заполнения сохраняемых полей");
    page.insert(scriptAt, script);
    return page;
}

} // namespace

int main(int argc, char** argv) {
    size_t kilobytes = 300;
    int repeat = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--kilobytes"))
            kilobytes = static_cast<size_t>(std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--repeat"))
            repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);

    const std::string dir =
        (std::filesystem::temp_directory_path() / "editor_typing_bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    CAppState app;
    app.programDir = dir;
    app.developerMode = true;
    CScriptedPrompt prompt;
    CVekDoc doc(app, prompt);
    CPageList reports(PageListKind::Reports, doc, app, prompt);
    CPageEntryForm form;
    form.name = "Большой";
    app.currentReport = reports.Add(form, 0);
    const std::string page = LargePage(kilobytes);
    WriteTextFile(app.ProgramFile("Большой.4.htm"), page);

    CNoFrame frame;
    CTextView2 view(app, doc, prompt, frame);
    view.resize(1000, 700);
    view.show();
    const Timing open = Best([] {},
                             [&] {
                                 view.OpenSourceFile(SourceMode::ReportPage);
                                 QCoreApplication::processEvents();
                             },
                             1);
    QPlainTextEdit* text = view.TextEdit();
    text->setFocus();

    // The caret after the first `what` from `from` (a document position) on.
    auto caretAt = [&](const char* what, int from = 0) {
        QTextCursor start(text->document());
        start.setPosition(from);
        const QTextCursor found = text->document()->find(QString::fromUtf8(what), start);
        if (found.isNull()) {
            std::fprintf(stderr, "no \"%s\" in the page\n", what);
            std::exit(1);
        }
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(found.selectionEnd());
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
        QCoreApplication::processEvents();
    };
    auto key = [&](char c) {
        return [&, c] {
            QTest::keyClick(text, c);
            QCoreApplication::processEvents();
        };
    };
    // A letter typed in the middle of the page, inside a text element.
    const int middle = text->document()->characterCount() / 2;
    const Timing letter = Best([&] { caretAt("по строке ", middle); }, key('x'), repeat);
    // In the script.
    const Timing script = Best([&] { caretAt("p.GetParam(\"R.f2_"); }, key('y'), repeat);
    // "<SCRIPT" typed at the top of the body: its last letter turns every
    // line below into script, so each of them is coloured anew. The page is
    // opened afresh each time.
    const Timing opening = Best(
        [&] {
            view.OpenSourceFile(SourceMode::ReportPage);
            caretAt("<BODY bgcolor=lemonchiffon>");
            QTest::keyClicks(text, "<SCRIP");
            QCoreApplication::processEvents();
        },
        key('T'), std::max(1, repeat / 5));

    std::printf("source editor, a page of %zu KB, %d lines (best of %d; processor, wall "
                "milliseconds)\n",
                page.size() / 1024, text->document()->blockCount(), repeat);
    auto line = [](const char* what, Timing t) {
        std::printf("  %-52s %8.2f %8.2f\n", what, t.cpu * 1000, t.wall * 1000);
    };
    line("opening the page (read, shown, coloured, tree)", open);
    line("one keystroke in a text element", letter);
    line("one keystroke in the script", script);
    line("the keystroke that makes the rest of the page a script", opening);
    std::filesystem::remove_all(dir);
    return 0;
}
