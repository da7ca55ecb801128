#pragma once

#include <QString>

// Program-wide values of the frame, set at start-up.
namespace MainModule {

// The name of the ODBC data source that records where the database is.
extern QString strDSN;

// The workgroup account every connection logs on with.
QString DbUser();

// Reads the settings of the installation once. False when they cannot be read; the user has then
// been told which file or key is missing, and start-up ends the program.
bool LoadInstallationSettings();

// The workgroup account's password (read on first use when start-up has not read it yet; empty
// when it cannot be read).
QString DbPassword();
// The archive password given to the automatic archiving server.
QString ArchivePassword();
// The folder for printouts as PDF files; empty when printouts go to a printer.
QString PdfFolder();

// Forgets the settings read, so that the next use reads the file again (tests).
void ForgetInstallationSettings();

} // namespace MainModule
