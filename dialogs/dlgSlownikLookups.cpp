// The dictionary dialog's lookup columns: drop-down grids of the rows of another table.
#include "dialogs/dlgSlownik.h"

#include "platform/gridex/GridEX.h"

gridex::GridEX* dlgSlownik::LoadDropDown(int index) {
    auto* grid = new gridex::GridEX(this);
    grid->setObjectName(QStringLiteral("jgColumn") + QString::number(index));
    grid->hide();
    return grid;
}

void dlgSlownik::BuildLookupColumns(const QVariant& /*slownikId*/) { colLookupColumns.Clear(); }

std::shared_ptr<CCol> dlgSlownik::LookupOf(int /*ColIndex*/) const { return nullptr; }

void dlgSlownik::jgSlowniki_ColResize(int /*ColIndex*/, int /*NewColWidth*/, bool& /*Cancel*/) {}

void dlgSlownik::jgSlowniki_DropList(int /*ColIndex*/) {}

void dlgSlownik::jgSlowniki_NotInList(int /*ColIndex*/, const QString& /*Text*/, bool& /*Refuse*/) {}
