// What the dialogs of the page elements share: one base class that gives the
// values back, and the groups of fields several dialogs have (placement,
// alignment, text properties, borders, the layout of a table cell). Each
// element's dialog is a class of its own in its own file, built from these
// parts; MakeElementDialog picks the one for a kind of values.
#pragma once

#include "editor/elements.h"

#include <QDialog>
#include <QGroupBox>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;

class CElementDialog : public QDialog {
    Q_OBJECT
public:
    // The values the user confirmed (or those the dialog started with).
    virtual ElementValues Values() const = 0;

protected:
    // Titled by the element's kind; the body goes into Body(), the OK and
    // "Отмена" buttons are added by Finish().
    CElementDialog(ElementKind kind, QWidget* parent);
    QVBoxLayout* Body() const { return m_body; }
    void Finish();

private:
    QVBoxLayout* m_body;
};

// Makes the dialog of the values' kind, filled with them.
std::unique_ptr<CElementDialog> MakeElementDialog(const ElementValues& values,
                                                  QWidget* parent = nullptr);

// ---------------------------------------------------------------- parts

// A line edit with its label in a grid row; `digits` lets only digits in.
QLineEdit* AddEdit(QGridLayout* grid, int row, const char* label, const char* name,
                   const std::string& value, bool digits = false);
// A multi-line text ("Текст") that keeps CR LF between its lines.
QPlainTextEdit* MakeTextEdit(const std::string& value);
std::string TextOf(const QPlainTextEdit* edit);
std::string TextOf(const QLineEdit* edit);

// A group of radio buttons, one checked.
class CRadioGroup : public QGroupBox {
public:
    CRadioGroup(const char* title, const std::vector<const char*>& captions, const char* name,
                int checked, QWidget* parent = nullptr);
    int Checked() const;

private:
    std::vector<QRadioButton*> m_buttons;
};

// "Выравнивание текста": левое, по центру, правое.
CRadioGroup* MakeAlignGroup(TextAlign align);
TextAlign AlignOf(const CRadioGroup* group);
// "Свойства текста": the five paragraph classes.
CRadioGroup* MakeSizeGroup(TextSize size);
TextSize SizeOf(const CRadioGroup* group);

// "Расположение" (слева, сверху, ширина) of a text or a field.
class CPlacementGroup : public QGroupBox {
public:
    CPlacementGroup(const std::string& left, const std::string& top, const std::string& width);
    std::string Left() const;
    std::string Top() const;
    std::string Width() const;

private:
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_width;
};

// "Границы": four check boxes in the order the dialog shows them.
class CBordersGroup : public QGroupBox {
public:
    // `leftRightFirst`: левая, правая, верхняя, нижняя (table cells);
    // otherwise левая, верхняя, правая, нижняя (a block).
    CBordersGroup(const Borders& borders, bool leftRightFirst);
    Borders Value() const;

private:
    QCheckBox* m_left;
    QCheckBox* m_top;
    QCheckBox* m_right;
    QCheckBox* m_bottom;
};

// What the two table cell dialogs share: sizes, spans, borders, the place
// of the cell in its row and the alignment.
class CCellLayoutGroup : public QWidget {
public:
    explicit CCellLayoutGroup(const CellLayout& cell);
    CellLayout Value() const;

private:
    QCheckBox* m_hasWidth;
    QLineEdit* m_width;
    QCheckBox* m_hasHeight;
    QLineEdit* m_height;
    QCheckBox* m_mergeWidth;
    QLineEdit* m_colspan;
    QCheckBox* m_mergeHeight;
    QLineEdit* m_rowspan;
    CBordersGroup* m_borders;
    QCheckBox* m_first;
    QCheckBox* m_last;
    CRadioGroup* m_align;
};
