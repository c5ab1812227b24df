// The small dialogs of the frame: "О программе" and the print parameters of
// HTML documents; the program's icon and its help.
#pragma once

struct CAppState;
struct CStyleMargins;
class IPrompt;
class QIcon;
class QWidget;

QIcon AppIcon();
void RunAboutDialog(QWidget* parent, const CAppState& app);
// Shows the four offsets; true (with the new texts) on OK.
bool RunPrintMarginsDialog(QWidget* parent, CStyleMargins& margins);
// Opens the help file of the running edition ("Справка Зорна.htm" or
// "Справка Ведомир.htm" of the program folder); says so when it cannot.
bool ShowHelp(const CAppState& app, IPrompt& prompt);
