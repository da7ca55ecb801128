#pragma once

#include "deposits/ContractDialog.h"

// The release dialog of one contract (its fields come with the dialog's own work).
class dlgItem2 : public ContractDialog {
    Q_OBJECT
public:
    explicit dlgItem2(QWidget* parent = nullptr);

    // Set when the dialog closed with the re-intake command.
    bool bPrzyjecie = false;
};
