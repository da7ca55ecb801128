#include "platform/dao/jet/JetSql.h"

namespace dao::jet {

// Placeholder until the translator lands: passes the text on unchanged.
QString Translate(const QString& jetSql) { return jetSql; }

void RegisterFunctions(sqlite3*) {}

} // namespace dao::jet
