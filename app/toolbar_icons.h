// The 16 by 16 pictures of the toolbar buttons and menu items.
#pragma once

#include <QIcon>

class QWidget;

// The picture of command `id`: the style's own where there is one, otherwise
// a drawn sign.
QIcon ToolbarIcon(QWidget* w, int id);
