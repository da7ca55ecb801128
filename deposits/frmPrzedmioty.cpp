#include "deposits/frmPrzedmioty.h"

frmPrzedmioty::frmPrzedmioty(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrzedmioty"));
    setWindowTitle(QStringLiteral("Lista przedmiotów"));
    setMinimumSize(480, 320);
}
