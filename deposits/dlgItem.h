#pragma once

#include "deposits/ContractDialog.h"

// The intake-edit dialog of one contract (its fields come with the dialog's own work).
class dlgItem : public ContractDialog {
    Q_OBJECT
public:
    explicit dlgItem(QWidget* parent = nullptr);
};
