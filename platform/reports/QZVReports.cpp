#include "platform/reports/QZVReports.h"

#include "platform/forms/Ui.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/reports/ReportCatalog.h"
#include "platform/reports/ReportChooser.h"
#include "platform/vb/VbError.h"

#include <QDialog>

namespace {
const int ObjectNotSetError = 91; // "Object variable not set", as the runtime numbers it
}

QZVReports::QZVReports(QObject* parent) : QObject(parent) {}

QZVReports::~QZVReports() {
    try {
        Disconnect();
    } catch (...) {
        // Closing a connection that is already broken: nothing left to release.
    }
}

void QZVReports::Connect(const dao::Database& database, const QString& user, const QString& password,
                         const QString& systemDb) {
    Disconnect();
    navigator::ConnectionSettings settings;
    settings.DatabaseName = database.Name();
    settings.SystemDB = systemDb;
    settings.UserName = user;
    settings.Password = password;
    settings.WorkspaceName = QStringLiteral("QZVReports");
    dao::WorkspacePtr workspace = navigator::WorkspaceFactory::Open(settings);
    database_ = workspace->OpenDatabase(settings.DatabaseName);
    workspace_ = std::move(workspace);
}

void QZVReports::Disconnect() {
    dao::DatabasePtr database = std::move(database_);
    dao::WorkspacePtr workspace = std::move(workspace_);
    if (database)
        database->Close();
    if (workspace)
        workspace->Close();
}

std::optional<ReportCall> QZVReports::Report(bool showChooser) {
    if (!database_)
        throw vb::VbError(ObjectNotSetError, QStringLiteral("QZVReports"),
                          QStringLiteral("Kontrolka raportów nie jest połączona z bazą danych"));
    if (!showChooser)
        return std::nullopt;
    ReportChooser chooser(reports::ReadListedCalls(*database_));
    if (forms::Ui().ExecDialog(chooser) != QDialog::Accepted)
        return std::nullopt;
    return chooser.Chosen();
}
