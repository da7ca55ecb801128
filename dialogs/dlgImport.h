#pragma once

#include <QDialog>

// The item-type import dialog (the import itself comes with the dictionaries).
class dlgImport : public QDialog {
    Q_OBJECT
public:
    explicit dlgImport(QWidget* parent = nullptr);
};
