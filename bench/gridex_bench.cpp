// Opens a bound grid over 100,000 rows offscreen and scrolls to the end, against a plain
// QTableView over the same rows read with raw sqlite3; prints both times and their ratio.
// The grid reads through a small read-only recordset adapter over sqlite3 kept in this file
// until the database layer's own recordset is at hand.

#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Rows = 100000;

sqlite3* MakeDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE klienci(id INTEGER PRIMARY KEY, nazwa TEXT, miasto TEXT, cena REAL)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO klienci VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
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
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

const char* const Columns[] = {"id", "nazwa", "miasto", "cena"};

QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int(stmt, column);
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_NULL: return QVariant();
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
}

// Read-only recordset over one query, stepping forward and seeking by offset.
class SqliteRecordset : public dao::Recordset {
public:
    explicit SqliteRecordset(sqlite3* db) : db_(db) {
        for (int i = 0; i < 4; ++i)
            fields_.push_back(std::make_unique<ColumnField>(*this, i));
        Seek(0);
    }
    ~SqliteRecordset() override { sqlite3_finalize(stmt_); }

    int Type() const override { return dao::dbOpenSnapshot; }
    bool Updatable() const override { return false; }
    QString Name() const override { return QStringLiteral("klienci"); }
    bool BOF() const override { return position_ < 0; }
    bool EOF_() const override { return !hasRow_; }
    void MoveFirst() override { Seek(0); }
    void MoveLast() override { Seek(Count() - 1); }
    void MoveNext() override {
        hasRow_ = sqlite3_step(stmt_) == SQLITE_ROW;
        ++position_;
    }
    void MovePrevious() override { Seek(position_ - 1); }
    void Move(int rows) override { Seek(position_ + rows); }
    int AbsolutePosition() const override { return hasRow_ ? position_ : -1; }
    void SetAbsolutePosition(int position) override { Seek(position); }
    int RecordCount() const override { return Count(); }
    int FieldCount() const override { return 4; }
    dao::Field& Fields(int index) override { return *fields_.at(index); }
    dao::Field& Fields(const QString& name) override {
        for (int i = 0; i < 4; ++i)
            if (name.compare(QLatin1String(Columns[i]), Qt::CaseInsensitive) == 0)
                return *fields_[i];
        throw dao::DaoError(dao::errItemNotFound, QStringLiteral("DAO.Recordset"), QStringLiteral("Item not found in this collection."));
    }
    void AddNew() override { ReadOnly(); }
    void Edit() override { ReadOnly(); }
    void Update() override { ReadOnly(); }
    void CancelUpdate() override {}
    void Delete() override { ReadOnly(); }
    int EditMode() const override { return dao::dbEditNone; }
    void FindFirst(const QString&) override { ReadOnly(); }
    void FindNext(const QString&) override { ReadOnly(); }
    void FindLast(const QString&) override { ReadOnly(); }
    void FindPrevious(const QString&) override { ReadOnly(); }
    bool NoMatch() const override { return true; }
    QByteArray Bookmark() const override { return QByteArray::number(position_); }
    void SetBookmark(const QByteArray& bookmark) override { Seek(bookmark.toInt()); }
    QByteArray LastModified() const override { return {}; }
    void Requery() override { count_ = -1; Seek(0); }
    void Close() override {}

private:
    class ColumnField : public dao::Field {
    public:
        ColumnField(SqliteRecordset& owner, int index) : owner_(owner), index_(index) {}
        QString Name() const override { return QString::fromLatin1(Columns[index_]); }
        QVariant Value() const override { return ColumnValue(owner_.stmt_, index_); }
        void SetValue(const QVariant&) override { owner_.ReadOnly(); }
        int Type() const override { return index_ == 0 ? dao::dbLong : index_ == 3 ? dao::dbDouble : dao::dbText; }
        int Size() const override { return 0; }
        int Attributes() const override { return 0; }
        bool Required() const override { return false; }
        QString SourceTable() const override { return QStringLiteral("klienci"); }
        QString SourceField() const override { return Name(); }
        int OrdinalPosition() const override { return index_; }

    private:
        SqliteRecordset& owner_;
        int index_;
    };

    [[noreturn]] void ReadOnly() const {
        throw dao::DaoError(3027, QStringLiteral("DAO.Recordset"), QStringLiteral("Cannot update. Database or object is read-only."));
    }
    int Count() const {
        if (count_ < 0) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM klienci", -1, &stmt, nullptr);
            sqlite3_step(stmt);
            count_ = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        return count_;
    }
    void Seek(int position) {
        if (!stmt_)
            sqlite3_prepare_v2(db_, "SELECT id, nazwa, miasto, cena FROM klienci ORDER BY id LIMIT -1 OFFSET ?", -1, &stmt_, nullptr);
        sqlite3_reset(stmt_);
        sqlite3_bind_int(stmt_, 1, qMax(0, position));
        position_ = position;
        hasRow_ = position >= 0 && sqlite3_step(stmt_) == SQLITE_ROW;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<std::unique_ptr<ColumnField>> fields_;
    int position_ = -1;
    bool hasRow_ = false;
    mutable int count_ = -1;
};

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

double GridRun(sqlite3* db) {
    QElapsedTimer timer;
    timer.start();
    gridex::GridEX grid;
    grid.resize(800, 600);
    grid.SetRecordset(std::make_shared<SqliteRecordset>(db));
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
    sqlite3* db = MakeDatabase();
    constexpr int Runs = 5;
    double grid = 1e300, plain = 1e300;
    for (int i = 0; i < Runs; ++i) {
        grid = qMin(grid, GridRun(db));
        plain = qMin(plain, PlainRun(db));
    }
    std::printf("GridEX bound grid, %d rows, open and scroll to the end: %.2f ms\n", Rows, grid);
    std::printf("Plain QTableView over raw sqlite3, same rows:          %.2f ms\n", plain);
    std::printf("Ratio GridEX / plain: %.2f (target within 1.5)\n", grid / plain);
    sqlite3_close(db);
    return 0;
}
