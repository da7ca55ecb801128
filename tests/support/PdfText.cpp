/*
 * Runs the poppler command-line tools on a PDF and parses what they print: pdftotext's output
 * split into pages at form feeds, and the Title line of pdfinfo.
 */
#include "support/PdfText.h"

#include <QProcess>

namespace {

// What a poppler tool prints about the file; empty when it fails.
QString Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // A tool that hangs past a minute, crashes or exits non-zero gives empty text, which callers
    // read as an unreadable file or no title.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList PdfPageTexts(const QString& file) {
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                           file, QStringLiteral("-")});
    if (text.isEmpty())
        return {};
    // Every page ends with a form feed.
    QStringList pages = text.split(QLatin1Char('\f'));
    // The form feed after the last page leaves an empty piece, e.g. "a\fb\f" splits into "a", "b",
    // "", and that last piece is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfTitle(const QString& file) {
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file}).split(u'\n'))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return QString();
}
