#include "frame/frmPracownik.h"

frmPracownik::frmPracownik(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPracownik"));
    setWindowTitle(QStringLiteral("Pracownik"));
}
