/*
 * Keeps an invisible data control's record source open on a database and moves its current record.
 * The database is either handed in or, when only a name is set, opened by Refresh under the shared
 * default account, which also creates the workspace Disconnect later closes. Refresh must run
 * before any move, because each move does nothing while there is no recordset. Every move that
 * changes the position emits Reposition so that listeners reread the current record.
 */
#include "platform/navigator/Data.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/navigator/FilterCondition.h"
#include "platform/navigator/WorkspaceFactory.h"

namespace navigator {

namespace {
// A source counts as a statement when, after trimming, it starts with SELECT or TRANSFORM followed
// by a space (in any case) or with a parenthesis; anything else is taken as a table or query name.
bool IsStatement(const QString& source) {
    const QString s = source.trimmed();
    return s.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("TRANSFORM "), Qt::CaseInsensitive) || s.startsWith(QLatin1Char('('));
}
// A function-local static, so one set of settings is shared by every data control and exists from
// its first use.
ConnectionSettings& DefaultAccount() {
    static ConnectionSettings settings;
    return settings;
}
} // namespace

void Data::SetDefaultAccount(const ConnectionSettings& settings) { DefaultAccount() = settings; }

Data::Data(QWidget* parent) : QWidget(parent) { setVisible(false); }

bool Data::HasCurrentRecord() const { return recordset_ && !recordset_->EOF_() && !recordset_->BOF(); }

// A name is bracketed and a statement is wrapped as a subquery. For example, "Klienci" with the
// condition "[Miasto] = 'Gdańsk'" gives "SELECT * FROM [Klienci] WHERE [Miasto] = 'Gdańsk'".
QString Data::SourceStatement() const {
    if (condition_.trimmed().isEmpty())
        return recordSource_;
    if (IsStatement(recordSource_))
        return QStringLiteral("SELECT * FROM (") + recordSource_ + QStringLiteral(") WHERE ") + condition_;
    return QStringLiteral("SELECT * FROM ") + FilterCondition::Identifier(recordSource_.trimmed()) +
           QStringLiteral(" WHERE ") + condition_;
}

void Data::Refresh() {
    // A connection is opened only when none was handed in. The default settings are copied, so the
    // shared account stays as it is, and the workspace takes the control's object name.
    if (!database_ && !databaseName_.trimmed().isEmpty()) {
        ConnectionSettings settings = DefaultAccount();
        settings.DatabaseName = databaseName_;
        settings.WorkspaceName = objectName();
        workspace_ = WorkspaceFactory::Open(settings);
        database_ = workspace_->OpenDatabase(databaseName_, false, readOnly_);
    }
    if (!database_)
        throw dao::DaoError(3051, QStringLiteral("DAO.Data"),
                            QStringLiteral("Kontrolka danych nie jest połączona z bazą danych."));
    // An empty source leaves any recordset already open as it is and emits no Reposition.
    if (recordSource_.trimmed().isEmpty())
        return;
    // The old recordset is closed before the new one replaces it, so a failing open leaves none
    // behind.
    if (recordset_)
        recordset_->Close();
    recordset_.reset();
    const int options = readOnly_ ? dao::dbReadOnly : 0;
    recordset_ = database_->OpenRecordset(SourceStatement(), recordsetType_, options);
    // Moves only when there is a record; an empty result stays at EOF and BOF, and Reposition
    // still tells listeners.
    if (!recordset_->EOF_())
        recordset_->MoveFirst();
    Q_EMIT Reposition();
}

void Data::MoveFirst() {
    // EOF and BOF together mean the recordset has no records, so there is nothing to move to and
    // no signal is sent.
    if (recordset_ && !(recordset_->EOF_() && recordset_->BOF())) {
        recordset_->MoveFirst();
        Q_EMIT Reposition();
    }
}

void Data::MoveLast() {
    if (recordset_ && !(recordset_->EOF_() && recordset_->BOF())) {
        recordset_->MoveLast();
        Q_EMIT Reposition();
    }
}

// MoveLast then MoveNext leaves the cursor past the last record (EOF), so HasCurrentRecord becomes
// false. Reposition is emitted even without a recordset.
void Data::MoveOff() {
    if (recordset_ && !recordset_->EOF_()) {
        recordset_->MoveLast();
        recordset_->MoveNext();
    }
    Q_EMIT Reposition();
}

void Data::MoveNext() {
    if (!recordset_ || recordset_->EOF_())
        return;
    recordset_->MoveNext();
    if (recordset_->EOF_())
        recordset_->MoveLast(); // stay on the last record, as the data control's arrows do
    Q_EMIT Reposition();
}

void Data::MovePrevious() {
    if (!recordset_ || recordset_->BOF())
        return;
    recordset_->MovePrevious();
    // Mirrors MoveNext: stepping before the first record returns to it, so the control never rests
    // on BOF.
    if (recordset_->BOF())
        recordset_->MoveFirst();
    Q_EMIT Reposition();
}

void Data::Close() {
    if (recordset_)
        recordset_->Close();
    recordset_.reset();
}

// The database is closed only when this control opened it itself (a workspace exists). A database
// handed in through SetDatabase stays open and set, and only the recordset is closed.
void Data::Disconnect() {
    Close();
    if (!workspace_)
        return;
    if (database_)
        database_->Close();
    database_.reset();
    workspace_->Close();
    workspace_.reset();
}

} // namespace navigator
