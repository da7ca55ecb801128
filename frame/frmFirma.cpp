#include "frame/frmFirma.h"

frmFirma::frmFirma(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFirma"));
    setWindowTitle(QStringLiteral("Serwis - ustawienia"));
}
