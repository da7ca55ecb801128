#pragma once

#include "platform/vb/Collection.h"

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace navigator {
class Data;
class DBCombo;
} // namespace navigator

// The row chosen in the dictionary's pick list: its values by column name, without regard to case.
class PickedRow {
public:
    explicit PickedRow(vb::Collection<QVariant> columns) : columns_(std::move(columns)) {}
    // Null when the list has no such column.
    QVariant Value(const char* name) const;
    // Empty for Null or a missing column.
    QString Text(const char* name) const;

private:
    vb::Collection<QVariant> columns_;
};

namespace PickList {

// Shows a fresh dictionary dialog as a pick list of the query's rows, modally, with its filter row
// on; adding and editing rows only when allowed. The chosen row, or none; the dialog is unloaded.
std::optional<PickedRow> Pick(QWidget* parent, const QString& title, const QString& query, bool allowEditing);

// The car-model pick ("Modele samochodów", models may be added and edited there): a chosen model
// is selected in the combo box after its list and the combo box are read again, so that a model just
// added shows. The chosen samochod_model_id, or none.
std::optional<int> PickModel(QWidget* parent, navigator::Data& models, navigator::DBCombo& combo);

} // namespace PickList
