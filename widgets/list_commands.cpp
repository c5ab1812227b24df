/*
 * Carries out a list's edit commands through the optional callbacks of CListOperations. Has claims
 * a command only when the callback that carries it out is set. Enabled asks the matching can*
 * callback, or falls back on the current row and the item count. OnCommand then calls the
 * callback. Copy and paste go through the system clipboard under the format the callbacks name;
 * with no format the view keeps its own buffer. CommandOfKey maps the list's keys to the same ids
 * so they take the same route.
 */
#include "widgets/list_commands.h"

#include "store/prompt.h"
#include "widgets/clipboard.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"

#include <QKeyEvent>

namespace {

constexpr const char* kCannotOpenClipboard = "Нет возможности открыть буфер обмена";

// A condition left empty holds.
bool Holds(const std::function<bool()>& condition) {
    return !condition || condition();
}

} // namespace

CListCommands::CListCommands(CListViewBase& list, IPrompt& prompt, CListOperations ops)
    : m_list(list), m_prompt(prompt), m_ops(std::move(ops)) {}

// False when the list has no current row (a negative row) or the row is past the last item.
bool CListCommands::OnItem() const {
    const int row = m_list.CurrentRow();
    return row >= 0 && row < m_list.ItemCount();
}

// Cut is claimed only when both copy and remove exist, and Select All only for lists that select
// several items. An unclaimed id falls through to the frame in the router.
bool CListCommands::Has(int id) const {
    switch (id) {
    case ID_EDIT_ADD:
        return bool(m_ops.add);
    case ID_EDIT_CHANGE:
        return bool(m_ops.change);
    case ID_EDIT_CLEAR:
        return bool(m_ops.remove);
    case ID_EDIT_COPY:
        return bool(m_ops.copy);
    case ID_EDIT_CUT:
        return m_ops.copy && m_ops.remove;
    case ID_EDIT_PASTE:
        return bool(m_ops.paste);
    case ID_EDIT_UP:
    case ID_EDIT_DOWN:
        return bool(m_ops.move);
    case ID_EDIT_SELECT_ALL:
        return m_list.SelectsSeveral();
    }
    return false;
}

bool CListCommands::Enabled(int id) const {
    switch (id) {
    case ID_EDIT_ADD:
        return Holds(m_ops.canAdd);
    case ID_EDIT_CHANGE:
        return m_ops.canChange ? m_ops.canChange() : OnItem();
    case ID_EDIT_CLEAR:
        return m_ops.canRemove ? m_ops.canRemove() : OnItem();
    case ID_EDIT_COPY:
        return m_ops.canCopy ? m_ops.canCopy() : OnItem();
    case ID_EDIT_CUT:
        return Enabled(ID_EDIT_COPY) && Enabled(ID_EDIT_CLEAR);
    case ID_EDIT_PASTE: {
        // With a clipboard format, Paste also needs the clipboard to hold that format. With no
        // format only canPaste decides.
        const std::string format = m_ops.format ? m_ops.format() : std::string();
        return Holds(m_ops.canPaste) && (format.empty() || CClipboard::Has(format));
    }
    case ID_EDIT_UP:
    case ID_EDIT_DOWN: {
        const bool up = id == ID_EDIT_UP;
        if (m_ops.canMove)
            return m_ops.canMove(up);
        const int row = m_list.CurrentRow();
        // Row 0 cannot move up, and in a list of 5 items row 4 cannot move down, because 4 + 1 < 5
        // is false.
        return OnItem() && (up ? row > 0 : row + 1 < m_list.ItemCount());
    }
    case ID_EDIT_SELECT_ALL:
        return m_ops.canSelectAll ? m_ops.canSelectAll() : m_list.ItemCount() > 0;
    }
    return false;
}

bool CListCommands::OnUpdateCommand(CCmdUI& ui) {
    if (!Has(ui.id()))
        return false;
    ui.Enable(Enabled(ui.id()));
    return true;
}

bool CListCommands::OnCommand(int id) {
    // Has is checked again because the callbacks below are called without testing them.
    if (!Has(id))
        return false;
    switch (id) {
    case ID_EDIT_ADD:
        m_ops.add();
        break;
    case ID_EDIT_CHANGE:
        m_ops.change();
        break;
    case ID_EDIT_CLEAR:
        m_ops.remove();
        break;
    case ID_EDIT_COPY:
        Copy();
        break;
    case ID_EDIT_CUT:
        // The entry goes only once its copy is safe: a clipboard that did
        // not take it must not cost the user the entry.
        if (Copy())
            m_ops.remove();
        break;
    case ID_EDIT_PASTE:
        Paste();
        break;
    case ID_EDIT_UP:
    case ID_EDIT_DOWN:
        m_ops.move(id == ID_EDIT_UP);
        break;
    case ID_EDIT_SELECT_ALL:
        m_list.SelectAllItems();
        break;
    }
    return true;
}

// False when the copy callback gave nothing, or when the clipboard refused it (the user is told).
bool CListCommands::Copy() {
    CClipEntry entry;
    if (!m_ops.copy(entry))
        return false;
    const std::string format = m_ops.format ? m_ops.format() : std::string();
    if (format.empty())
        return true; // the view's own buffer took it
    // Puts the block under its format together with the entry's text.
    if (!CClipboard::Put({{format, entry.block}}, entry.text)) {
        m_prompt.Error(kCannotOpenClipboard);
        return false;
    }
    return true;
}

// The paste callback gets the block even when it is empty (no format) and whatever Get left in it;
// Get's result is not checked here.
void CListCommands::Paste() {
    std::string block;
    const std::string format = m_ops.format ? m_ops.format() : std::string();
    if (!format.empty())
        CClipboard::Get(format, block);
    m_ops.paste(block);
}

// Returns 0 when a key is no list command. Minus and plus move the entry only from the keypad: the
// main keyboard's keys, and any Shift or combined modifiers, give 0.
int CListCommands::CommandOfKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool keypad = mods & Qt::KeypadModifier;
    switch (mods & ~Qt::KeypadModifier) {
    case Qt::NoModifier:
        switch (event->key()) {
        case Qt::Key_Insert:
            return ID_EDIT_ADD;
        case Qt::Key_Space:
            return ID_EDIT_CHANGE;
        case Qt::Key_Delete:
            return ID_EDIT_CLEAR;
        case Qt::Key_Escape:
            return ID_LEVEL_UP;
        case Qt::Key_Minus:
            return keypad ? ID_EDIT_UP : 0;
        case Qt::Key_Plus:
            return keypad ? ID_EDIT_DOWN : 0;
        }
        return 0;
    case Qt::ControlModifier:
        switch (event->key()) {
        case Qt::Key_X:
            return ID_EDIT_CUT;
        case Qt::Key_C:
            return ID_EDIT_COPY;
        case Qt::Key_V:
            return ID_EDIT_PASTE;
        case Qt::Key_A:
            return ID_EDIT_SELECT_ALL;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ID_KEY_CTRL_ENTER;
        }
        return 0;
    }
    return 0;
}
