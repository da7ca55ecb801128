/*
 * Lets navigator tests run the dao interfaces over tables held in memory. MemoryWorkspace hands
 * every caller the same shared MemoryDatabase, and stamps it with the opened path and with itself
 * as parent. That database holds the Tables that recordset sources name. A MemoryRecordset keeps a
 * list of row ids, a position into that list and an edit mode, and it exposes the table through
 * Fields, ValueOf and SetValueOf. Transactions, Execute and every Close do nothing here.
 */
#pragma once

#include "MemoryTable.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <functional>
#include <vector>

// A recordset over a memory table: the rows meeting the condition when it was opened.
// Criteria understood: "[f] = v", "f = v", "[f] LIKE 'x*'", joined with AND, optionally in brackets.
class MemoryRecordset : public dao::Recordset {
public:
    MemoryRecordset(MemoryTablePtr table, QString condition, QString name);

    int Type() const override { return dao::dbOpenDynaset; }
    bool Updatable() const override { return true; }
    QString Name() const override { return name_; }
    // An empty recordset is at BOF and at EOF at once, whatever pos_ holds.
    bool BOF() const override { return pos_ < 0 || rows_.empty(); }
    bool EOF_() const override { return pos_ >= int(rows_.size()) || rows_.empty(); }
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    void Move(int rows) override;
    // Gives a zero-based index into rows_, or -1 off either end; with three rows, a pos_ of 3
    // reads as EOF and returns -1.
    int AbsolutePosition() const override { return BOF() || EOF_() ? -1 : pos_; }
    // The position is stored without a range check, so a value outside rows_ simply leaves the
    // recordset at BOF or EOF.
    void SetAbsolutePosition(int position) override { pos_ = position; }
    // Counts the row ids held by this recordset, not the rows now in the table.
    int RecordCount() const override { return int(rows_.size()); }
    int FieldCount() const override { return int(table_->Columns.size()); }
    dao::Field& Fields(int index) override;
    dao::Field& Fields(const QString& name) override;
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
    QByteArray LastModified() const override { return lastModified_; }
    void Requery() override;
    // Nothing is released, so the recordset stays usable after Close.
    void Close() override {}

    // Used by the fields.
    QVariant ValueOf(int column) const;
    void SetValueOf(int column, const QVariant& value);
    const MemoryTable& Table() const { return *table_; }

    static bool Matches(const MemoryTable& table, int row, const QString& criteria);

private:
    int TableRow() const;
    void Find(const QString& criteria, int from, int step);

    MemoryTablePtr table_;
    QString condition_;
    QString name_;
    std::vector<qint64> rows_; // row ids
    int pos_ = 0;
    int editMode_ = dao::dbEditNone;
    QList<QVariant> buffer_;
    bool noMatch_ = false;
    QByteArray lastModified_;
    std::vector<std::unique_ptr<dao::Field>> fields_;
};

// A database of memory tables; OpenRecordset takes a table name or "SELECT * FROM [T] WHERE …".
class MemoryDatabase : public dao::Database {
public:
    using dao::Database::Execute;
    using dao::Database::OpenRecordset;
    QString Name() const override { return name_; }
    // The SQL is ignored, and RecordsAffected always reports 0.
    void Execute(const QString&, int) override {}
    int RecordsAffected() const override { return 0; }
    dao::RecordsetPtr OpenRecordset(const QString& source, int type, int options, int lockEdit) override;
    void Close() override {}
    dao::Workspace& Parent() override { return *parent_; }
    sqlite3* Handle() const override { return nullptr; }

    // These are public so that MemoryWorkspace::OpenDatabase can set the name and parent on each
    // open.
    QString name_;
    dao::Workspace* parent_ = nullptr;
    QList<MemoryTablePtr> Tables;
    QStringList Opened; // every source opened, in order
};

class MemoryWorkspace : public dao::Workspace {
public:
    explicit MemoryWorkspace(std::shared_ptr<MemoryDatabase> db) : db_(std::move(db)) {}
    QString Name() const override { return QStringLiteral("memory"); }
    QString UserName() const override { return QStringLiteral("QZVAdmin"); }
    // Ignores both flags and overwrites name_ and parent_ on every call, so the workspace that
    // opened the database last is its Parent.
    dao::DatabasePtr OpenDatabase(const QString& path, bool, bool) override {
        db_->name_ = path;
        db_->parent_ = this;
        return db_;
    }
    dao::DatabasePtr CreateDatabase(const QString& path) override { return OpenDatabase(path, false, false); }
    // There are no transactions: TransactionLevel stays 0 and nothing is rolled back.
    void BeginTrans() override {}
    void CommitTrans() override {}
    void Rollback() override {}
    int TransactionLevel() const override { return 0; }
    void Close() override {}

private:
    std::shared_ptr<MemoryDatabase> db_;
};
