/*
 * Builds the SQLite triggers that enforce Jet's per-column rules and defaults, which a table
 * cannot be given after it exists. Apply first drops the table's earlier "__dao_c_" triggers. It
 * then reads the column order and each column's native NOT NULL flag. For each column, ChecksOf
 * lists the failing conditions and DefaultExpression turns the stored default into SQL. CaseOf
 * folds a list of checks into one CASE expression whose branches are the error actions from
 * SqlText::RaiseJetError.
 */
#include "platform/dao/ColumnRules.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/jet/JetSql.h"

#include <QStringList>

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Field");

// The action for one error number, with the Jet description filled in with arg, which here is
// "table.column".
QString RaiseText(int number, const QString& arg) { return SqlText::RaiseJetError(number, JetDescription(number, arg)); }

// One rule: when Condition holds for the value, Action is what the CASE yields.
struct Check {
    QString Condition; // over the value, written as %1
    QString Action;
};

// Required is skipped for a native NOT NULL column, since SQLite already refuses Null there. For
// example, a TEXT(50) column that rejects zero length gives two checks, "%1 = ''" and "length(%1)
// > 50", in that order.
QList<Check> ChecksOf(const QString& table, const QString& column, const ColumnInfo& info, bool native) {
    QList<Check> checks;
    const QString where = table + QLatin1Char('.') + column;
    if (info.Required && !native)
        checks << Check{QStringLiteral("%1 IS NULL"), RaiseText(errRequired, where)};
    if ((info.Type == dbText || info.Type == dbMemo) && !info.AllowZeroLength)
        checks << Check{QStringLiteral("%1 = ''"), RaiseText(errZeroLength, where)};
    // The size goes in with replace rather than arg, because arg would fill the lowest marker, %1,
    // and lose the place of the value.
    if (info.Type == dbText && info.Size > 0)
        checks << Check{QStringLiteral("length(%1) > %2").replace(QStringLiteral("%2"), QString::number(info.Size)),
                        RaiseText(errFieldTooLong, where)};
    return checks;
}

// The WHEN branches keep the order of the checks, so the first failing check decides the error.
// With no ELSE, the CASE yields Null when every check passes. For example, NEW."x" with a Null
// check and an empty-text check gives "CASE WHEN NEW."x" IS NULL THEN … WHEN NEW."x" = '' THEN …
// END".
QString CaseOf(const QList<Check>& checks, const QString& value) {
    QString out = QStringLiteral("CASE");
    for (const Check& c : checks)
        out += QStringLiteral(" WHEN ") + QString(c.Condition).replace(QStringLiteral("%1"), value) +
               QStringLiteral(" THEN ") + c.Action;
    return out + QStringLiteral(" END");
}

} // namespace

// "=Now()" is trimmed to "Now()", translated as "SELECT Now()", stripped back to the expression
// and wrapped in parentheses. Blank text gives an empty string, meaning no default. A DaoError
// from translation, or a result that does not start with SELECT, falls through to the text as a
// literal.
QString ColumnRules::DefaultExpression(const QString& defaultValue) {
    QString text = defaultValue.trimmed();
    if (text.startsWith(u'='))
        text = text.mid(1).trimmed();
    if (text.isEmpty())
        return QString();
    try {
        const QString sql = jet::Translate(QStringLiteral("SELECT ") + text);
        const QString head = QStringLiteral("SELECT ");
        if (sql.startsWith(head, Qt::CaseInsensitive)) {
            QString expr = sql.mid(head.size()).trimmed();
            // A bare expression gets a made-up column name; the value is all we need.
            const int as = expr.lastIndexOf(QStringLiteral(" AS "), -1, Qt::CaseInsensitive);
            // The alias is cut only when the text after the last " AS " holds no space.
            if (as > 0 && !expr.mid(as + 4).contains(u' '))
                expr = expr.left(as);
            // The parentheses keep the expression one operand of "SET c = expr".
            return QLatin1Char('(') + expr + QLatin1Char(')');
        }
    } catch (const DaoError&) {
    }
    // Not an expression: Jet takes such a default as the text itself.
    return SqlText::Literal(text);
}

