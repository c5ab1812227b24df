// The print settings of the main window: the margins of the stylesheet and
// the font of the tables.
#include "document/settings.h"
#include "document/style_margins.h"
#include "system/registry.h"
#include "tests/app/main_frame_fixture.h"
#include "widgets/command_ids.h"
#include "widgets/table_print.h"

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// The margins dialog is modal, so its script is queued with a zero timer before the command runs.
// The timer fires inside the dialog's own event loop, and the script must close the dialog, or
// Trigger would never return.
TEST_F(MainFrameTest, PrintMarginsRewriteTheStylesheet) {
    ASSERT_TRUE(Start());
    const std::string css = app->State().ProgramFile("style14.css");
    // The dialog shows the delivered offsets; OK writes new ones.
    QString shown;
    // Captures by reference: shown is written while the dialog is open and read only after Trigger
    // has returned.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* left = dialog->findChild<QLineEdit*>("portraitLeft");
        shown = left->text();
        left->setText("25");
        dialog->findChild<QLineEdit*>("landscapeTop")->setText("7");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(Trigger("printMargins"));
    // The field shows the offset exactly as the delivered stylesheet holds it, leading space
    // included; portraitTop, left alone, keeps its " 0" the same way.
    EXPECT_EQ(shown, " 11");
    CStyleMargins m;
    ASSERT_TRUE(ReadStyleMargins(css, m));
    EXPECT_EQ(m.portraitLeft, "25");
    EXPECT_EQ(m.portraitTop, " 0");
    EXPECT_EQ(m.landscapeTop, "7");
    // A stylesheet that could be read and written raises no message at all.
    EXPECT_TRUE(prompt.messages.empty());

    // Without the file: the message, then empty values; Cancel writes nothing.
    fs::remove(css);
    // Uses a null check rather than an assertion, so the rejection runs only if a dialog is really
    // up; the scripted prompt does not block, so the dialog follows the message.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    Trigger("printMargins");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Нет возможности открыть файл \"" + css + "\"");
    // Rejecting the dialog must not create the file again.
    EXPECT_FALSE(fs::exists(css));
}

TEST_F(MainFrameTest, TheFontDialogStartsOnTheRegularFaceOfTheDefaultFont) {
    ASSERT_TRUE(Start());
    bool seen = false;
    // seen is set only inside the dialog, so a dialog that never opened fails the last check
    // instead of passing silently.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        const QFont shown = dialog->currentFont();
        EXPECT_FALSE(shown.italic()) << shown.styleName().toStdString();
        EXPECT_EQ(shown.weight(), QFont::Normal) << shown.styleName().toStdString();
        dialog->reject();
    });
    Trigger("printFont");
    EXPECT_TRUE(seen);
    // The table printer's default font must not be italic either, so the dialog and the printer
    // start from the same regular face.
    EXPECT_FALSE(CTablePrinter::DefaultFont().italic());
}

TEST_F(MainFrameTest, PrintFontChosenInTheDialogIsKept) {
    ASSERT_TRUE(Start());
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QFont font("DejaVu Serif", 14);
        font.setUnderline(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    ASSERT_TRUE(Trigger("printFont"));
    const CPrintFont& kept = app->State().printFont;
    EXPECT_EQ(kept.faceName, "DejaVu Serif");
    // The height is kept as a negative pixel count: 14 × 96 / 72 = 18.67, rounded to 19; the
    // underline picked in the dialog is not kept.
    EXPECT_EQ(kept.height, -19) << "14 points at 96 dots per inch";
    EXPECT_EQ(kept.underline, 0);
    EXPECT_EQ(CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "lfFaceName"),
              "DejaVu Serif");
    EXPECT_EQ(CTablePrinter::DefaultFont().family(), "DejaVu Serif");
    EXPECT_EQ(CTablePrinter::DefaultFont().pointSize(), 14);
    // The next start reads it back.
    auto again = Launch();
    EXPECT_EQ(again->State().printFont.height, -19);
}
