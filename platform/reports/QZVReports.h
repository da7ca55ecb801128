#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/reports/ReportCall.h"

#include <QObject>
#include <QString>
#include <optional>

// The report control: reads the report definitions from the database on a connection of its own.
class QZVReports : public QObject {
    Q_OBJECT
public:
    explicit QZVReports(QObject* parent = nullptr);
    ~QZVReports() override;

    // The help file the control's own windows open.
    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString& helpFile) { helpFile_ = helpFile; }

    // Connects to the database `database` names, in a workspace of its own under the workgroup
    // account (workgroup file `systemDb`). The password is used for the log-on only: it is neither
    // kept nor put into any text. Failures of the database layer pass to the caller; a later
    // Connect replaces the connection.
    void Connect(const dao::Database& database, const QString& user, const QString& password,
                 const QString& systemDb);
    bool IsConnected() const { return database_ != nullptr; }
    // The control's own connection (none before Connect).
    dao::Database* Database() const { return database_.get(); }

    // The report method. With showChooser the control shows its report chooser, modal, and returns
    // the call the employee chose (none when closed). Not connected: vb::VbError.
    std::optional<ReportCall> Report(bool showChooser);
    // Closes the control's own connection; Connect opens it again.
    void Disconnect();

private:

    QString helpFile_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr database_;
};
