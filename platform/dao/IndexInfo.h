#pragma once

#include <QString>
#include <QStringList>

namespace dao {

// What the catalog keeps of one index. Fields name the columns in order; a descending one starts with "-".
struct IndexInfo {
    QString Table;
    QString Name;          // the Jet name, unique within its table
    QString SqliteName;    // the SQLite index that carries it; empty for the rowid key
    QStringList Fields;
    bool Primary = false;
    bool Unique = false;
    bool IgnoreNulls = false;
    bool Required = false;
    bool Clustered = false;
    bool Foreign = false;  // made for the foreign side of a relation

    static QString FieldName(const QString& entry) { return entry.startsWith(u'-') ? entry.mid(1) : entry; }
    static bool Descending(const QString& entry) { return entry.startsWith(u'-'); }
};

} // namespace dao