void ColumnRules::Apply(sqlite3* db, const QString& table) {
    {
        // Names are gathered and the statement finalized before any DROP, so no read of
        // sqlite_master is still pending while the schema changes. The LIKE escapes the
        // underscores, which would otherwise match any character.
        QStringList old;
        SqliteStatement st(db,
                           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 "
                                          "COLLATE NOCASE AND name LIKE '\\_\\_dao\\_c\\_%' ESCAPE '\\'"),
                           Source);
        st.Bind(1, table);
        while (st.Step())
            old << st.Column(0).toString();
        st.Finalize();
        for (const QString& name : old)
            ExecSql(db, QStringLiteral("DROP TRIGGER ") + Catalog::Quote(name), Source);
    }
    // Columns are looked up by lower-cased name.
    const Catalog::TableShape shape = Catalog::Shape(db, table);
    QStringList order;
    QHash<QString, bool> native;
    {
        // The notnull flag is taken from SQLite itself.
        SqliteStatement st(db, QStringLiteral("SELECT name, \"notnull\" FROM pragma_table_info(?1) ORDER BY cid"), Source);
        st.Bind(1, table);
        while (st.Step()) {
            order << st.Column(0).toString();
            native.insert(order.last().toLower(), st.Column(1).toInt() != 0);
        }
    }
    const QString quoted = Catalog::Quote(table);
    QStringList defaults;
    QList<Check> rowChecks;
    for (const QString& column : order) {
        // A column missing from the shape gets a default ColumnInfo: Text of size 255, which adds
        // a length check.
        const ColumnInfo info = shape.Columns.value(column.toLower());
        const QString expr = ColumnRules::DefaultExpression(Catalog::DefaultValue(db, table, column).toString());
        const QString c = Catalog::Quote(column);
        // The default is written only into the new row, only while the column is still Null, and
        // only when jet_named(table, column) does not hold.
        if (!expr.isEmpty())
            defaults << QStringLiteral("UPDATE ") + quoted + QStringLiteral(" SET ") + c + QStringLiteral(" = ") + expr +
                            QStringLiteral(" WHERE _rowid_ = NEW._rowid_ AND ") + c + QStringLiteral(" IS NULL AND NOT jet_named(") +
                            SqlText::Literal(table) + QStringLiteral(", ") + SqlText::Literal(column) + QStringLiteral(");");
        // The same normalizing UPDATE runs after an insert and from an AFTER UPDATE trigger. For
        // example, 5 becomes -1. Once the value is -1 the WHEN no longer holds, so a second firing
        // does nothing. Null is NOT IN (0, -1) only as Null, so it is left alone.
        if (info.Type == dbBoolean) {
            // A Yes/No column holds -1 or 0 whatever a statement writes: any other number is Yes.
            const QString yes = QStringLiteral("UPDATE ") + quoted + QStringLiteral(" SET ") + c +
                                QStringLiteral(" = -1 WHERE _rowid_ = NEW._rowid_ AND ") + c + QStringLiteral(" NOT IN (0, -1);");
            defaults << yes;
            ExecSql(db,
                    QStringLiteral("CREATE TRIGGER ") +
                        Catalog::Quote(QStringLiteral("__dao_c_") + table + u'.' + column + QStringLiteral(".yesno")) +
                        QStringLiteral(" AFTER UPDATE OF ") + c + QStringLiteral(" ON ") + quoted + QStringLiteral(" WHEN NEW.") +
                        c + QStringLiteral(" NOT IN (0, -1) BEGIN ") + yes + QStringLiteral(" END"),
                    Source);
        }
        const QList<Check> checks = ChecksOf(table, column, info, native.value(column.toLower()));
        if (checks.isEmpty())
            continue;
        // Row checks name the bare column because the insert trigger reads the stored row after
        // the defaults have run, so a required column filled by its default passes.
        for (const Check& check : checks)
            rowChecks << Check{QString(check.Condition).replace(QStringLiteral("%1"), c), check.Action};
        // The WHEN ORs the same conditions on NEW, so the CASE runs only when some check fails.
        QStringList any;
        for (const Check& check : checks)
            any << QString(check.Condition).replace(QStringLiteral("%1"), QStringLiteral("NEW.") + c);
        ExecSql(db,
                QStringLiteral("CREATE TRIGGER ") + Catalog::Quote(QStringLiteral("__dao_c_") + table + u'.' + column) +
                    QStringLiteral(" BEFORE UPDATE OF ") + c + QStringLiteral(" ON ") + quoted + QStringLiteral(" WHEN ") +
                    any.join(QStringLiteral(" OR ")) + QStringLiteral(" BEGIN SELECT ") +
                    CaseOf(checks, QStringLiteral("NEW.") + c) + QStringLiteral("; END"),
                Source);
    }
    // A table with neither defaults nor checks gets no insert trigger.
    if (defaults.isEmpty() && rowChecks.isEmpty())
        return;
    QString body = defaults.join(u' ');
    // Checks come after the default updates in the body, so they see the filled values.
    if (!rowChecks.isEmpty())
        body += QStringLiteral(" SELECT ") + CaseOf(rowChecks, QString()) + QStringLiteral(" FROM ") + quoted +
                QStringLiteral(" WHERE _rowid_ = NEW._rowid_;");
    ExecSql(db,
            QStringLiteral("CREATE TRIGGER ") + Catalog::Quote(QStringLiteral("__dao_c_") + table) +
                QStringLiteral(" AFTER INSERT ON ") + quoted + QStringLiteral(" BEGIN ") + body + QStringLiteral(" END"),
            Source);
}

} // namespace dao
