/*
 * Builds a fresh dictionary dialog for one choice and shows it modally through the Ui helper. The
 * unique_ptr releases the dialog when Choose returns, on either path.
 */
#include "dialogs/PickList.h"

#include "dialogs/dlgSlownik.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"

#include <memory>

namespace PickList {

std::optional<vb::Collection<QVariant>> Choose(QWidget* parent, const QString& title, const QString& query,
                                               bool crudDisabled) {
    auto picker = std::make_unique<dlgSlownik>(parent);
    picker->DictName = title;
    picker->Query = query;
    picker->FilterOn = true;
    picker->CRUDDisabled = crudDisabled;
    forms::Ui().ExecDialog(*picker);
    // A dialog with no grid manager, or one whose bound text is "-1", counts as closed without a
    // choice.
    if (!picker->JanusSlowniki || picker->JanusSlowniki->BoundText == QLatin1String("-1"))
        return std::nullopt;
    return picker->JanusSlowniki->Columns;
}

} // namespace PickList
