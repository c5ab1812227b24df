// The dialog "Заменить всё": what to replace by what inside the element
// chosen in the tree.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

class CReplaceAllDialog : public QDialog {
    Q_OBJECT
public:
    CReplaceAllDialog(const std::string& what, const std::string& with, QWidget* parent);
    std::string What() const;
    std::string With() const;

private:
    QLineEdit* m_what;
    QLineEdit* m_with;
};
