/*
 * Builds and caches the value and text pairs that a drop-down column offers, one pair per record
 * of the grid's model, and maps a stored value back to the text shown for it. Setting the bound or
 * replace column drops the cache, and so does a stored update elsewhere in the grid.
 */
#include "platform/gridex/GridEX.h"

#include "platform/gridex/GridEXModel.h"

namespace gridex {

// ---- drop-down --------------------------------------------------------------------------------

void GridEX::SetBoundColumn(const QString& key) { boundColumn_ = key; dropDownCached_ = false; }
void GridEX::SetReplaceColumn(const QString& key) { replaceColumn_ = key; dropDownCached_ = false; }

// Each column is looked up first by key and then by data field, ignoring case; when several data
// fields match, the last one wins. Without a replace column the bound column's own text is shown.
// Without a bound column the list stays empty but is still marked as cached.
QList<GridEXValueItem> GridEX::DropDownItems() const {
    if (dropDownCached_)
        return dropDownCache_;
    dropDownCache_.clear();
    const GridEXColumn* bound = columns_.Find(boundColumn_);
    if (!bound)
        for (const auto& c : columns_.columns_)
            if (c->DataField().compare(boundColumn_, Qt::CaseInsensitive) == 0)
                bound = c.get();
    const GridEXColumn* shown = columns_.Find(replaceColumn_);
    if (!shown)
        for (const auto& c : columns_.columns_)
            if (c->DataField().compare(replaceColumn_, Qt::CaseInsensitive) == 0)
                shown = c.get();
    if (!shown)
        shown = bound;
    if (bound) {
        const int count = model_->RecordCount();
        for (int r = 0; r < count; ++r) {
            const QVector<QVariant> values = model_->RecordValues(r);
            dropDownCache_.append({values.value(bound->Index() - 1), shown->CellText(values.value(shown->Index() - 1))});
        }
    }
    dropDownCached_ = true;
    return dropDownCache_;
}

QString GridEX::DropDownText(const QVariant& value) const {
    for (const auto& item : DropDownItems())
        if (SameValue(item.Value, value))
            return item.Text;
    // A value that matches no item shows as its own text.
    return value.toString();
}

} // namespace gridex
