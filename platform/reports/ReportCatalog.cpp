/*
 * Builds the chooser's list of report calls from four tables, each read whole into memory: the
 * listed reports with their order, the report names, the printout names keyed by report and
 * printout number, and every call. The calls are then joined in memory and ordered by the list's
 * order value.
 */
#include "platform/reports/ReportCatalog.h"

#include "platform/dao/Database.h"

#include <QHash>
#include <QPair>
#include <algorithm>

namespace reports {

namespace {

// Null fields read as empty text here and as 0 in Number, so sparse rows still load.
QString Text(dao::Recordset& rs, int position) {
    const QVariant value = rs.Fields(position).Value();
    return value.isNull() ? QString() : value.toString();
}

int Number(dao::Recordset& rs, int position) {
    const QVariant value = rs.Fields(position).Value();
    return value.isNull() ? 0 : value.toInt();
}

template <typename Row>
void ForEachRow(dao::Database& database, const QString& sql, Row row) {
    dao::RecordsetPtr rs = database.OpenRecordset(sql, dao::dbOpenSnapshot);
    while (!rs->EOF_()) {
        row(*rs);
        rs->MoveNext();
    }
    rs->Close();
}

} // namespace

QList<ReportCall> ReadListedCalls(dao::Database& database) {
    // Listed reports with their place in the list.
    QList<QPair<int, int>> listed; // (order, report)
    ForEachRow(database, QStringLiteral("SELECT * FROM RAP_wywolania_na_liscie"), [&](dao::Recordset& rs) {
        // Read by position: the list table's first column is the report and its second the order.
        listed.append({Number(rs, 1), Number(rs, 0)});
    });
    // A stable sort keeps the table's read order among entries with equal order values.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    QHash<int, QString> reportNames;
    ForEachRow(database, QStringLiteral("SELECT raport_id, opis FROM RAP_RAPORTY"), [&](dao::Recordset& rs) {
        reportNames.insert(Number(rs, 0), Text(rs, 1));
    });
    QHash<QPair<int, int>, QString> printoutNames;
    ForEachRow(database, QStringLiteral("SELECT raport_id, wydruk_nr, nazwa FROM RAP_WYDRUKI_RAPORTOW"),
               [&](dao::Recordset& rs) { printoutNames.insert({Number(rs, 0), Number(rs, 1)}, Text(rs, 2)); });

    QList<ReportCall> allCalls;
    ForEachRow(database, QStringLiteral("SELECT * FROM Rap_wywolania_raportow"), [&](dao::Recordset& rs) {
        ReportCall call;
        call.ReportId = Number(rs, 0);
        call.Title = Text(rs, 1);
        call.PrintoutNr = Number(rs, 4);
        call.Parameters = Text(rs, 5);
        allCalls.append(call);
    });

    QList<ReportCall> calls;
    // A report listed twice gets its calls twice, and a listed report with no calls adds nothing.
    // Names missing from the lookups come out empty.
    for (const auto& entry : listed) {
        const int report = entry.second;
        for (ReportCall call : allCalls) {
            if (call.ReportId != report)
                continue;
            call.ReportName = reportNames.value(report);
            call.PrintoutName = printoutNames.value({report, call.PrintoutNr});
            calls.append(call);
        }
    }
    return calls;
}

} // namespace reports
