/*
 * Implements the report control on a workspace and database connection of its own, and every
 * report and label method ends in Print. Print finds the printout's layout file, reads its rows,
 * totals them for summaries and hands a painter to the output layer, choosing labels or document
 * by the layout's kind. The chooser path asks parameters through ReportChooser and prints with
 * their condition. The argument-list paths print directly unless a recorder is set.
 */
#include "platform/reports/QZVReports.h"

#include "platform/forms/PrintOutput.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/reports/DocumentPainter.h"
#include "platform/reports/LabelPainter.h"
#include "platform/reports/ReportCatalog.h"
#include "platform/reports/ReportChooser.h"
#include "platform/reports/ReportData.h"
#include "platform/reports/ReportParameters.h"
#include "platform/vb/VbError.h"

#include <QDialog>

namespace {
const int ObjectNotSetError = 91; // "Object variable not set", as the runtime numbers it
const int NoLayoutError = 53;     // "File not found"
} // namespace

QZVReports::QZVReports(QObject* parent) : QObject(parent) {}

// A destructor must not throw, so failures while closing stop here.
QZVReports::~QZVReports() {
    try {
        Disconnect();
    } catch (...) {
        // Closing a connection that is already broken: nothing left to release.
    }
}

void QZVReports::Connect(const dao::Database& database, const QString& user, const QString& password,
                         const QString& systemDb) {
    // Disconnecting first means a failing open below leaves the control unconnected, never on the
    // old connection.
    Disconnect();
    navigator::ConnectionSettings settings;
    settings.DatabaseName = database.Name();
    settings.SystemDB = systemDb;
    settings.UserName = user;
    settings.Password = password;
    settings.WorkspaceName = QStringLiteral("QZVReports");
    dao::WorkspacePtr workspace = navigator::WorkspaceFactory::Open(settings);
    database_ = workspace->OpenDatabase(settings.DatabaseName);
    // The workspace is kept only once its database has opened.
    workspace_ = std::move(workspace);
}

void QZVReports::Disconnect() {
    // Moved out first, so the control reads as disconnected even when a Close throws.
    dao::DatabasePtr database = std::move(database_);
    dao::WorkspacePtr workspace = std::move(workspace_);
    if (database) database->Close();
    if (workspace) workspace->Close();
}

void QZVReports::RequireConnection() const {
    if (!database_)
        throw vb::VbError(ObjectNotSetError, QStringLiteral("QZVReports"),
                          QStringLiteral("Kontrolka raportów nie jest połączona z bazą danych"));
}

std::optional<ReportCall> QZVReports::Report(bool showChooser) {
    RequireConnection();
    if (!showChooser) return std::nullopt;
    // A report chosen and then refused or cancelled must not leave the last file's notice standing.
    forms::Ui().ClearStatusMessage();
    ReportChooser chooser(reports::ReadListedCalls(*database_),
                          [this](const ReportCall& call) { return reports::AskParameters(*database_, call.ReportId); });
    const int result = forms::Ui().ExecDialog(chooser);
    // Rethrown before the result is checked: a failure while asking also rejected the dialog, and
    // it must reach the caller rather than pass for a cancel.
    chooser.RethrowFailure();
    if (result != QDialog::Accepted) return std::nullopt;
    const std::optional<ReportCall> call = chooser.Chosen();
    // An accepted call prints at once as a preview, with no selection, filtered by the answers'
    // condition.
    if (call)
        Print(call->ReportId, QString(), call->PrintoutNr, 0, QString(), chooser.Asked().Condition,
              chooser.Asked().Description);
    return call;
}

void QZVReports::Report(bool showChooser, int, int, int report, const QString& selection, int printout,
                        const QString&, int toPrinter) {
    // The chooser path comes before the recorder, so recorded calls always have showChooser false.
    if (showChooser) {
        Report(true);
        return;
    }
    // The recorder is tried before the connection check, so an unconnected control can still
    // record; 8 matches this overload's argument count, as 6 and 9 do below.
    if (recorder_) {
        recorder_({false, 8, showChooser, report, selection, printout, toPrinter, QString()});
        return;
    }
    RequireConnection();
    Print(report, selection, printout, toPrinter, QString());
}

void QZVReports::Report(bool showChooser, int, int, int report, const QString& selection, int printout) {
    if (showChooser) {
        Report(true);
        return;
    }
    if (recorder_) {
        recorder_({false, 6, showChooser, report, selection, printout, 0, QString()});
        return;
    }
    RequireConnection();
    Print(report, selection, printout, 0, QString());
}

void QZVReports::Label(bool showChooser, int, int, int report, const QString& selection, int printout,
                       const QString&, int toPrinter, const QString& printerName) {
    if (showChooser) {
        Report(true);
        return;
    }
    if (recorder_) {
        // The label flag only marks the record; printing still picks the painter by the layout's
        // kind.
        recorder_({true, 9, showChooser, report, selection, printout, toPrinter, printerName});
        return;
    }
    RequireConnection();
    Print(report, selection, printout, toPrinter, printerName);
}

void QZVReports::Print(int report, const QString& selection, int printout, int toPrinter,
                       const QString& printerName, const QString& condition, const QString& description) {
    lastPdf_.clear();
    forms::Ui().ClearStatusMessage();
    // Printout 0 returns after the clearing, leaving LastPdf empty.
    if (printout == 0) return;
    const QString path = reports::LayoutPath(*database_, report, printout);
    if (path.isEmpty())
        throw vb::VbError(NoLayoutError, QStringLiteral("QZVReports"),
                          QStringLiteral("Brak definicji wydruku %1 raportu %2").arg(printout).arg(report));
    const reports::ReportLayout layout = reports::ReportLayout::Load(path);
    QList<reports::ReportRow> rows = reports::ReadRows(*database_, layout, selection, condition);
    // Totalled before parametry is added, so each row handed to the painter carries the
    // description.
    if (layout.Type == reports::ReportLayout::Kind::Summary) rows = reports::Summarize(layout, rows);
    for (reports::ReportRow& row : rows)
        row.insert(QStringLiteral("parametry"), description);
    // Documents and labels without rows print nothing; a summary still prints with its heading
    // only.
    if (rows.isEmpty() && layout.Type != reports::ReportLayout::Kind::Summary) return;
    // The parameters asked head the page also when no row answers them: an empty page tells so.
    reports::ReportRow heading = rows.isEmpty() ? reports::ReportRow() : rows.first();
    heading.insert(QStringLiteral("parametry"), description);

    forms::OutputRequest request;
    const QString name = reports::PrintoutName(*database_, report, printout);
    // A printout named N with selection 123 is sent as the document N 123.
    request.DocumentName = selection.isEmpty() ? name : name + u' ' + selection;
    request.StraightToPrinter = toPrinter != 0;
    request.PrinterName = printerName;
    request.PdfFolder = pdfFolder_;
    request.PageMm = layout.PageMm;
    request.Orientation = layout.Orientation;
    // The painter refers to layout, rows and heading, which live only while Print runs.
    lastPdf_ = forms::Output(request, [&](QPrinter& printer) {
        if (layout.Type == reports::ReportLayout::Kind::Labels)
            reports::LabelPainter::Paint(layout, rows, printer);
        else
            reports::DocumentPainter::Paint(layout, heading, rows, printer);
    });
}
