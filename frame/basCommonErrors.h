#pragma once

#include <QString>

namespace basCommon {

// The program's only report of an unexpected failure: one critical box built from the current error.
// An empty description is replaced by GetErrorDescription(), and the caller's variable receives it.
void ReportError(const QString& moduleProc, QString& description, const QString& title);
void ReportError(const QString& moduleProc, const QString& description = QString(), const QString& title = QString());

// The current error's description; for a database-engine failure (source containing "DAO.")
// every entry of the engine's error list, each followed by CR LF.
QString GetErrorDescription();

} // namespace basCommon
