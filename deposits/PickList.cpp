/*
 * Turns the dictionary dialog into a modal pick list. Pick sets up a fresh dlgSlownik, runs it and
 * wraps the chosen row's columns in a PickedRow. PickModel uses Pick for the car-model list, then
 * reloads the models and the combo box before selecting the chosen id. PickedRow gives Null, or an
 * empty string, for a column the row lacks.
 */
#include "deposits/PickList.h"

#include "dialogs/dlgSlownik.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"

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
    // Two outcomes mean nothing was chosen: the dialog has no grid, or its bound text is "-1".
    // Both return nullopt.
    if (!pick.JanusSlowniki || pick.JanusSlowniki->BoundText == QLatin1String("-1"))
        return std::nullopt;
    return PickedRow(pick.JanusSlowniki->Columns);
}

std::optional<int> PickModel(QWidget* parent, navigator::Data& models, navigator::DBCombo& combo) {
    const std::optional<PickedRow> model = Pick(parent, QStringLiteral("Modele samochodów"),
                                                QStringLiteral("SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa"), true);
    if (!model)
        return std::nullopt;
    // Reloading comes before SetBoundText, so a model added in the dialog is already in the
    // combo's list when it is selected.
    models.Refresh();
    combo.ReFill();
    // A row without samochod_model_id gives 0 here, because a Null QVariant converts to 0.
    const int id = model->Value("samochod_model_id").toInt();
    combo.SetBoundText(QString::number(id));
    return id;
}

} // namespace PickList
