#include "deposits/PickList.h"

#include "dialogs/dlgSlownik.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"

QVariant PickedRow::Value(const char* name) const {
    const QString key = QString::fromLatin1(name);
    return columns_.Contains(key) ? columns_.Item(key) : QVariant();
}

QString PickedRow::Text(const char* name) const {
    const QVariant value = Value(name);
    return value.isNull() ? QString() : value.toString();
}

namespace PickList {

std::optional<PickedRow> Pick(QWidget* parent, const QString& title, const QString& query, bool allowEditing) {
    dlgSlownik pick(parent);
    pick.DictName = title;
    pick.Query = query;
    pick.FilterOn = true;
    pick.CRUDDisabled = !allowEditing;
    forms::Ui().ExecDialog(pick);
    if (!pick.JanusSlowniki || pick.JanusSlowniki->BoundText == QLatin1String("-1"))
        return std::nullopt;
    return PickedRow(pick.JanusSlowniki->Columns);
}

} // namespace PickList
