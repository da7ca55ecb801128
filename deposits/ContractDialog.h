#pragma once

#include "dialogs/cXDialog.h"

#include <QDialog>
#include <QString>

// What the intake-edit and release dialogs share until their record forms come: opened modally on
// one contract, closed by the employee.
class ContractDialog : public QDialog {
    Q_OBJECT
public:
    cXDialog cDlg;
    // The record the dialog was opened on.
    int Mode = 0;
    QString IdName;
    int Id = 0;

    void ShowDialog(int Mode, const QString& masterIdName, int masterID, const QString& IdName = QString(),
                    int Id = 0, const QString& Caption = QString(), bool ReadOnly = false);

protected:
    ContractDialog(const QString& name, const QString& title, QWidget* parent = nullptr);
};
