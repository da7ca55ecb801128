// Opens a bound grid over 100,000 rows offscreen and scrolls to the end, against a plain
// QTableView over the same rows read with raw sqlite3; prints both times and their ratio.
// The grid reads through the database layer's own snapshot recordset over a database file.

#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Rows = 100000;

// The rows go in through the layer's raw connection: a hundred thousand translated statements
// would time the translator, not the grid.
void FillDatabase(dao::Database& db) {
    db.Execute(QStringLiteral("CREATE TABLE klienci (id INTEGER PRIMARY KEY, nazwa TEXT(40) COLLATE JETTEXT,"
                              " miasto TEXT(40) COLLATE JETTEXT, cena DOUBLE)"));
    sqlite3* raw = db.Handle();
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO klienci VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 1; i <= Rows; ++i) {
        const QByteArray name = QStringLiteral("Klient %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, i % 2 ? "Kraków" : "Łódź", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, i * 1.25);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
}

QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int(stmt, column);
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_NULL: return QVariant();
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
}

// The plain baseline: every row read with sqlite3 into memory, shown by a QTableView.
class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, nazwa, miasto, cena FROM klienci ORDER BY id", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QVector<QVariant> row(4);
            for (int c = 0; c < 4; ++c)
                row[c] = ColumnValue(stmt, c);
            rows_.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? rows_[index.row()][index.column()].toString() : QVariant();
    }

private:
    std::vector<QVector<QVariant>> rows_;
};

void ScrollToEnd(QTableView& view) {
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    view.viewport()->repaint();
}

double GridRun(dao::Database& db) {
    QElapsedTimer timer;
    timer.start();
    gridex::GridEX grid;
    grid.resize(800, 600);
    grid.SetRecordset(db.OpenRecordset(QStringLiteral("SELECT id, nazwa, miasto, cena FROM klienci ORDER BY id"),
                                       dao::dbOpenSnapshot));
    grid.show();
    QApplication::processEvents();
    ScrollToEnd(grid.Table());
    return timer.nsecsElapsed() / 1e6;
}

double PlainRun(sqlite3* db) {
    QElapsedTimer timer;
    timer.start();
    QTableView view;
    view.resize(800, 600);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PlainModel model(db);
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    ScrollToEnd(view);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merwast.mdb"));
    QFile(path).open(QIODevice::WriteOnly); // an empty file is an empty SQLite database
    dao::SqliteWorkspace workspace(QStringLiteral("Bench"), QStringLiteral("admin"));
    dao::DatabasePtr db = workspace.OpenDatabase(path);
    FillDatabase(*db);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    constexpr int Runs = 5;
    double grid = 1e300, plain = 1e300;
    for (int i = 0; i < Runs; ++i) {
        grid = qMin(grid, GridRun(*db));
        plain = qMin(plain, PlainRun(raw));
    }
    std::printf("GridEX bound to the layer's recordset, %d rows, open and scroll to the end: %.2f ms\n", Rows, grid);
    std::printf("Plain QTableView over raw sqlite3, same rows:                              %.2f ms\n", plain);
    std::printf("Ratio GridEX / plain: %.2f (target within 1.5)\n", grid / plain);
    sqlite3_close(raw);
    db->Close();
    return 0;
}
