// CEntryChoiceDialog: what to open of an entry picked from the menus while
// the source code of the pages is open to the user: the page itself or one
// of its source files. Titled with the entry's name; the first choice is
// preselected.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QRadioButton;

class CEntryChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // `choices` are the texts of the radio buttons (with their "&" marks).
    CEntryChoiceDialog(const std::string& title, const std::vector<const char*>& choices,
                       QWidget* parent = nullptr);
    // The position of the chosen button.
    int Choice() const;

private:
    std::vector<QRadioButton*> m_buttons;
};
