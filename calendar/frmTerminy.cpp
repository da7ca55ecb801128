#include "calendar/frmTerminy.h"

frmTerminy::frmTerminy(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTerminy"));
    setWindowTitle(QStringLiteral("Terminarz"));
    setMinimumSize(480, 320);
}
