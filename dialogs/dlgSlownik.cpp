#include "dialogs/dlgSlownik.h"

dlgSlownik::dlgSlownik(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSlownik"));
    setWindowTitle(QStringLiteral("Słowniki"));
}
