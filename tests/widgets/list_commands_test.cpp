// The command table every list shares: the usual enabling, the keys, and Cut
// that deletes only what reached the clipboard or the view's own buffer.
#include "store/prompt.h"
#include "widgets/clipboard.h"
#include "widgets/command_ids.h"
#include "widgets/list_commands.h"
#include "widgets/list_view.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Clipboard format under which the list copies and pastes its words, unless it keeps its own
// buffer.
constexpr const char* kFormat = "CF_VEK_TEST_WORDS";

// A list of words with every edit command; `ownBuffer` keeps copies in the
// list itself instead of on the clipboard.
class CWordList : public CListViewBase {
public:
    // Wires every CListOperations callback to the words vector. The row after the last word is a
    // placeholder, which is why a selected row can equal the word count.
    CWordList(IPrompt& prompt, bool ownBuffer) : CListViewBase("WordList") {
        SetColumns({{"Слово", 100}});
        setSelectionMode(QAbstractItemView::SingleSelection);
        CListOperations ops;
        ops.add = [this] { words.insert(words.begin() + Row(), "новое"); };
        ops.change = [this] { words[CurrentRow()] += "!"; };
        ops.remove = [this] {
            words.erase(words.begin() + CurrentRow());
            Reload();
            return true;
        };
        // Only the clipboard-backed list names a format, so Paste is enabled by what the clipboard
        // holds; the own-buffer list instead reports through canPaste whether its buffer holds
        // anything.
        if (!ownBuffer)
            ops.format = [] { return kFormat; };
        // Returning false reports a failed copy, which the Cut test relies on to keep the entry.
        // With its own buffer the list stores the word itself and leaves the entry untouched.
        ops.copy = [this, ownBuffer](CClipEntry& entry) {
            if (ownBuffer) {
                if (bufferFails)
                    return false;
                buffer = words[CurrentRow()];
                return true;
            }
            entry.block = words[CurrentRow()];
            entry.text = entry.block;
            return true;
        };
        ops.paste = [this, ownBuffer](const std::string& block) {
            words.insert(words.begin() + Row(), ownBuffer ? buffer : block);
            Reload();
        };
        if (ownBuffer)
            ops.canPaste = [this] { return !buffer.empty(); };
        // Swaps the word with its neighbour and moves the selection along. The shared enabling
        // rules keep Up off the first row and Down off the last, so both indices stay in range.
        ops.move = [this](bool up) {
            const int row = CurrentRow();
            std::swap(words[row], words[up ? row - 1 : row + 1]);
            Reload();
            SelectRow(up ? row - 1 : row + 1);
        };
        SetOperations(prompt, std::move(ops));
        Reload();
    }
    int ItemCount() const override { return static_cast<int>(words.size()); }
    std::string CellText(int row, int) const override { return words[row]; }
    // Insertion point for Add and Paste: the current row, or the end when nothing is selected. On
    // the placeholder row it also equals the word count.
    int Row() const { return CurrentRow() < 0 ? ItemCount() : CurrentRow(); }
    // True only when the list claims the command and leaves it enabled.
    bool Enabled(int id) {
        CCmdUI ui(id);
        return OnUpdateCommand(ui) && ui.enabled();
    }

    std::vector<std::string> words{"один", "два", "три"};
    std::string buffer;
    bool bufferFails = false;
};

} // namespace

TEST(ListCommands, TheUsualConditions) {
    CScriptedPrompt prompt;
    CWordList list(prompt, false);
    list.SelectRow(0);
    for (int id :
         {ID_EDIT_ADD, ID_EDIT_CHANGE, ID_EDIT_CLEAR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DOWN})
        EXPECT_TRUE(list.Enabled(id)) << id;
    EXPECT_FALSE(list.Enabled(ID_EDIT_UP)) << "the first item goes no higher";
    list.SelectRow(2);
    EXPECT_TRUE(list.Enabled(ID_EDIT_UP));
    EXPECT_FALSE(list.Enabled(ID_EDIT_DOWN)) << "the last item goes no lower";

    // On the placeholder only Add (and Paste) remain.
    list.SelectRow(3);
    // Row 3 is the placeholder after the three words.
    EXPECT_TRUE(list.Enabled(ID_EDIT_ADD));
    for (int id :
         {ID_EDIT_CHANGE, ID_EDIT_CLEAR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_UP, ID_EDIT_DOWN})
        EXPECT_FALSE(list.Enabled(id)) << id;

    // Paste follows the clipboard's format.
    CClipboard::Put({{"CF_VEK_OTHER", "x"}});
    EXPECT_FALSE(list.Enabled(ID_EDIT_PASTE));
    CClipboard::Put({{kFormat, "четыре"}});
    EXPECT_TRUE(list.Enabled(ID_EDIT_PASTE));

    // A list of one row at a time leaves "select all" to others.
    CCmdUI ui(ID_EDIT_SELECT_ALL);
    // Returning false means the single-selection list does not claim Select All, leaving it to
    // other targets.
    EXPECT_FALSE(list.OnUpdateCommand(ui));
}

