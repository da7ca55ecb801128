#pragma once

#include "platform/navigator/Data.h"

#include <QComboBox>
#include <QPointer>

namespace navigator {

// The data-bound combo box: its list comes from a data control (ListField shown, BoundColumn kept),
// and its value is the bound column's value of the chosen row.
class DBCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBCombo(QWidget* parent = nullptr);

    Data* RowSource() const { return rowSource_; }
    void SetRowSource(Data* data) { rowSource_ = data; }
    QString ListField() const { return listField_; }
    void SetListField(const QString& field) { listField_ = field; }
    QString BoundColumn() const { return boundColumn_; }
    void SetBoundColumn(const QString& field) { boundColumn_ = field; }
    // The column of the record form's source this box is bound to.
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    // The name of the data control that feeds the list.
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // The bound value of the chosen row as text; empty when none is chosen.
    QString BoundText() const;
    // Chooses the row with this bound value; a value no row has leaves no row chosen but is kept
    // (and shown, in a box that accepts typed text and shows its bound column).
    void SetBoundText(const QString& value);
    // The shown text; setting it chooses the row whose list text it is (a box that accepts typed
    // text keeps a text no row has, as its bound value too where it shows its bound column).
    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    // Reads the list again from the row source's recordset.
    void ReFill();

private:
    bool ShowsBoundColumn() const;

    QPointer<Data> rowSource_;
    QString listField_;
    QString boundColumn_;
    QString dataField_;
    QString tag_;
    QString pendingBound_; // a bound value that matched no row
};

} // namespace navigator
