#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Queries on a database file through a connection of their own, closed at once, as another
// program would read it.
namespace FileQueries {

// A column of the first row of the query; Null without rows.
inline QVariant Scalar(dao::Workspace& workspace, const QString& path, const QString& sql) {
    dao::DatabasePtr db = workspace.OpenDatabase(path);
    QVariant value;
    {
        dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        if (!rs->EOF_())
            value = rs->Fields(0).Value();
        rs->Close();
    }
    db->Close();
    return value;
}

// Every row of the query, its values as text joined by "|".
inline QStringList Rows(dao::Workspace& workspace, const QString& path, const QString& sql) {
    dao::DatabasePtr db = workspace.OpenDatabase(path);
    QStringList rows;
    {
        dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs->FieldCount(); ++c)
                values << rs->Fields(c).Value().toString();
            rows << values.join(QLatin1Char('|'));
        }
        rs->Close();
    }
    db->Close();
    return rows;
}

} // namespace FileQueries
