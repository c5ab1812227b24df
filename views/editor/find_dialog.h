// The modeless find and replace dialogs of the source editor (no direction
// and no whole words), and what they keep between searches: the text looked
// for, its replacement and whether case must match.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

struct CFindState {
    std::string what;
    std::string with;
    bool matchCase = false;
};

class CFindDialog : public QDialog {
    Q_OBJECT
public:
    // `replace`: the replace dialog, with the replacement and its buttons.
    CFindDialog(bool replace, const CFindState& state, QWidget* parent);
    CFindState State() const;
    bool IsReplace() const { return m_with != nullptr; }

signals:
    void findNext();
    void replaceOne();
    void replaceAll();

private:
    QLineEdit* m_what;
    QLineEdit* m_with = nullptr;
    QCheckBox* m_matchCase;
};
