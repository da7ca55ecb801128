/*
 * Lays out the rows of a grouped or sorted grid. Build reads every record through the reader,
 * sorts record indexes by the group columns and then the sort keys, and AddGroups turns the sorted
 * order into header, record and footer rows. Each row stores its First..Last positions in order_
 * and the index of its enclosing header. Expansion is defaultExpanded_ flipped for each key held
 * in toggled_. Clear leaves that set alone, so groups that get the same keys again keep their
 * state across a rebuild.
 */
#include "platform/gridex/GridEXRowMap.h"

#include "platform/gridex/GridEXColumns.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace gridex {

// Two dates compare by date-time, and two non-text values by number when both convert. Any other
// pair is compared as text, so the string "10" against the integer 9 is compared as text.
int CompareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const auto isText = [](const QVariant& v) { return v.typeId() == QMetaType::QString; };
    const auto isDate = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
    };
    if (isDate(a) && isDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (!isText(a) && !isText(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Built once, on the first text comparison.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Equal texts are equal however collated: rows of one group compare so most of the time.
    const QString x = a.toString(), y = b.toString();
    return x == y ? 0 : collator.compare(x, y);
}

// groupColumns_ and groupCaptions_ are reset only by Build.
void GridEXRowMap::Clear() {
    active_ = false;
    rows_.clear();
    order_.clear();
    values_.clear();
    totals_.clear();
}

QVector<int> GridEXRowMap::RecordsOf(int index) const {
    QVector<int> records;
    const Row& row = rows_[index];
    if (row.Kind == jgexRowTypeRecord) {
        records.append(row.Record);
        return records;
    }
    // First..Last are positions in order_, so the records come out in sorted order.
    for (int i = row.First; i <= row.Last; ++i)
        records.append(order_[i]);
    return records;
}

int GridEXRowMap::IndexOfRecord(int record) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].Record == record)
            return i;
    return -1;
}

int GridEXRowMap::IndexOfGroup(const QString& groupKey) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].Kind == jgexRowTypeGroupHeader && rows_[i].GroupKey == groupKey)
            return i;
    return -1;
}

QVector<QVariant> GridEXRowMap::Totals(int index) const {
    auto cached = totals_.constFind(index);
    if (cached != totals_.constEnd())
        return *cached;
    const Row& row = rows_[index];
    // Columns whose aggregate is neither count nor sum stay Null.
    QVector<QVariant> totals(columns_ ? columns_->Count() : 0);
    for (int c = 1; c <= totals.size(); ++c) {
        const int function = columns_->Item(c).AggregateFunction();
        if (function == jgexCount) {
            // A group over positions 4..6 counts 3 records.
            totals[c - 1] = row.Last - row.First + 1;
        } else if (function == jgexSum) {
            double sum = 0;
            for (int i = row.First; i <= row.Last; ++i)
                sum += values_[order_[i]].value(c - 1).toDouble();
            totals[c - 1] = sum;
        }
    }
    // Cached by row index, and only dropped by Clear, which is valid while rows_ stays as built.
    totals_.insert(index, totals);
    return totals;
}