TEST(ListCommands, KeysRunTheCommandsUnderTheirConditions) {
    CScriptedPrompt prompt;
    CWordList list(prompt, false);
    list.SelectRow(1);
    // Trace: Space changes row 1 to "два!", and keypad minus moves it up to row 0 with the
    // selection. A second minus is disabled there, and keypad plus moves the word back to row 1.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.words[1], "два!");
    QTest::keyClick(&list, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(list.words, (std::vector<std::string>{"два!", "один", "три"}));
    QTest::keyClick(&list, Qt::Key_Minus, Qt::KeypadModifier); // disabled on the first row
    EXPECT_EQ(list.words[0], "два!");
    QTest::keyClick(&list, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(list.words[1], "два!");

    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    std::string block;
    ASSERT_TRUE(CClipboard::Get(kFormat, block));
    EXPECT_EQ(block, "два!");
    // Row 3 is the placeholder, so Ctrl+V adds the copied word at the end. Row 4 is then the new
    // placeholder, where Delete does nothing and Insert adds at the end.
    list.SelectRow(3);
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list.words.back(), "два!");
    list.SelectRow(4);
    QTest::keyClick(&list, Qt::Key_Delete); // the placeholder: nothing to delete
    EXPECT_EQ(list.words.size(), 4u);
    QTest::keyClick(&list, Qt::Key_Insert);
    EXPECT_EQ(list.words.back(), "новое");

    list.SelectRow(0);
    // Cutting row 0 removes "один" and puts it on the clipboard, with no message shown.
    QTest::keyClick(&list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(list.words.front(), "два!");
    ASSERT_TRUE(CClipboard::Get(kFormat, block));
    EXPECT_EQ(block, "один");
    EXPECT_TRUE(prompt.messages.empty());
}

// Cut deletes only after the copy is safe, wherever the copy goes.
TEST(ListCommands, ACutWhoseCopyFailsKeepsTheEntry) {
    {
        CScriptedPrompt prompt;
        CWordList list(prompt, false);
        CClipboard::Put({{kFormat, "прежнее"}});
        list.SelectRow(1);
        {
            // While the outage object lives, the clipboard cannot be opened. The Cut still counts
            // as handled, but the entry stays, one Stop message is shown and the clipboard keeps
            // its earlier block.
            CClipboard::COutage outage;
            EXPECT_TRUE(list.RunCommand(ID_EDIT_CUT));
        }
        EXPECT_EQ(list.words.size(), 3u) << "the clipboard did not take it: the entry stays";
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Нет возможности открыть буфер обмена");
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        std::string block;
        ASSERT_TRUE(CClipboard::Get(kFormat, block));
        EXPECT_EQ(block, "прежнее");
    }
    {
        CScriptedPrompt prompt;
        CWordList list(prompt, true);
        list.SelectRow(1);
        // A failing own-buffer copy also keeps the entry, without a message; the next Cut succeeds
        // and leaves the word in the buffer.
        list.bufferFails = true;
        EXPECT_TRUE(list.RunCommand(ID_EDIT_CUT));
        EXPECT_EQ(list.words.size(), 3u);
        list.bufferFails = false;
        EXPECT_TRUE(list.RunCommand(ID_EDIT_CUT));
        EXPECT_EQ(list.words, (std::vector<std::string>{"один", "три"}));
        EXPECT_EQ(list.buffer, "два");
        EXPECT_TRUE(prompt.messages.empty());
    }
}
