#include "deposits/dlgItem.h"

dlgItem::dlgItem(QWidget* parent) : ContractDialog(QStringLiteral("dlgItem"), QStringLiteral("Umowa"), parent) {}
