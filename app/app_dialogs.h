// The small dialogs of the frame: "О программе" and the print parameters of
// HTML documents; the program's icon.
#pragma once

struct CAppState;
struct CStyleMargins;
class QIcon;
class QWidget;

// The icon of the program: a ledger in the colour and with the letter of the
// edition.
QIcon AppIcon(bool firstEdition);
void RunAboutDialog(QWidget* parent, const CAppState& app);
// Shows the four offsets; true (with the new texts) on OK.
bool RunPrintMarginsDialog(QWidget* parent, CStyleMargins& margins);
