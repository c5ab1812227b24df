// The edit commands every list shares, in one table: Add, Change, Delete,
// Cut, Copy, Paste, Move up, Move down and Select all, their enabling, their
// keys, and the rule that Cut deletes only after its copy reached the
// clipboard (or the view's own buffer). A view fills in the operations it has
// and only the conditions that differ from the usual ones; a command whose
// operation is left empty is not the list's (the view or the frame may claim
// it, or it stays disabled).
//
// The usual conditions: Add always; Change, Delete, Copy and Cut on an item
// row (not the placeholder); Paste when the clipboard holds a block of the
// list's format; Move up from the second item on, Move down up to the last
// but one item; Select all, for lists that select several rows, while the
// list has items. Cut needs the conditions of both Copy and Delete.
#pragma once

#include "widgets/command_router.h"

#include <functional>
#include <string>

class CListViewBase;
class IPrompt;
class QKeyEvent;

// What a copy puts on the clipboard: the block under the list's format and,
// when not empty, a plain text for other programs.
struct CClipEntry {
    std::string block;
    std::string text;
};

struct CListOperations {
    std::function<void()> add{};
    std::function<bool()> canAdd{};
    std::function<void()> change{};
    std::function<bool()> canChange{};
    // Delete; true when the entries are gone (the user may have said no).
    std::function<bool()> remove{};
    std::function<bool()> canRemove{};

    // The clipboard format of the entries the list shows now ("CF_VEK_...").
    // Left empty, the view keeps its copies itself: `copy` then fills the
    // view's own buffer and `paste` gets an empty block.
    std::function<std::string()> format{};
    // Fills `entry` with the selected entries; false when nothing was copied.
    std::function<bool(CClipEntry& entry)> copy{};
    std::function<bool()> canCopy{};
    // Inserts the block read from the clipboard (empty when the clipboard no
    // longer holds one: the rules refuse it with their own message).
    std::function<void(const std::string& block)> paste{};
    // Besides the clipboard holding a block of the format.
    std::function<bool()> canPaste{};

    std::function<void(bool up)> move{};
    std::function<bool(bool up)> canMove{};

    // Select all (lists that select several rows only); by default while the
    // list has items.
    std::function<bool()> canSelectAll{};
};

class CListCommands : public ICommandTarget {
public:
    // `prompt` tells the user when the clipboard cannot take a copy.
    CListCommands(CListViewBase& list, IPrompt& prompt, CListOperations ops);

    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // The keys of the list commands: Insert (add), Space (change), Delete,
    // Esc (one level up), Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A, Ctrl+Enter (one
    // level down), keypad minus and plus (move up and down), as command ids;
    // 0 for any other key.
    static int CommandOfKey(const QKeyEvent* event);

private:
    // Whether the table has the command at all.
    bool Has(int id) const;
    bool Enabled(int id) const;
    bool OnItem() const;
    // Copies the selection; true when it reached the clipboard (or the view's
    // own buffer).
    bool Copy();
    void Paste();

    CListViewBase& m_list;
    IPrompt& m_prompt;
    CListOperations m_ops;
};