void GridEXRowMap::Build(int recordCount, const Reader& read, const GridEXColumns& columns,
                         const QList<GridEXSortItem>& groups, const QList<GridEXSortItem>& sortKeys, bool groupFooters) {
    Clear();
    columns_ = &columns;
    footers_ = groupFooters;
    // Group columns come first, so each group's records lie side by side before the sort keys
    // order them within it.
    struct Key { int Column; int Order; };
    QVector<Key> keys;
    groupColumns_.clear();
    groupCaptions_.clear();
    for (const auto& g : groups)
        if (auto* c = columns.Find(g.ColumnKey)) {
            keys.append({c->Index(), g.SortOrder});
            groupColumns_.append(c->Index());
            groupCaptions_.append(c->Caption());
        }
    for (const auto& s : sortKeys)
        if (auto* c = columns.Find(s.ColumnKey))
            keys.append({c->Index(), s.SortOrder});
    // Without usable keys the map stays inactive and no record is read.
    if (keys.isEmpty())
        return;
    active_ = true;
    values_.resize(recordCount);
    order_.resize(recordCount);
    for (int i = 0; i < recordCount; ++i) {
        values_[i] = read(i);
        order_[i] = i;
    }
    // Descending flips the comparison. A full tie gives false, so stable_sort keeps the source
    // order among equal records.
    const auto before = [&](int x, int y) {
        for (const auto& k : keys) {
            const int c = CompareValues(values_[x].value(k.Column - 1), values_[y].value(k.Column - 1));
            if (c != 0)
                return k.Order == jgexSortDescending ? c > 0 : c < 0;
        }
        return false;
    };
    // Rows often come in their order already (a window builds them so); sorting them keeps it.
    if (!std::is_sorted(order_.begin(), order_.end(), before))
        std::stable_sort(order_.begin(), order_.end(), before);
    const int count = order_.size();
    if (groupColumns_.isEmpty()) {
        for (int i = 0; i < count; ++i)
            rows_.append(Row{jgexRowTypeRecord, order_[i], 0, QString(), QString(), i, i, -1});
        return;
    }
    // With no records last is -1, and AddGroups adds nothing.
    AddGroups(0, 0, count - 1, QString(), -1);
}

void GridEXRowMap::AddGroups(int level, int first, int last, const QString& parentKey, int parent) {
    if (level == groupColumns_.size()) {
        for (int i = first; i <= last; ++i)
            rows_.append(Row{jgexRowTypeRecord, order_[i], level, QString(), parentKey, i, i, parent});
        return;
    }
    const int column = groupColumns_[level];
    const GridEXColumn& col = columns_->Item(column);
    for (int start = first; start <= last;) {
        const QVariant value = values_[order_[start]].value(column - 1);
        int end = start;
        // Extends the run while the next record's value compares equal. With values A, A, B at
        // positions 0..2, the first group spans 0..1.
        while (end + 1 <= last && CompareValues(values_[order_[end + 1]].value(column - 1), value) == 0)
            ++end;
        const QString text = value.isNull() ? col.NullText() : col.CellText(value);
        // The key chains the parent key and the shown text. Two values that show the same text
        // share one key, so they share expansion state.
        const QString key = parentKey + QStringLiteral("\x1f") + text;
        // Taken before the recursion, so the nested rows point to this header and the footer can
        // copy its caption.
        const int header = rows_.size();
        rows_.append(Row{jgexRowTypeGroupHeader, -1, level, groupCaptions_[level] + QStringLiteral(": ") + text, key,
                         start, end, parent});
        AddGroups(level + 1, start, end, key, header);
        if (footers_)
            rows_.append(Row{jgexRowTypeGroupFooter, -1, level, rows_[header].Caption, key, start, end, header});
        start = end + 1;
    }
}

bool GridEXRowMap::Hidden(int index) const {
    // Only enclosing headers are checked: a header stays shown when its own group is collapsed.
    for (int p = rows_[index].Parent; p >= 0; p = rows_[p].Parent)
        if (!IsExpanded(rows_[p].GroupKey))
            return true;
    return false;
}

void GridEXRowMap::Toggle(const QString& groupKey) {
    // Toggling a key twice brings it back to the default state.
    if (!toggled_.remove(groupKey))
        toggled_.insert(groupKey);
}

bool GridEXRowMap::Reveal(int index) {
    bool changed = false;
    // Flips only the enclosing groups that are collapsed, so groups that are already open stay as
    // they are.
    for (int p = rows_[index].Parent; p >= 0; p = rows_[p].Parent)
        if (!IsExpanded(rows_[p].GroupKey)) {
            Toggle(rows_[p].GroupKey);
            changed = true;
        }
    return changed;
}

void GridEXRowMap::ExpandAll() {
    defaultExpanded_ = true;
    // Drops every per-group exception, so all groups take the new default.
    toggled_.clear();
}

void GridEXRowMap::CollapseAll() {
    defaultExpanded_ = false;
    toggled_.clear();
}

} // namespace gridex
