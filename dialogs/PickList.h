#pragma once

#include "platform/vb/Collection.h"

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

// The dictionary dialog as a pick list: a fresh dialog on the query with its filter row on, shown
// modally and released. The chosen row's columns by field name (without regard to case), or
// nothing when the list was closed without a choice.
namespace PickList {

std::optional<vb::Collection<QVariant>> Choose(QWidget* parent, const QString& title, const QString& query,
                                               bool crudDisabled);

} // namespace PickList
