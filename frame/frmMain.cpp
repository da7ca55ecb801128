#include "frame/frmMain.h"

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Start"));
    setMinimumSize(480, 320);
}
