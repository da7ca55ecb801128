#pragma once

#include "platform/dao/Database.h"
#include "platform/navigator/ConnectionSettings.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QString>
#include <QWidget>

namespace navigator {

// The data control: a record source opened on a database, with a current record.
// It is an invisible widget of its window, so that record forms and combo boxes find it by name.
class Data : public QWidget {
    Q_OBJECT
public:
    explicit Data(QWidget* parent = nullptr);

    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& path) { databaseName_ = path; }
    QString RecordSource() const { return recordSource_; }
    void SetRecordSource(const QString& source) { recordSource_ = source; }
    QString Connect() const { return connect_; }
    void SetConnect(const QString& connect) { connect_ = connect; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    int RecordsetType() const { return recordsetType_; }
    void SetRecordsetType(int type) { recordsetType_ = type; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // The database the record source is opened on; a record form hands in its navigator's.
    dao::DatabasePtr Database() const { return database_; }
    void SetDatabase(dao::DatabasePtr database) { database_ = std::move(database); }

    // The account under which a data control that was given only a database name opens it
    // (the main navigator's, set when it logs on).
    static void SetDefaultAccount(const ConnectionSettings& settings);

    // The open recordset, or none before the first Refresh.
    dao::Recordset* Recordset() const { return recordset_.get(); }
    dao::RecordsetPtr RecordsetPtr() const { return recordset_; }
    bool HasCurrentRecord() const;

    // Opens the record source again (with the condition, when one is set) and moves to the first record.
    void Refresh();
    // An extra condition (Jet, without WHERE) limiting the record source; empty for none.
    void SetCondition(const QString& condition) { condition_ = condition; }
    QString Condition() const { return condition_; }
    // The statement Refresh opens.
    QString SourceStatement() const;

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    // Leaves the current record, so that no record is current (a new record is being typed).
    void MoveOff();
    // Tells listeners the current record has changed (after a find or a bookmark jump).
    void NotifyReposition() { Q_EMIT Reposition(); }
    void Close();
    // True when the control opened a connection of its own (it was given only a database name).
    bool OwnsConnection() const { return workspace_ != nullptr; }
    // Closes the recordset and the control's own connection; the next Refresh opens them again.
    void Disconnect();

Q_SIGNALS:
    // The data control reached another record (or none).
    void Reposition();

private:
    QString databaseName_;
    QString recordSource_;
    QString connect_ = QStringLiteral("Access 2000;");
    QString condition_;
    QString tag_;
    bool readOnly_ = false;
    int recordsetType_ = 2; // dynaset
    dao::WorkspacePtr workspace_; // only when the control opened its own connection
    dao::DatabasePtr database_;
    dao::RecordsetPtr recordset_;
};

} // namespace navigator
