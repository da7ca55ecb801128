/*
 * Names and titles the shared contract dialog, then opens it modally on one record after settling
 * the mode it shows.
 */
#include "deposits/ContractDialog.h"

#include "platform/forms/Ui.h"

ContractDialog::ContractDialog(const QString& name, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
}

void ContractDialog::ShowDialog(int mode, const QString& /*masterIdName*/, int /*masterID*/, const QString& idName,
                                int id, const QString& /*Caption*/, bool ReadOnly) {
    // A new record cannot be opened read-only, so nothing is shown.
    if (ReadOnly && mode == cXDialog::ModeNew)
        return;
    // A read-only opening always shows the record in view mode.
    Mode = ReadOnly ? cXDialog::ModeView : mode;
    IdName = idName;
    Id = id;
    forms::Ui().ExecDialog(*this);
}
