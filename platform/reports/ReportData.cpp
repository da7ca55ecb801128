/*
 * Reads what a printout needs from the database: its layout file path and name, the rows of its
 * layout query built as one SQL text, and the per-group totals for summaries. Each row becomes a
 * map from lowercased field name to value. Summarize therefore lowercases the layout's column
 * names before looking them up.
 */
#include "platform/reports/ReportData.h"

#include "platform/dao/Database.h"
#include "platform/registry/ProgramFolder.h"

#include <QCollator>
#include <QDir>
#include <QMap>

namespace reports {
namespace {

QVariant PrintoutColumn(dao::Database& database, int report, int printout, const char* column) {
    dao::RecordsetPtr rs = database.OpenRecordset(QStringLiteral("SELECT %1 FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = %2 "
                                                                 "AND wydruk_nr = %3")
                                                      .arg(QLatin1String(column))
                                                      .arg(report)
                                                      .arg(printout),
                                                  dao::dbOpenSnapshot);
    // No row for the report and printout gives a null value, which both callers turn into an empty
    // string.
    const QVariant value = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
    rs->Close();
    return value;
}

// Doubles each quote inside and wraps the text in quotes, e.g. O'Neil becomes 'O''Neil'.
QString Literal(const QString& text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

} // namespace

QString LayoutPath(dao::Database& database, int report, int printout) {
    QString file = PrintoutColumn(database, report, printout, "plik").toString().trimmed();
    if (file.isEmpty())
        return QString();
    // Backslashes become slashes first so that stored Windows paths test correctly as absolute or
    // relative; a relative path resolves against the program folder.
    file.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(file))
        return QDir::cleanPath(file);
    return QDir::cleanPath(QDir(registry::ProgramDir()).filePath(file));
}

QString PrintoutName(dao::Database& database, int report, int printout) {
    return PrintoutColumn(database, report, printout, "nazwa").toString();
}

QList<ReportRow> ReadRows(dao::Database& database, const ReportLayout& layout, const QString& selection,
                          const QString& condition) {
    QStringList where;
    if (!layout.Selection.isEmpty())
        where << layout.Selection + QStringLiteral(" = ") + Literal(selection);
    if (!condition.isEmpty())
        where << u'(' + condition + u')';
    QString sql = QStringLiteral("SELECT * FROM ") + layout.Query;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!layout.Order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + layout.Order;
    QList<ReportRow> rows;
    dao::RecordsetPtr rs = database.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        ReportRow row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row.insert(rs->Fields(i).Name().toLower(), rs->Fields(i).Value());
        rows.append(row);
    }
    rs->Close();
    return rows;
}

QList<ReportRow> Summarize(const ReportLayout& layout, const QList<ReportRow>& rows) {
    const QString group = layout.GroupBy.toLower();
    const QString sum = layout.SumOf.toLower();
    QMap<QString, double> totals;
    for (const ReportRow& row : rows)
        totals[row.value(group).toString()] += row.value(sum).toDouble();
    QStringList keys = totals.keys();
    QCollator polish(QLocale(QLocale::Polish, QLocale::Poland));
    // The map gives its keys in plain string order, so they are sorted again by Polish collation.
    std::sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) { return polish.compare(a, b) < 0; });
    QList<ReportRow> result;
    for (const QString& key : keys)
        result.append(ReportRow{{group, key}, {sum, totals.value(key)}});
    return result;
}

} // namespace reports
