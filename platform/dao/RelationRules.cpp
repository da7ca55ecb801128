/*
 * Enforces a relation with SQLite triggers named after it: the child table refuses foreign keys
 * with no parent, and the parent either cascades or refuses deletes and key changes that would
 * leave children, by the relation's attribute bits. Create makes four triggers, one per rule name,
 * which lets Drop remove them by those names. A child key with any Null foreign field is never
 * checked. HasOrphans tells whether rows already break the rule before triggers exist.
 */
#include "platform/dao/RelationRules.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Relation");

QString RaiseText(int number) {
    // The body each refusing trigger runs: a SELECT of the Jet error for this number with its
    // description, ended with a semicolon so it fits between BEGIN and END.
    return QStringLiteral("SELECT ") + SqlText::RaiseJetError(number, JetDescription(number)) + QLatin1Char(';');
}

QString TriggerName(const QString& relation, const char* rule) {
    // Example: relation "R" and rule "insert" give __dao_r_R.insert, quoted as one name.
    return Catalog::Quote(QStringLiteral("__dao_r_") + relation + u'.' + QLatin1String(rule));
}

// "p.a = x.fa AND p.b = x.fb" over the pairs of the relation.
QString Match(const RelationInfo& r, const QString& parent, const QString& child) {
    QStringList parts;
    for (int i = 0; i < r.Fields.size(); ++i)
        parts << parent + Catalog::Quote(r.Fields[i]) + QStringLiteral(" = ") + child + Catalog::Quote(r.ForeignFields[i]);
    return parts.join(QStringLiteral(" AND "));
}

QString AllSet(const QStringList& columns, const QString& row) {
    QStringList parts;
    for (const QString& c : columns)
        parts << row + Catalog::Quote(c) + QStringLiteral(" IS NOT NULL");
    return parts.join(QStringLiteral(" AND "));
}

QString Changed(const QStringList& columns) {
    QStringList parts;
    for (const QString& c : columns)
        parts << QStringLiteral("OLD.") + Catalog::Quote(c) + QStringLiteral(" IS NOT NEW.") + Catalog::Quote(c);
    return parts.join(QStringLiteral(" OR "));
}

QString Columns(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << Catalog::Quote(c);
    return quoted.join(u',');
}

} // namespace

bool RelationRules::HasOrphans(sqlite3* db, const RelationInfo& r) {
    SqliteStatement st(db,
                       QStringLiteral("SELECT 1 FROM ") + Catalog::Quote(r.ForeignTable) + QStringLiteral(" AS c WHERE ") +
                           AllSet(r.ForeignFields, QStringLiteral("c.")) + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") +
                           Catalog::Quote(r.Table) + QStringLiteral(" AS p WHERE ") +
                           Match(r, QStringLiteral("p."), QStringLiteral("c.")) + QStringLiteral(") LIMIT 1"),
                       Source);
    // True as soon as one child row has every foreign field set and no matching parent; the LIMIT
    // stops the scan there.
    return st.Step();
}

void RelationRules::Create(sqlite3* db, const RelationInfo& r) {
    const QString parent = Catalog::Quote(r.Table);
    const QString child = Catalog::Quote(r.ForeignTable);
    // The no-parent test shared by both child triggers: every foreign field of NEW set, and no
    // parent row matching it.
    const QString noParent = AllSet(r.ForeignFields, QStringLiteral("NEW.")) + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") +
                             parent + QStringLiteral(" AS p WHERE ") + Match(r, QStringLiteral("p."), QStringLiteral("NEW.")) +
                             QLatin1Char(')');
    ExecSql(db,
            QStringLiteral("CREATE TRIGGER ") + TriggerName(r.Name, "insert") + QStringLiteral(" BEFORE INSERT ON ") + child +
                QStringLiteral(" WHEN ") + noParent + QStringLiteral(" BEGIN ") + RaiseText(errRelationNoParent) +
                QStringLiteral(" END"),
            Source);
    // Only updates that name a foreign field fire this check.
    ExecSql(db,
            QStringLiteral("CREATE TRIGGER ") + TriggerName(r.Name, "update") + QStringLiteral(" BEFORE UPDATE OF ") +
                Columns(r.ForeignFields) + QStringLiteral(" ON ") + child + QStringLiteral(" WHEN ") + noParent +
                QStringLiteral(" BEGIN ") + RaiseText(errRelationNoParent) + QStringLiteral(" END"),
            Source);
    const QString children = QStringLiteral("EXISTS (SELECT 1 FROM ") + child + QStringLiteral(" AS c WHERE ") +
                             Match(r, QStringLiteral("OLD."), QStringLiteral("c.")) + QLatin1Char(')');
    if (r.Attributes & dbRelationDeleteCascade) {
        // The cascading delete runs after the parent row is gone and deletes the children that
        // matched its OLD key.
        ExecSql(db,
                QStringLiteral("CREATE TRIGGER ") + TriggerName(r.Name, "delete") + QStringLiteral(" AFTER DELETE ON ") +
                    parent + QStringLiteral(" BEGIN DELETE FROM ") + child + QStringLiteral(" WHERE ") +
                    Match(r, QStringLiteral("OLD."), QString()) + QStringLiteral("; END"),
                Source);
    } else {
        ExecSql(db,
                QStringLiteral("CREATE TRIGGER ") + TriggerName(r.Name, "delete") + QStringLiteral(" BEFORE DELETE ON ") +
                    parent + QStringLiteral(" WHEN ") + children + QStringLiteral(" BEGIN ") + RaiseText(errRelationHasChildren) +
                    QStringLiteral(" END"),
                Source);
    }
    if (r.Attributes & dbRelationUpdateCascade) {
        QStringList sets;
        for (int i = 0; i < r.Fields.size(); ++i)
            sets << Catalog::Quote(r.ForeignFields[i]) + QStringLiteral(" = NEW.") + Catalog::Quote(r.Fields[i]);
        // Cascading key change: after a key field really changes, the children holding the old key
        // get the new one, field by field.
        ExecSql(db,
                QStringLiteral("CREATE TRIGGER ") + TriggerName(r.Name, "key") + QStringLiteral(" AFTER UPDATE OF ") +
                    Columns(r.Fields) + QStringLiteral(" ON ") + parent + QStringLiteral(" WHEN ") + Changed(r.Fields) +
                    QStringLiteral(" BEGIN UPDATE ") + child + QStringLiteral(" SET ") + sets.join(u',') +
                    QStringLiteral(" WHERE ") + Match(r, QStringLiteral("OLD."), QString()) + QStringLiteral("; END"),
                Source);
    } else {
        // Without cascade, a key change is refused while any child still holds the old key.
        ExecSql(db,
                QStringLiteral("CREATE TRIGGER ") + TriggerName(r.Name, "key") + QStringLiteral(" BEFORE UPDATE OF ") +
                    Columns(r.Fields) + QStringLiteral(" ON ") + parent + QStringLiteral(" WHEN (") + Changed(r.Fields) +
                    QStringLiteral(") AND ") + children + QStringLiteral(" BEGIN ") + RaiseText(errRelationHasChildren) +
                    QStringLiteral(" END"),
                Source);
    }
}

void RelationRules::Drop(sqlite3* db, const QString& relationName) {
    // IF EXISTS lets Drop run for a relation whose triggers are partly or wholly gone.
    for (const char* rule : {"insert", "update", "delete", "key"})
        ExecSql(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + TriggerName(relationName, rule), Source);
}

} // namespace dao
