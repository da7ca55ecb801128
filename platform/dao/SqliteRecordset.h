#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/RecordsetColumn.h"
#include "platform/dao/KeysetRows.h"

#include <QHash>
#include <QVector>
#include <memory>
#include <vector>

namespace dao {

class SqliteDatabase;
class SqliteField;

// A recordset over one SQLite query, read through a keyset: keys once, values by key as rows are visited.
// Table-type and dynaset recordsets write each edited field to its base table, keyed by that
// table's primary key among the results; a table's rows are keyed by a hidden rowid column.
class SqliteRecordset : public Recordset {
public:
    struct Spec {
        QString Name;        // what the caller opened: table, query name or SQL text
        QString Sql;         // the SQLite text run
        QString FindSource;  // Jet text the Find criteria are applied over
        QString Table;       // the table of a table-type recordset, else empty
        int Type = dbOpenDynaset;
        bool ReadOnly = false;
        QHash<QString, int> Kinds;  // jet::ValueKind of computed columns, by lower-case name
        QVariantList Params;        // stored values of Sql's (and FindSource's) "?1" … "?n"
        QString OrderBy;            // sorted by the database: ORDER BY over the numbered columns of KeysetRows
        QList<SortName> SortNames;  // sorted as it opens: fields by name, made into OrderBy once the columns are known
    };

    SqliteRecordset(std::shared_ptr<SqliteDatabase> database, Spec spec);
    ~SqliteRecordset() override;

    int Type() const override { return spec_.Type; }
    bool Updatable() const override;
    QString Name() const override { return spec_.Name; }

    bool BOF() const override;
    bool EOF_() const override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    void Move(int rows) override;
    int AbsolutePosition() const override;
    void SetAbsolutePosition(int position) override;
    int RecordCount() const override;

    std::vector<QVector<QVariant>> ReadRows(int position, int count, const QVector<int>& fields) override;
    int FieldCount() const override;
    Field& Fields(int index) override;
    Field& Fields(const QString& name) override;

    void AddNew() override;
    void Edit() override;
    void Update() override;
    void CancelUpdate() override;
    void Delete() override;
    int EditMode() const override { return editMode_; }

    void FindFirst(const QString& criteria) override;
    void FindNext(const QString& criteria) override;
    void FindLast(const QString& criteria) override;
    void FindPrevious(const QString& criteria) override;
    bool NoMatch() const override { return noMatch_; }

    QByteArray Bookmark() const override;
    void SetBookmark(const QByteArray& bookmark) override;
    QByteArray LastModified() const override;

    void Requery() override;
    void RereadCurrent() override;
    void Close() override;
    RecordsetPtr OpenSorted(const QList<SortField>& order) override;
    QList<SortField> SortedBy() const override { return sortedBy_; }

    // For fields and the database.
    const RecordsetColumn& Column(int column) const { return columns_[column]; }
    QVariant FieldValue(int column) const;
    void SetFieldValue(int column, const QVariant& value);
    void Detach();

private:
    void Open(const QString& source);
    void CheckOpen() const;
    void CheckUpdatable() const;
    void CheckCurrent() const;
    void LeaveEdit();
    int NextLive(int from);       // first live row at or after from, -1 when none
    int PreviousLive(int from);   // last live row at or before from, -1 when none
    void GoTo(int index);         // -1 from below gives BOF, past the end gives EOF
    void Reached(int index);
    const KeysetRows::Row& Current() const;
    void Find(const QString& criteria, bool forward, int start);
    QByteArray Signature(const KeysetRows::Row& row) const;
    // Writes the edited row; the data's stamp as it was before the write, taken under its lock.
    quint64 WriteRow(KeysetRows::Row& buffer, bool adding);
    bool Reread(KeysetRows::Row& row, const QString& table);   // false: the row is gone
    void CheckUnchanged(const QString& table);
    void GuessTypes();
    QString OrderTerms(const QList<SortField>& order) const;
    void SortByNames();

    std::shared_ptr<SqliteDatabase> db_;
    Spec spec_;
    QVector<RecordsetColumn> columns_;
    int hidden_ = 0;
    mutable std::unique_ptr<KeysetRows> rows_;
    std::vector<std::unique_ptr<SqliteField>> fields_;
    int pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    int editMode_ = dbEditNone;
    KeysetRows::Row buffer_;
    KeysetRows::Row began_;   // the row as Edit found it: what the person was shown
    QVector<bool> dirty_;
    int lastModified_ = -1;
    bool noMatch_ = false;
    int tableCount_ = -1;     // exact count of a table-type recordset
    int reached_ = 0;         // positions visited so far (RecordCount before the last row is reached)
    bool atLast_ = false;     // the last row was reached: RecordCount is exact
    bool closed_ = false;
    QList<SortField> sortedBy_;
};

} // namespace dao
