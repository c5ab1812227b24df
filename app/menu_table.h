// The fixed menu items, accelerators and toolbar buttons of the main window,
// by command id. The frame builds its actions, menus and toolbar from them.
#pragma once

#include <QKeySequence>

#include <vector>

// One menu item or accelerator: its id, text, the key shown in the menu and
// the keys that run it. An empty text is an accelerator without an item.
struct CMenuItem {
    int id;
    const char* text;
    const char* keyText;
    std::vector<QKeySequence> keys;
};

// A separator in the lists of ids below.
inline constexpr int kMenuSeparator = 0;

// Every item and accelerator of both editions.
const std::vector<CMenuItem>& MenuItems();
// Accelerators of the first edition only.
const std::vector<CMenuItem>& FirstEditionKeys();
// The toolbar of an edition, left to right.
const std::vector<int>& ToolbarButtons(bool firstEdition);
