#include "deposits/Odbior.h"

#include "deposits/dlgItem2.h"
#include "frame/ErrorGuard.h"

#include <memory>

namespace MainModule {

void Odbior(int& merwast_id) {
    OnErrorReport("MainModule.Odbior", [&] {
        auto dialog = std::make_unique<dlgItem2>();
        dialog->cDlg.DialogAutoEdit = true;
        dialog->ShowDialog(0, QString(), -1, QStringLiteral("merwast_id"), merwast_id, QString(), false);
    });
}

} // namespace MainModule
