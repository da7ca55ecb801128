#include "deposits/dlgItem2.h"

dlgItem2::dlgItem2(QWidget* parent) : ContractDialog(QStringLiteral("dlgItem2"), QStringLiteral("Odbiór"), parent) {}
