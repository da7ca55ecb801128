#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace dao::jet {

// A translated statement and the database files it reads through "IN 'file'". The statement
// names the i-th file's tables as "jet_in<i+1>"."table": the caller ATTACHes attach[i] under
// that schema name before running it (and DETACHes it afterwards).
struct Translation {
    QString sql;
    QStringList attach;
    // What the outer SELECT says of its columns, by lower-case column name: the kind of value
    // of an expression (ValueKind), the table or stored query and column a bare column
    // reference names, and the sources whose every column a "*" or "t.*" brings.
    QHash<QString, int> kinds;
    QHash<QString, QPair<QString, QString>> origins;
    QStringList starSources;
    // An INSERT: its table and the columns it names ("*" for all, when it names none).
    QString insertTable;
    QStringList insertColumns;
    // The "?" placeholders, written "?1" … "?n" in the order of the Jet text.
    int parameters = 0;
};

// The columns the INSERT running on a connection names: a column's default applies only to a
// column the INSERT leaves out, as in Jet (an explicit Null stays Null). The layer's default
// triggers ask through jet_named(table, column). Set for the length of one statement.
class NamedColumns {
public:
    NamedColumns(sqlite3* db, const QString& table, const QStringList& columns);
    ~NamedColumns();
    NamedColumns(const NamedColumns&) = delete;
    NamedColumns& operator=(const NamedColumns&) = delete;
    static bool Named(sqlite3* db, const QString& table, const QString& column);

private:
    sqlite3* db_;
};

// The kind of value an expression gives, as far as its text tells.
enum ValueKind : int { KindUnknown = 0, KindNumber, KindText, KindDate, KindBoolean, KindNull };

// Translates one Jet SQL statement into SQLite SQL. A construct that cannot be translated
// throws DaoError naming it; text is never passed on half-translated.
// DDL (CREATE, ALTER, DROP) is passed on unchanged: the schema code writes it for SQLite.
QString Translate(const QString& jetSql);
Translation TranslateEx(const QString& jetSql);

// Registers on a connection what translated SQL relies on: Jet's functions (as jet_*),
// the Polish case-insensitive collation "JETTEXT" and Jet's LIKE (replacing like()).
// It also turns off SQLite's reading of an unknown "name" as a string in DML, so that a
// misspelt column fails instead of comparing with its own name.
void RegisterFunctions(sqlite3* db);

} // namespace dao::jet
