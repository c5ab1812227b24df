// CNameEdit: the name field of the dialogs of the lists: when it loses the
// focus (and when its dialog asks before checking), its text is put into the
// list's form of a name, such as trimmed with inner runs of blanks made one
// space.
#pragma once

#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

class CNameEdit : public QLineEdit {
public:
    using Normaliser = std::function<std::string(std::string_view)>;
    CNameEdit(const std::string& name, Normaliser normalise, QWidget* parent = nullptr);

    // The text in the list's form, written back into the field; UTF-8.
    std::string Normalised();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    Normaliser m_normalise;
};
