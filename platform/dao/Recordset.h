#pragma once

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Field.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace dao {

class Database;
class Recordset;

using RecordsetPtr = std::shared_ptr<Recordset>;

// One field of a sort: its position among the fields (from 0) and its direction.
struct SortField {
    int Field = 0;
    bool Descending = false;
    friend bool operator==(const SortField&, const SortField&) = default;
};

// One field of a sort by the field's name, for a recordset sorted as it opens.
struct SortName {
    QString Field;
    bool Descending = false;
};

// An open recordset. Rows are fetched as they are asked for: opening a query over 100,000 rows
// reads none of them until asked. Failures throw DaoError with source "DAO.Recordset".
class Recordset {
public:
    virtual ~Recordset() = default;

    virtual int Type() const = 0;          // RecordsetType
    virtual bool Updatable() const = 0;
    virtual QString Name() const = 0;      // the source text or table name

    virtual bool BOF() const = 0;
    virtual bool EOF_() const = 0;         // EOF is a macro in C
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    // Move(0) stays on the current record and reads it again when others have changed the data since.
    virtual void Move(int rows) = 0;
    virtual int AbsolutePosition() const = 0;          // from 0; -1 with no current row
    virtual void SetAbsolutePosition(int position) = 0;
    virtual int RecordCount() const = 0;               // rows visited so far; exact after MoveLast

    // The values of these fields (positions from 0; -1 gives Null) of the count records from position
    // on, which must exist; the current record is then the last one read. The values are what moving
    // to each record and reading its fields gives, read together where the recordset can.
    virtual std::vector<QVector<QVariant>> ReadRows(int position, int count, const QVector<int>& fields);

    virtual int FieldCount() const = 0;
    virtual Field& Fields(int index) = 0;              // by position from 0; 3265 out of range
    virtual Field& Fields(const QString& name) = 0;    // by name, any letter case; 3265 when missing
    QVariant operator[](const QString& name) { return Fields(name).Value(); }

    virtual void AddNew() = 0;
    virtual void Edit() = 0;
    virtual void Update() = 0;
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;
    virtual int EditMode() const = 0;                  // dao::EditMode

    // Jet criteria, as in "klient_id = 5" or "nazwa LIKE 'A*'".
    virtual void FindFirst(const QString& criteria) = 0;
    virtual void FindNext(const QString& criteria) = 0;
    virtual void FindLast(const QString& criteria) = 0;
    virtual void FindPrevious(const QString& criteria) = 0;
    virtual bool NoMatch() const = 0;

    virtual QByteArray Bookmark() const = 0;
    virtual void SetBookmark(const QByteArray& bookmark) = 0;
    virtual QByteArray LastModified() const = 0;

    virtual void Requery() = 0;
    // The current record read again through the recordset's own statement, as stored now: the
    // columns of a joined table and computed ones too, which a write leaves as they were. A record
    // the statement no longer gives keeps what it holds.
    virtual void RereadCurrent() {}
    virtual void Close() = 0;

    // A new recordset over the same rows in this order, sorted by the database (DAO's Sort and
    // OpenRecordset), with the same fields and bookmarks; nullptr where that cannot be done. Ascending,
    // Null comes first and No before Yes, as a grid sorts; texts in the database's Polish order.
    virtual RecordsetPtr OpenSorted(const QList<SortField>& order) { (void)order; return nullptr; }
    // The order the database sorted this recordset in; empty for the query's own order.
    virtual QList<SortField> SortedBy() const { return {}; }
};

} // namespace dao
