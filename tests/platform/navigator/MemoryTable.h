#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// A table of rows held in memory, for record-form tests without a database file.
struct MemoryColumn {
    QString Name;
    int Type = 10;
    bool Required = false;
    bool Unique = false;
    bool AutoIncrement = false;
};

struct MemoryTable {
    QString Name;
    QList<MemoryColumn> Columns;
    QList<QList<QVariant>> Rows; // values in column order
    QList<qint64> RowIds;        // a bookmark per row
    qint64 NextRowId = 1;
    int NextAuto = 1;
    int Writes = 0;              // rows written (added, changed or deleted)

    int ColumnIndex(const QString& name) const {
        for (int i = 0; i < Columns.size(); ++i)
            if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void Append(QList<QVariant> values) {
        for (int i = 0; i < Columns.size(); ++i)
            if (Columns[i].AutoIncrement && (i >= values.size() || values[i].isNull())) {
                while (values.size() <= i)
                    values.append(QVariant());
                values[i] = NextAuto;
            }
        for (int i = 0; i < Columns.size(); ++i)
            if (Columns[i].AutoIncrement)
                NextAuto = qMax(NextAuto, values[i].toInt() + 1);
        Rows.append(values);
        RowIds.append(NextRowId++);
    }
    QVariant Value(int row, const QString& column) const { return Rows[row][ColumnIndex(column)]; }
};

using MemoryTablePtr = std::shared_ptr<MemoryTable>;
