/*
 * Maps between a column's stored values and their shown texts by a linear search over the items in
 * the order they were added. Values are compared with SameValue, which treats numbers of any width
 * as equal when their values match, and also matches a number against text that parses to the same
 * number. TextFor, Contains and ValueFor each stop at the first match, so when values or texts
 * repeat, the earlier item wins.
 */
#include "platform/gridex/GridEXValueList.h"

#include "platform/vb/VbError.h"

namespace gridex {

namespace {
// Bool counts as a number here, so true equals the int 1 and false equals 0.0.
bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}
} // namespace

bool SameValue(const QVariant& a, const QVariant& b) {
    // Null equals only another null: it never matches 0 or an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (IsNumber(a) && IsNumber(b))
        return a.toDouble() == b.toDouble();
    // For a number against a text, both sides are parsed with a comma read as the decimal point,
    // so 2.5 matches "2,5".
    if (IsNumber(a) != IsNumber(b)) {
        bool okA = false, okB = false;
        const double da = a.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okA);
        const double db = b.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okB);
        if (okA && okB)
            return da == db;
    }
    // Otherwise the texts must match exactly, letter case included.
    return a.toString() == b.toString();
}

const GridEXValueItem& GridEXValueList::Item(int index) const {
    // Valid positions run from 1 to Count(); any other position throws a VbError instead of
    // reading outside the list.
    if (index < 1 || index > items_.size())
        throw vb::VbError(9, QStringLiteral("GridEX"));
    return items_[index - 1];
}

void GridEXValueList::Add(const QVariant& value, const QString& text) { items_.append({value, text}); }

QString GridEXValueList::TextFor(const QVariant& value) const {
    for (const auto& item : items_)
        if (SameValue(item.Value, value))
            return item.Text;
    return value.toString();
}

bool GridEXValueList::Contains(const QVariant& value) const {
    for (const auto& item : items_)
        if (SameValue(item.Value, value))
            return true;
    return false;
}

bool GridEXValueList::ValueFor(const QString& text, QVariant& value) const {
    for (const auto& item : items_)
        if (item.Text.compare(text, Qt::CaseInsensitive) == 0) {
            value = item.Value;
            return true;
        }
    // On no match, value is left as the caller passed it.
    return false;
}

} // namespace gridex
