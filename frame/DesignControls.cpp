/*
 * Builds the pieces of the fixed record layouts. Frame, Memo and DataControl each create a widget
 * under the given parent and set the object name passed in; Frame and Memo also place it at the
 * given rectangle. XFieldOf creates no widget: it only fills a field description with the control,
 * column, caption, type and required mark.
 */
#include "frame/DesignControls.h"

#include "platform/navigator/Data.h"

#include <QGroupBox>
#include <QPlainTextEdit>

namespace DesignControls {

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    // Only the caption is bold, not the labels inside.
    frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    frame->setGeometry(place);
    return frame;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, QRect place) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(place);
    return memo;
}

navigator::XField XFieldOf(const char* control, const char* column, const QString& caption, int type, bool required) {
    navigator::XField f;
    f.Control = QString::fromLatin1(control);
    f.FieldName = QString::fromLatin1(column);
    f.Caption = caption;
    f.TypeOfField = type;
    // A required field is marked 2 and any other field 0.
    f.Required = required ? 2 : 0;
    return f;
}

navigator::Data* DataControl(QWidget* parent, const char* name, const QString& source) {
    auto* data = new navigator::Data(parent);
    data->setObjectName(QString::fromLatin1(name));
    // Every data control gets this same connect string; only its record source differs.
    data->SetConnect(QStringLiteral("Access 2000;"));
    data->SetRecordSource(source);
    // It is created hidden, so it stays out of the layout's visible controls unless it is shown
    // later.
    data->hide();
    return data;
}

} // namespace DesignControls
