// Opens a bound grid over the contracts of V_MERWASTY_LISTA offscreen and scrolls to the end,
// against a plain QTableView over the same rows read with raw sqlite3 (same collation and Jet
// functions); prints both times, their ratio, and the resident memory the open grid adds to an
// empty window.
//
//   gridex_bench [--rows N] [--db FILE]
//
// The database is built by the supplied-database code with N contracts (default 100,000), as
// velmora-mkdb --rows N builds it; with --db an existing file is used, or a new one kept there.

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/jet/JetSql.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

// The grid's recordset and the plain model both use this text, so they show the same rows.
const QString ListSql = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA");

// Multiplies the resident page count from statm by the system page size and converts it to MB. It
// returns 0 when statm cannot be read.
double ResidentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The workgroup file is created once per folder and made the system database before the workspace
// is created. An existing database file is opened as it is, whatever rows is. A new one gets the
// schema and then rows demo contracts in one transaction.
dao::DatabasePtr OpenOrBuild(const QString& folder, const QString& file, int rows) {
    const QString mdw = folder + QStringLiteral("/bench.mdw");
    if (!QFileInfo::exists(mdw))
        dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    dao::DBEngine::SetSystemDB(mdw);
    dao::WorkspacePtr workspace =
        dao::DBEngine::CreateWorkspace(QStringLiteral("bench"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    if (QFileInfo::exists(file))
        return workspace->OpenDatabase(file);
    QElapsedTimer timer;
    timer.start();
    dao::DatabasePtr db = workspace->CreateDatabase(file);
    SuppliedDatabase::Build(db, workspace, 146);
    workspace->BeginTrans();
    DemoData::InsertContracts(rows, QDate::currentDate());
    workspace->CommitTrans();
    std::printf("Built %d contracts in %.1f s\n", rows, timer.nsecsElapsed() / 1e9);
    return db;
}

// Maps each value's storage class to a QVariant; text and blob values both go through
// sqlite3_column_text.
QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(stmt, column);
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_NULL: return QVariant();
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
}

// The plain baseline: every row read with sqlite3 into memory, shown by a QTableView.
class PlainModel : public QAbstractTableModel {
public:
    // Every row is read in the constructor, so RunPlain's time includes the full read. A failed
    // prepare, such as an unregistered function in the view, ends the process.
    PlainModel(sqlite3* db, const QByteArray& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        columns_ = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QVector<QVariant> row(columns_);
            for (int c = 0; c < columns_; ++c)
                row[c] = ColumnValue(stmt, c);
            rows_.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
    }
    // The table is flat: a valid parent has no rows or columns.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }
    // Values are turned into strings on each display request; other roles get an empty QVariant.
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? rows_[index.row()][index.column()].toString() : QVariant();
    }

private:
    int columns_ = 0;
    std::vector<QVector<QVariant>> rows_;
};

// Processing events after moving the scroll bar lets the view lay out the new position. repaint()
// then paints the last rows at once instead of queueing the paint.
void ScrollToEnd(QTableView& view) {
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    view.viewport()->repaint();
}

struct GridRun {
    double Ms = 0;
    double AddedMb = 0;
    double RecordsetMb = 0;   // of which the recordset holds, counted before the grid reads a row
    int Rows = 0;
};

// The window is shown and its events processed before the first memory reading, so its own cost is
// left out. The timer covers opening the recordset, binding, showing and scrolling to the end. The
// grid is a child of window, so it is destroyed with it on return.
GridRun RunGrid(dao::Database& db) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    const double before = ResidentMb();
    QElapsedTimer timer;
    timer.start();
    dao::RecordsetPtr recordset = db.OpenRecordset(ListSql, dao::dbOpenDynaset);
    recordset->MoveLast();   // what the grid does first for its count
    recordset->MoveFirst();
    const double opened = ResidentMb();
    auto* grid = new gridex::GridEX(&window);
    grid->resize(800, 600);
    grid->SetRecordset(recordset);
    grid->show();
    QApplication::processEvents();
    ScrollToEnd(grid->Table());
    GridRun run;
    run.Ms = timer.nsecsElapsed() / 1e6;
    run.AddedMb = ResidentMb() - before;
    run.RecordsetMb = opened - before;
    // The row count is read after scrolling, from the grid itself.
    run.Rows = grid->RowCount();
    return run;
}

// Fixed row heights spare the header from measuring each row, and the timer includes PlainModel's
// read of every row.
double RunPlain(sqlite3* db) {
    QElapsedTimer timer;
    timer.start();
    QTableView view;
    view.resize(800, 600);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PlainModel model(db, ListSql.toUtf8());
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
    int rows = 100000;
    QString file;
    const QStringList args = app.arguments();
    // A flag takes the next argument as its value. A non-numeric --rows gives 0, which the exit
    // status below accepts only for that case.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = args[++i].toInt();
        else if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            file = args[++i];
    }
    try {
        QTemporaryDir dir;
        // With --db, bench.mdw goes beside the given file; without it, both live in the temporary
        // folder and are removed at exit.
        const QString folder = file.isEmpty() ? dir.path() : QFileInfo(file).absolutePath();
        if (file.isEmpty())
            file = dir.filePath(QStringLiteral("merwast.mdb"));
        dao::DatabasePtr db = OpenOrBuild(folder, file, rows);
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        dao::jet::RegisterFunctions(raw);   // the layer's collation and functions, which the view uses

        // Memory first, before the baseline has held every row.
        const GridRun first = RunGrid(*db);
        // Memory comes from the first grid run only. The times reported are the minimum over 3
        // runs, or a single run for fewer than 10000 rows.
        const int runs = first.Rows >= 10000 ? 3 : 1;
        double grid = first.Ms, plain = 1e300;
        for (int i = 0; i < runs; ++i) {
            if (i > 0)
                grid = qMin(grid, RunGrid(*db).Ms);
            plain = qMin(plain, RunPlain(raw));
        }
        std::printf("Rows in V_MERWASTY_LISTA: %d\n", first.Rows);
        std::printf("GridEX bound to a dynaset, open and scroll to the end: %.2f ms\n", grid);
        std::printf("Plain QTableView over raw sqlite3, same rows:          %.2f ms\n", plain);
        std::printf("Ratio GridEX / plain: %.2f (target within 1.5)\n", grid / plain);
        std::printf("Resident memory of the open grid above the empty window: %.1f MB (target under 30),\n"
                    "  of which the recordset after MoveLast: %.1f MB\n", first.AddedMb, first.RecordsetMb);
        sqlite3_close(raw);
        db->Close();
        // The exit status is 1 when the list came out empty, unless zero rows were asked for.
        return first.Rows > 0 || rows == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gridex_bench: %s\n", e.what());
        return 1;
    }
}
