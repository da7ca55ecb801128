// In-memory rows: the copy kept while a list is edited, and the sort on several columns.
#include "grid/CJanus.h"

#include "grid/CopyRow.h"
#include "grid/RegionalValue.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The row's sort texts: the listed fields' values as upper-case text.
QStringList SortTexts(const CRow& row, const QVariantList& ColumnList) {
    QStringList texts;
    texts.reserve(ColumnList.size());
    for (const QVariant& column : ColumnList)
        texts.append(RegionalValue::Text(row.Fields.Item(column)->Value).toUpper());
    return texts;
}

// 0: equal on every listed column from Index on; 2: A belongs after B; 3: A belongs before B.
// Texts compare by character codes.
int CompareRows(const QStringList& A, const QStringList& B, bool Ascending, int Index) {
    const int order = A.at(Index).compare(B.at(Index));
    if (order == 0)
        return Index == A.size() - 1 ? 0 : CompareRows(A, B, Ascending, Index + 1);
    if (order > 0)
        return Ascending ? 2 : 3;
    return Ascending ? 3 : 2;
}

} // namespace

bool CJanus::CopyRows(const vb::Collection<CRowPtr>& Source, vb::Collection<CRowPtr>& Target) {
    try {
        for (const CRowPtr& row : Source) {
            if (!row)
                throw vb::VbError(91, QStringLiteral("Velmora"));
            auto copy = std::make_shared<CRow>();
            copy->Fields = CopyFields(row->Fields);
            Target.Add(copy);
        }
        return false;
    } catch (...) {
        return true;
    }
}

void CJanus::BackupRows() {
    m_Backup.Rows.Clear();
    m_Backup.Failed = CopyRows(Rows, m_Backup.Rows);
}

// The backup stays, so a second cancel restores the same rows.
void CJanus::RestoreRows() {
    if (m_Backup.Failed)
        return;
    Rows.Clear();
    CopyRows(m_Backup.Rows, Rows);
    if (gridex::GridEX* grid = m_Bound.m_Janus) {
        grid->SetItemCount(Rows.Count());
        grid->ReBind(true);
        grid->Refetch();
    }
}

// The stable order of the listed columns' upper-case texts; the row objects keep their places
// (and collection keys) and exchange their contents. Not limited to 32,767 rows.
void CJanus::Sort(bool Ascending, const QVariantList& ColumnList) {
    const int n = Rows.Count();
    if (n < 2)
        return;
    if (ColumnList.isEmpty())
        throw vb::VbError(9, QStringLiteral("Velmora"));
    std::vector<QStringList> texts;
    texts.reserve(n);
    for (const CRowPtr& row : Rows)
        texts.push_back(SortTexts(*row, ColumnList));
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CompareRows(texts[a], texts[b], Ascending, 0) == 3; });
    std::vector<CRow> contents(n);
    for (int i = 0; i < n; ++i) {
        CRow& row = *Rows.Item(i + 1);
        contents[i].BoundText = std::move(row.BoundText);
        contents[i].Fields = std::move(row.Fields);
    }
    for (int i = 0; i < n; ++i) {
        CRow& row = *Rows.Item(i + 1);
        row.BoundText = std::move(contents[order[i]].BoundText);
        row.Fields = std::move(contents[order[i]].Fields);
    }
}
