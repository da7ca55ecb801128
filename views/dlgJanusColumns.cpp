#include "views/dlgJanusColumns.h"

#include "frame/ErrorGuard.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"

dlgJanusColumns::dlgJanusColumns(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgJanusColumns"));
}

void dlgJanusColumns::Init(gridex::GridEX* Grid, CJanus* ClassJanus) {
    OnErrorReport("dlgJanusColumns.Init", [&] {
        m_Grid = Grid;
        m_Janus = ClassJanus;
        forms::Ui().ExecDialog(*this);
    });
}
