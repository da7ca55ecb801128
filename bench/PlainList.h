#pragma once

// The plain side of a list window's benchmarks: raw sqlite3 filling a plain QTableWidget with the
// first screen of a query, and optionally two QLineEdits with its sums, made inside an exposed host
// as the program's list is made inside its exposed window.

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <sqlite3.h>

namespace bench {

class PlainList {
public:
    static constexpr int Screen = 50;

    PlainList(QWidget& host, QSize size) : window(&host) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&table);
        layout->addWidget(&price);
        layout->addWidget(&quantity);
        window.resize(size);
    }

    // Reads the first screen of the query in the order given (an ORDER BY clause, or none) into the
    // table, and with sums the sums of its price and quantity into the boxes, and paints them.
    void Show(sqlite3* raw, const QString& sql, const QString& order, bool sums) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, (sql + order).toUtf8().constData(), -1, &st, nullptr);
        const int columns = sqlite3_column_count(st);
        table.clearContents();
        table.setColumnCount(columns);
        table.setRowCount(Screen);
        int row = 0;
        for (; row < Screen && sqlite3_step(st) == SQLITE_ROW; ++row)
            for (int c = 0; c < columns; ++c)
                table.setItem(row, c, new QTableWidgetItem(QString::fromUtf8(
                                          reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
        table.setRowCount(row);
        sqlite3_finalize(st);
        if (sums) {
            const QByteArray text = (QStringLiteral("SELECT sum(cena), sum(ilosc_suma) FROM (") + sql + ')').toUtf8();
            sqlite3_prepare_v2(raw, text.constData(), -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW) {
                price.setText(QLocale().toString(sqlite3_column_double(st, 0), 'f', 2));
                quantity.setText(QLocale().toString(sqlite3_column_int64(st, 1)));
            }
            sqlite3_finalize(st);
        }
        window.show();
        window.repaint();
    }

    QWidget window;
    QTableWidget table;
    QLineEdit price;
    QLineEdit quantity;
};

} // namespace bench
