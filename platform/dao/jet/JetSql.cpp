/*
 * Entry points for Jet SQL. Translate and TranslateEx run JetTranslator on a Jet statement.
 * RegisterFunctions installs every group of Jet functions, the LIKE override and the collation on
 * a connection.
 */
#include "platform/dao/jet/JetSql.h"

#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetTranslator.h"

namespace dao::jet {

QString Translate(const QString& jetSql) { return TranslateEx(jetSql).sql; }

Translation TranslateEx(const QString& jetSql) { return JetTranslator(jetSql).Run(); }

void RegisterFunctions(sqlite3* db) {
    // Turns off double-quoted string literals in DML, so double quotes always mark identifiers.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    RegisterTextFunctions(db);
    RegisterNumberFunctions(db);
    RegisterArithmetic(db);
    RegisterNamedColumns(db);
    RegisterDateFunctions(db);
    RegisterFormatFunction(db);
    RegisterAggregates(db);
    RegisterLikeAndCollation(db);
}

} // namespace dao::jet
