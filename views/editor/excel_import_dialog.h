// The dialog "Вставить код из HTML-Excel файла": the spreadsheet's file, the
// rows of each page, the orientation, the report's identifier and the extra
// shifts. OK needs a file and the rows; the first of them that is empty gets
// the focus and the dialog stays open.
#pragma once

#include "editor/excel_import.h"

#include <QDialog>

class CRadioGroup;
class QLineEdit;

class CExcelImportDialog : public QDialog {
    Q_OBJECT
public:
    CExcelImportDialog(const ExcelImportParams& params, QWidget* parent);
    ExcelImportParams Params() const;
    void accept() override;

private:
    void Browse();

    QLineEdit* m_file;
    QLineEdit* m_ranges;
    CRadioGroup* m_orientation;
    QLineEdit* m_reportId;
    QLineEdit* m_left;
    QLineEdit* m_top;
};
