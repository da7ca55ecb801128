#pragma once

// Shared by the benchmarks: the median of timed runs, the text collation of raw connections and
// the raw read of a query's first rows.

#include "platform/dao/jet/JetText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <sqlite3.h>
#include <vector>

namespace bench {

inline double TimedMs(const std::function<void()>& body) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double MedianMs(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(TimedMs(body));
    return Median(std::move(times));
}

// Two ways of doing the same work timed run by run in turn: the median time of each, and the median
// of the runs' own ratios (first / second). A run and the one beside it share the machine's load of
// the moment, so their ratio holds through a slow spell of the machine that the medians would mix in.
struct TimesInTurn {
    double First = 0;
    double Second = 0;
    double Ratio = 0;
};

inline TimesInTurn TimedInTurn(int runs, const std::function<void()>& first, const std::function<void()>& second) {
    std::vector<double> a, b, ratios;
    for (int i = 0; i < runs; ++i) {
        a.push_back(TimedMs(first));
        b.push_back(TimedMs(second));
        ratios.push_back(a.back() / b.back());
    }
    return {Median(std::move(a)), Median(std::move(b)), Median(std::move(ratios))};
}

// Shows a plain top-level widget and lets the platform expose it: until then repaint() paints
// nothing, and a plain side timed before it would skip the painting the program's side does.
inline void ShowExposed(QWidget& widget) {
    widget.show();
    QElapsedTimer clock;
    clock.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The collation the layer puts on text columns, for a raw connection.
inline int NoCase(void*, int la, const void* a, int lb, const void* b) {
    return QString::fromUtf8(static_cast<const char*>(a), la)
        .compare(QString::fromUtf8(static_cast<const char*>(b), lb), Qt::CaseInsensitive);
}

// The layer's own text collation (JETTEXT), for a raw connection that must sort texts exactly as
// the layer does, at the layer's speed.
inline int JetCollation(void*, int la, const void* a, int lb, const void* b) {
    return dao::jet::JetText::Compare(static_cast<const char*>(a), size_t(la), static_cast<const char*>(b), size_t(lb));
}

// Reads up to `limit` rows of the query into values, as a program would; returns the rows read.
inline int RawRead(sqlite3* db, const QString& sql, int limit) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    int rows = 0;
    while (rows < limit && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            QVariant v;
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: v = qint64(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: v = sqlite3_column_double(st, c); break;
            case SQLITE_TEXT: v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); break;
            default: break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

} // namespace bench
