// The "OK" and "Отмена" buttons of a dialog, connected to its accept() and
// reject().
#pragma once

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* OkCancelButtons(QDialog* dialog);
