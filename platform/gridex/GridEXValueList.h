#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace gridex {

// One entry of a column's value list: the stored value and the text shown for it.
struct GridEXValueItem {
    QVariant Value;
    QString Text;
};

// The value list of a column: cells show the text of the item whose value they hold.
class GridEXValueList {
public:
    int Count() const { return items_.size(); }
    const GridEXValueItem& Item(int index) const; // from 1
    void Add(const QVariant& value, const QString& text);
    void Clear() { items_.clear(); }

    // The item's text for a value; the value's own text when no item matches.
    QString TextFor(const QVariant& value) const;
    bool Contains(const QVariant& value) const;
    // The value of the first item with this text (any letter case); false when none.
    bool ValueFor(const QString& text, QVariant& value) const;

private:
    QList<GridEXValueItem> items_;
};

// Values compare as numbers when both are numbers, else as texts.
bool SameValue(const QVariant& a, const QVariant& b);

} // namespace gridex
