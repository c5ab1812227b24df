// A page whose script the translator fails on, shown over the real main
// window holding unsaved books: the page shows a script error, the program
// stays up, and the books are still there and can be saved.
#include "browser/browser_dialog.h"
#include "browser/web_browser.h"
#include "store/codepage.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/main_window.h"
#include "vbscript/vbs_translator.h"
#include "widgets/command_ids.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

// The fault: the translator throws, as an unforeseen case in it would, on
// every block that holds "Fault".
void ThrowOnFault(std::string_view source) {
    if (source.find("Fault") != std::string_view::npos)
        throw std::out_of_range("map::at");
}

const char* kPage = R"(<HTML><HEAD><TITLE>Отчёт</TITLE>
<SCRIPT LANGUAGE=vbscript>
Sub window_onload
  document.all.state.value = "загружено"
End Sub
</SCRIPT>
<SCRIPT LANGUAGE=vbscript>
Sub Broken
  Fault
End Sub
</SCRIPT>
</HEAD><BODY><INPUT id=state value=""></BODY></HTML>
)";

bool HasMessage(const CScriptedPrompt& prompt, const std::string& text) {
    for (const auto& m : prompt.messages)
        if (m.text == text)
            return true;
    return false;
}

class PageFaultInFrame : public MainWindowTest {};

TEST_F(PageFaultInFrame, TheProgramStaysUpWithItsUnsavedBooks) {
    savePath = temp.file("books.vek");
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    frame.show();

    // Books changed and not saved.
    Doc().Books().SetProperty(CVariant("несохранённое"), "_Mark");
    Doc().MarkChanged();
    ASSERT_TRUE(Doc().IsModified());

    const std::string page = temp.file("report.htm");
    std::ofstream(page, std::ios::binary) << Utf8ToAnsi(kPage); // as pages are
    VbsSetFaultHookForTests(ThrowOnFault);
    CBrowserDialog dialog(app->Prompt(), QString::fromUtf8("Отчёт"), &frame);
    const std::string error = "Ошибка сценария VBScript\nСтрока: 7\nОшибка: Внутренняя ошибка";
    QString state;
    QTimer poll;
    poll.setInterval(50);
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        state = dialog.Browser().Evaluate("document.getElementById('state').value").toString();
        if ((HasMessage(prompt, error) && state == QString::fromUtf8("загружено")) || ++polls > 400)
            dialog.accept();
    });
    poll.start();
    dialog.ShowPage(QString::fromStdString(page));
    poll.stop();
    VbsSetFaultHookForTests(nullptr);

    // The failing block reported VBScript's "Internal error" at its line; the
    // page's other block ran.
    EXPECT_TRUE(HasMessage(prompt, error));
    EXPECT_EQ(state.toStdString(), "загружено");

    // The program is up with its books, and saves them.
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(VarToString(Doc().Books().GetProperty("_Mark")), "несохранённое");
    ASSERT_TRUE(Trigger("fileSave"));
    EXPECT_FALSE(Doc().IsModified());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(savePath, bytes));
    CVariantTree saved;
    StoreFileInfo info;
    ASSERT_TRUE(LoadAnyStoreFile(bytes, saved, info));
    EXPECT_EQ(info.kind, StoreFileKind::Books);
    EXPECT_EQ(VarToString(saved.GetProperty("_Mark")), "несохранённое");
}

} // namespace
