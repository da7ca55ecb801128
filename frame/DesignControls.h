#pragma once

#include "platform/navigator/XField.h"

#include <QRect>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace navigator {
class Data;
}

// Controls of the record windows' fixed designs, as their layouts place them.
namespace DesignControls {

// The background of an input box that must be filled. The highlight keeps the system's colours: a
// drop-down list takes the box's sheet, and would draw its highlighted entry in white on the yellow.
inline constexpr const char* PaleYellow = "background-color: rgb(255, 255, 225); "
                                          "selection-background-color: palette(highlight); "
                                          "selection-color: palette(highlighted-text);";

// A frame whose caption only is bold.
QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, QRect place);
// A text box of several lines.
QPlainTextEdit* Memo(QWidget* parent, const char* name, QRect place);
// A field of a record form: its control, column, caption, DAO type and whether it is required.
navigator::XField XFieldOf(const char* control, const char* column, const QString& caption, int type,
                           bool required = false);
// A data control (hidden) on the record source.
navigator::Data* DataControl(QWidget* parent, const char* name, const QString& source);

} // namespace DesignControls
