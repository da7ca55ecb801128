/*
 * Builds the text of the current error and shows it in one critical message box.
 * GetErrorDescription reads the global error object, and for a database-engine failure it joins
 * the engine's whole error list. ReportError puts that text under the module name and error
 * number, and it also hands the text back when the caller's description was empty.
 */
#include "frame/basCommonErrors.h"

#include "platform/dao/EngineError.h"
#include "platform/forms/Ui.h"
#include "platform/vb/ErrObject.h"

namespace basCommon {

QString GetErrorDescription() {
    const vb::ErrObject& err = vb::Err();
    // The match is case-sensitive: a source such as "DAO.Database" takes the engine-list path,
    // while any other source keeps its single description.
    if (!err.Source.contains(QStringLiteral("DAO."), Qt::CaseSensitive))
        return err.Description;
    QString text;
    for (const dao::EngineError& e : dao::EngineErrors::List())
        text += e.Description + QStringLiteral("\r\n");
    return text;
}

void ReportError(const QString& moduleProc, QString& description, const QString& title) {
    if (description.isEmpty())
        description = GetErrorDescription();
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Wystąpił nieoczekiwany błąd w module : ") + moduleProc + crlf + crlf +
                         QStringLiteral("Opis błędu : ") + QString::number(vb::Err().Number) +
                         QStringLiteral(", ") + description + crlf +
                         QStringLiteral("Zgłoś błąd administratorowi systemu, a jeśli będzie się powtarzał "
                                        "prosimy o zgłoszenie jego wystąpienia u producenta.");
    forms::MsgBox(text, forms::vbCritical | forms::vbOKOnly, title);
}

void ReportError(const QString& moduleProc, const QString& description, const QString& title) {
    QString copy = description;
    ReportError(moduleProc, copy, title);
}

} // namespace basCommon
