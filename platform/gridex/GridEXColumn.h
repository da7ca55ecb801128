#pragma once

#include "platform/gridex/GridEXConstants.h"
#include "platform/gridex/GridEXValueList.h"

#include <QString>

namespace gridex {

class GridEX;

// A column of a grid. Widths are in pixels. Changes show at once in the grid that owns the column.
class GridEXColumn {
public:
    GridEXColumn(GridEX* grid, int index, const QString& key);

    const QString& Key() const { return key_; }
    void SetKey(const QString& key) { key_ = key; }
    int Index() const { return index_; }                 // from 1, in the order the columns were added
    int ColPosition() const { return position_; }        // display position from 1
    void SetColPosition(int position);
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& field);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int Width() const { return width_; }
    void SetWidth(int width);
    int ColumnType() const { return columnType_; }       // gridex::ColumnType
    void SetColumnType(int type);
    int EditType() const { return editType_; }           // gridex::EditType
    void SetEditType(int type) { editType_ = type; }
    bool HasButton() const { return hasButton_; }        // a "..." button in the cell editor raises ColButtonClick
    void SetHasButton(bool on) { hasButton_ = on; }

    // Drop-down grid of an edit type 5 column: the cell shows its replace column for the bound value.
    GridEX* DropDown() const { return dropDown_; }
    void SetDropDown(GridEX* grid);

    bool HasValueList() const { return hasValueList_; }
    void SetHasValueList(bool on);
    GridEXValueList& ValueList() { return valueList_; }
    const GridEXValueList& ValueList() const { return valueList_; }

    const QString& Format() const { return format_; }    // named ("Currency", "Short Date"…) or a pattern ("0.00")
    void SetFormat(const QString& format);
    int TextAlignment() const { return textAlignment_; } // gridex::Alignment
    void SetTextAlignment(int alignment);
    int HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(int alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    // Text of the empty choice in the column's drop-down list and of a group of empty cells.
    const QString& NullText() const { return nullText_; }
    void SetNullText(const QString& text) { nullText_ = text; Changed(); }
    // Text, number, date or Yes/No (gridex::DataType): a date column edits with the calendar.
    // A bound grid takes it from the field; a grid of in-memory rows is told.
    int DataType() const { return dataType_; }
    void SetDataType(int type) { dataType_ = type; Changed(); }
    // The total shown in group footers (gridex::AggregateFunction).
    int AggregateFunction() const { return aggregate_; }
    void SetAggregateFunction(int function);

    // Fits the width to the header and the cells shown.
    void AutoSize();

    // The cell text for a stored value: value-list or drop-down text, check box none, then the format.
    QString CellText(const QVariant& value) const;

private:
    friend class GridEXColumns;
    friend class GridEX;
    friend class GridEXLayout;
    void Changed(bool structure = false);

    GridEX* grid_;
    int index_;
    QString key_;
    int position_ = 0;
    QString dataField_;
    QString caption_;
    bool visible_ = true;
    int width_ = 100;
    int columnType_ = jgexText;
    int editType_ = jgexEditTextBox;
    bool hasButton_ = false;
    GridEX* dropDown_ = nullptr;
    bool hasValueList_ = false;
    GridEXValueList valueList_;
    QString format_;
    int textAlignment_ = jgexAlignLeft;
    int headerAlignment_ = jgexAlignLeft;
    bool wordWrap_ = false;
    QString tag_;
    QString nullText_ = QStringLiteral("(brak)");
    int dataType_ = jgexDataText;
    int aggregate_ = jgexAggregateNone;
};

} // namespace gridex
