#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <sqlite3.h>

namespace MainModule {

namespace {

QStringList Column(sqlite3* db, const QString& sql, int column, int filterColumn = -1, int filterValue = 0) {
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(statement) == SQLITE_ROW)
        if (filterColumn < 0 || sqlite3_column_int(statement, filterColumn) == filterValue)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    sqlite3_finalize(statement);
    return values;
}

QString Quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Every single-column unique index of the table (the primary key among them), by its column.
QStringList UniqueSingleColumns(sqlite3* db, const QString& table) {
    QStringList columns;
    const QStringList keyColumns = Column(db, QStringLiteral("SELECT name FROM pragma_table_info(%1) WHERE pk > 0").arg(Literal(table)), 0);
    bool keyHasIndex = false;
    for (const QString& index : Column(db, QStringLiteral("PRAGMA index_list(%1)").arg(Quoted(table)), 1, 2, 1)) {
        const QStringList indexColumns = Column(db, QStringLiteral("PRAGMA index_info(%1)").arg(Quoted(index)), 2);
        if (indexColumns.size() == 1) {
            columns << indexColumns.first();
            if (keyColumns.size() == 1 && indexColumns.first().compare(keyColumns.first(), Qt::CaseInsensitive) == 0)
                keyHasIndex = true;
        }
    }
    // A rowid key has no index of its own in SQLite; it is one all the same.
    if (keyColumns.size() == 1 && !keyHasIndex)
        columns << keyColumns.first();
    return columns;
}

} // namespace

short UniqueFieldCaptions(navigator::XForm& form, QString& captions) {
    captions.clear();
    short count = 0;
    dao::Database* database = MDIMain && MDIMain->XNavi ? MDIMain->XNavi->Database() : nullptr;
    if (!database)
        return 0;
    for (const navigator::XField& field : form.XFields()) {
        OnErrorResumeNext([&] {
            const QString table = form.Recordset()->Fields(field.FieldName).SourceTable();
            if (table.isEmpty())
                return;
            for (const QString& column : UniqueSingleColumns(database->Handle(), table)) {
                if (column.compare(field.FieldName, Qt::CaseInsensitive) != 0)
                    continue;
                if (!captions.isEmpty())
                    captions += QLatin1Char(',');
                captions += field.Caption;
                ++count;
            }
        });
    }
    return count;
}

} // namespace MainModule
