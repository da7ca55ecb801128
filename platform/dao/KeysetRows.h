#pragma once

#include "platform/dao/RowKeys.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <vector>

struct sqlite3;

namespace dao {

class SqliteStatement;

// The rows of a recordset, Jet's keyset way: the keys of the rows are read once, in the query's
// order, by the run of the query that opens it, and the values are fetched by key a page at a time
// as rows are visited. No statement stays open between calls, so the connection holds no read
// snapshot for a recordset.
// A query whose rows have no unique key (an aggregate, a join without the many side's key) is
// read once instead, values and all.
class KeysetRows {
public:
    using Row = QVector<QVariant>;
    // What the data of the connection looked like when a page was read: a page read under an
    // older stamp is read again when its row is visited.
    using StampSource = std::function<quint64()>;

    KeysetRows() = default;
    // Runs the query once for every key and its first pages; keyColumns are the result columns that key a row.
    // params: the stored values of the query's "?1" … "?n", bound on every read.
    // orderBy (over the columns "__dao_c0" …) sorts the rows: the sort reads every row anyway, so that
    // one pass takes the first page and every key; pages are fetched by key without it.
    KeysetRows(sqlite3* db, QString sql, QVariantList params, int columnCount, QVector<int> keyColumns, StampSource stamp,
               const QString& source, QString orderBy = QString());

    bool Has(int index);              // the position exists (rows read once are read whole when index lies past them)
    int Size();                       // every position, this recordset's deletions included
    bool Complete() const { return complete_; }
    int Known() const { return known_; }
    bool Keyed() const { return !keyColumns_.isEmpty(); }

    // Drops the page of index when the data changed since it was read, so the visit reads it afresh.
    void Visit(int index);
    // The values of the row; 3167 when the row was deleted since the keys were read.
    const Row& At(int index);
    // The columns of one row as Read hands it over.
    class Cells {
    public:
        Cells(const Row* row, const SqliteStatement* statement) : row_(row), statement_(statement) {}
        // The column as the program sees a field of that DAO type.
        QVariant Field(int column, int daoType) const;
    private:
        const Row* row_;
        const SqliteStatement* statement_;
    };
    // Keyed: the rows from first up to last (at most MaxRead of them) as visiting each would give
    // them, with one look at the data: the rows of pages read since the data last changed as they are,
    // the others read in one statement, and kept so in a page held from before. 3167 after the others
    // when a row was deleted since the keys were read.
    void Read(int first, int last, const std::function<void(int, const Cells&)>& take);
    static constexpr int MaxRead = 10000;   // keys of text take a mark each; SQLite allows 32766

    bool Deleted(int index) const { return index < int(deleted_.size()) && deleted_[size_t(index)]; }
    int DeletedCount() const { return deletedCount_; }
    void MarkDeleted(int index);
    // This recordset wrote the row: its values and key as read back after writing.
    void Store(int index, Row row);
    int Append(Row row);
    // The row of index read again by its key where its page is held; a row the query no longer
    // gives keeps its values.
    void Refetch(int index);
    // The data changed by this recordset's own write: the pages that were current when the write
    // began (stamp before, taken under its lock) stay current; older ones are read again when visited.
    void Adopt(quint64 before);

    QByteArray KeyOf(int index);      // the serialized key (or the position for rows read once)
    int Find(const QByteArray& key);  // the position of a key, -1 when none
    QByteArray KeyOfRow(const Row& row) const;

private:
    struct Page {
        quint64 Stamp = 0;
        std::vector<Row> Rows;
        std::vector<bool> Gone;
    };
    static constexpr int PageSize = 100;
    static constexpr int FirstRead = 4 * PageSize;   // unordered: the pages kept from opening
    static constexpr int SmallRead = 8 * PageSize;   // unordered: a result read whole at opening
    static constexpr int MaxPages = 64;
    static constexpr int MaxRun = 32;   // pages read ahead at most

    void OpenUnordered(quint64 stamp);
    void KeepPages(std::vector<Row> rows, quint64 stamp);
    void ReadAll();
    // Runs the query for the rows of these indexes by their keys, handing found each row's index.
    void Query(const std::vector<int>& indexes, const std::function<void(int, const SqliteStatement&)>& found);
    void FetchPage(int page, int pages);
    // A row read afresh (none: not found) replaces the row of a page held from before.
    void Renew(int index, const SqliteStatement* statement);
    void Trim(int keep);
    QString Wrapped(const QString& tail) const;
    QString Ordered() const;   // the query with its rows in order

    sqlite3* db_ = nullptr;
    QString sql_;
    QString orderBy_;
    QVariantList params_;
    QString source_;
    int columns_ = 0;
    QVector<int> keyColumns_;
    StampSource stamp_;
    bool complete_ = false;
    int known_ = 0;
    RowKeys keys_;                      // keyed: known_ keys
    std::map<int, Page> pages_;         // keyed: the pages read
    std::vector<Row> all_;              // read once
    std::vector<bool> deleted_;
    int deletedCount_ = 0;
    int run_ = 1;                       // pages the last fetch read
};

} // namespace dao
