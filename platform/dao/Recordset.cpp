/*
 * Default row reading: moves to each asked record in turn and copies the asked fields from it.
 */
#include "platform/dao/Recordset.h"

#include <algorithm>

namespace dao {

std::vector<QVector<QVariant>> Recordset::ReadRows(int position, int count, const QVector<int>& fields) {
    std::vector<QVector<QVariant>> rows;
    rows.reserve(size_t(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
        const int at = AbsolutePosition();
        // When the current record is the one just before, MoveNext steps on; otherwise the
        // position is set outright, as for the first row or after a gap.
        if (at != position + n) {
            if (at >= 0 && at == position + n - 1)
                MoveNext();
            else
                SetAbsolutePosition(position + n);
        }
        QVector<QVariant> values(fields.size());
        for (int c = 0; c < fields.size(); ++c)
            if (fields[c] >= 0)
                values[c] = Fields(fields[c]).Value();
        rows.push_back(std::move(values));
    }
    return rows;
}

} // namespace dao
