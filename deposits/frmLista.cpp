#include "deposits/frmLista.h"

frmLista::frmLista(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLista"));
    setWindowTitle(QStringLiteral("Lista umów"));
    setMinimumSize(480, 320);
}
