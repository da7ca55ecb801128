#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/reports/ReportCall.h"
#include "platform/reports/ReportMethodCall.h"

#include <QObject>
#include <QString>
#include <functional>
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

    // The report method. With showChooser the control shows its report chooser, modal, asks the
    // chosen call's parameters and prints it; the call chosen is returned (none when closed).
    // Not connected: vb::VbError.
    std::optional<ReportCall> Report(bool showChooser);
    // The report method for one printout of a report, for the selection (a contract number).
    // Printout 0 prints nothing. toPrinter 1 prints at once, 0 shows a preview first.
    void Report(bool showChooser, int reserved1, int reserved2, int report, const QString& selection,
                int printout, const QString& reserved3, int toPrinter);
    // The report method with its first six arguments only (a preview, as flag 0).
    void Report(bool showChooser, int reserved1, int reserved2, int report, const QString& selection,
                int printout);
    // The label method: as the report method, on the printer of that name when one exists.
    void Label(bool showChooser, int reserved1, int reserved2, int report, const QString& selection,
               int printout, const QString& reserved3, int toPrinter, const QString& printerName);

    // While a recorder is set, the report and label methods (chooser not asked for) are handed to it
    // instead of printing: the program's callers are checked by the calls they make.
    void SetRecorder(std::function<void(const ReportMethodCall&)> recorder) {
        recorder_ = std::move(recorder);
    }

    // Printouts become PDF files in this folder when it is not empty (a setting of the installation).
    void SetPdfFolder(const QString& folder) { pdfFolder_ = folder; }
    // The PDF file the last printout wrote (empty when it went to a printer or nowhere).
    QString LastPdf() const { return lastPdf_; }
    // Closes the control's own connection; Connect opens it again.
    void Disconnect();

private:
    std::function<void(const ReportMethodCall&)> recorder_;
    void Print(int report, const QString& selection, int printout, int toPrinter, const QString& printerName,
               const QString& condition = QString(), const QString& description = QString());
    void RequireConnection() const;

    QString helpFile_;
    QString pdfFolder_;
    QString lastPdf_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr database_;
};
