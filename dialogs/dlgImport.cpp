#include "dialogs/dlgImport.h"

dlgImport::dlgImport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgImport"));
    setWindowTitle(QStringLiteral("Import"));
}
