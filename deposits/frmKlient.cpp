#include "deposits/frmKlient.h"

frmKlient::frmKlient(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKlient"));
    setWindowTitle(QStringLiteral("Klient"));
    setMinimumSize(480, 320);
}
