#include "platform/forms/PrintOutput.h"

#include "platform/dao/DBEngine.h"
#include "platform/forms/ProgressPrinter.h"
#include "platform/forms/SystemReason.h"
#include "platform/forms/Ui.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {
namespace {

const QString ProgressTitle = QStringLiteral("Drukowanie");

void SetPage(QPrinter& printer, const OutputRequest& request) {
    printer.setPageSize(QPageSize(request.PageMm, QPageSize::Millimeter));
    printer.setPageOrientation(request.Orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);
    printer.setDocName(request.DocumentName);
}

void CannotWriteFile(const QString& file, const QString& reason) {
    MsgBox(QStringLiteral("Nie można zapisać wydruku w pliku „%1”: %2.").arg(QDir::toNativeSeparators(file), reason),
           vbExclamation);
}

// Creates an empty file beside the target for the pages to be drawn into; empty when it cannot be
// created, errno telling why.
QString TemporaryBeside(const QString& file) {
    QByteArray path = QFile::encodeName(QFileInfo(file).absolutePath() + QStringLiteral("/.wydruk-XXXXXX"));
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return QString();
    // The finished file gets the permissions any new file gets, not the temporary one's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return QFile::decodeName(path);
}

// The pages go into a temporary file beside the target, which becomes the target only when whole:
// a cancelled or failed printout leaves no file, and an older file of that name as it was.
QString ToPdf(const OutputRequest& request, const QString& file, const std::function<void(QPrinter&)>& render) {
    // The printout would take the database's name while the program still writes to it.
    if (dao::DBEngine::HoldsFile(file)) {
        CannotWriteFile(file, OpenDatabaseReason());
        return QString();
    }
    const QString temporary = TemporaryBeside(file);
    if (temporary.isEmpty()) {
        CannotWriteFile(file, SystemReason(errno));
        return QString();
    }
    const auto progress = Ui().ShowProgress(ProgressTitle);
    bool whole = false;
    {
        ProgressPrinter printer(*progress, request.Pages);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary);
        SetPage(printer, request);
        try {
            render(printer);
            printer.Finish();
            whole = printer.printerState() != QPrinter::Error;
        } catch (const PrintCancelled&) {
            QFile::remove(temporary);
            return QString();
        } catch (...) {
            QFile::remove(temporary);
            throw;
        }
    }
    if (!whole || QFileInfo(temporary).size() == 0) {
        QFile::remove(temporary);
        CannotWriteFile(file, QStringLiteral("błąd zapisu pliku"));
        return QString();
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData()) != 0) {
        const int error = errno;
        QFile::remove(temporary);
        CannotWriteFile(file, SystemReason(error));
        return QString();
    }
    Ui().StatusMessage(QStringLiteral("Wydruk zapisano w pliku %1").arg(QDir::toNativeSeparators(file)));
    return file;
}

// The installed printer of that name; empty for the default one.
QString NamedPrinter(const QString& name) {
    const QPrinterInfo named = QPrinterInfo::printerInfo(name);
    return !name.isEmpty() && !named.isNull() ? named.printerName() : QString();
}

void ToPrinter(const OutputRequest& request, const QString& printerName, const std::function<void(QPrinter&)>& render) {
    const auto progress = Ui().ShowProgress(ProgressTitle);
    ProgressPrinter printer(*progress, request.Pages);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    SetPage(printer, request);
    try {
        render(printer);
        printer.Finish();
    } catch (const PrintCancelled&) {
        return;
    }
    if (printer.printerState() == QPrinter::Error)
        MsgBox(QStringLiteral("Nie można wydrukować na drukarce „%1”.").arg(printer.printerName()), vbExclamation);
}

// A file name made only of characters every file system takes.
QString SafeBase(QString name) {
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    return name.isEmpty() ? QStringLiteral("wydruk") : name;
}

// The longest file name, in bytes, that the usual file systems take.
constexpr int CommonNameMax = 255;

// The longest file name the folder's file system takes, in bytes.
int NameMax(const QString& folder) {
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? int(max) : CommonNameMax;
}

// The base cut short, at a whole character, so that base and tail together fit in max bytes.
QString Fitted(QString base, const QString& tail, int max) {
    while (!base.isEmpty() && QFile::encodeName(base + tail).size() > max) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base;
}

// The name of a PDF file for the document in the folder: only characters every file system takes,
// shortened to what the folder's file system allows (in bytes), not yet taken.
QString PdfFileName(const QString& folder, const QString& documentName) {
    const QString base = SafeBase(documentName);
    const int max = NameMax(QFileInfo::exists(folder) ? folder : QStringLiteral("/"));
    const QString stamp = u'_' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString ext = QStringLiteral(".pdf");
    QString name = QDir(folder).filePath(Fitted(base, stamp + ext, max) + stamp + ext);
    for (int n = 2; QFile::exists(name); ++n) {
        const QString tail = stamp + u'_' + QString::number(n) + ext;
        name = QDir(folder).filePath(Fitted(base, tail, max) + tail);
    }
    return name;
}

} // namespace

PrintedPage PageOf(const OutputRequest& request, const QPageLayout& layout) {
    // The device Output would draw on, set up as it is there.
    QPrinter printer(QPrinter::HighResolution);
    if (!request.PdfFolder.isEmpty() || QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else if (const QString name = NamedPrinter(request.PrinterName); !name.isEmpty()) {
        printer.setPrinterName(name);
    }
    SetPage(printer, request);
    printer.setFullPage(false);
    printer.setPageLayout(layout);
    return {printer.pageLayout(), printer.resolution()};
}

QString Output(const OutputRequest& request, const std::function<void(QPrinter&)>& render) {
    // The notice of an earlier file would read as this printout's, should it not be made.
    Ui().ClearStatusMessage();
    if (!request.PdfFolder.isEmpty()) {
        if (!QDir().mkpath(request.PdfFolder)) {
            const int error = errno;
            MsgBox(QStringLiteral("Nie można zapisać wydruku w folderze „%1”: %2.")
                       .arg(QDir::toNativeSeparators(request.PdfFolder), SystemReason(error)),
                   vbExclamation);
            return QString();
        }
        return ToPdf(request, PdfFileName(request.PdfFolder, request.DocumentName), render);
    }
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        forms::FileDialogRequest ask;
        ask.Title = QStringLiteral("Zapisz wydruk jako plik PDF");
        ask.Filter = QStringLiteral("Pliki PDF (*.pdf)|*.pdf");
        ask.FileName = QStringLiteral("%1.pdf").arg(Fitted(SafeBase(request.DocumentName), QStringLiteral(".pdf"), CommonNameMax));
        ask.DefaultExt = QStringLiteral(".pdf");
        const auto file = forms::Ui().SaveFileName(ask);
        if (!file || file->isEmpty())
            return QString();
        return ToPdf(request, *file, render);
    }
    const QString printerName = NamedPrinter(request.PrinterName);
    if (request.StraightToPrinter) {
        ToPrinter(request, printerName, render);
        return QString();
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    SetPage(printer, request);
    QPrintPreviewDialog preview(&printer);
    preview.setObjectName(QStringLiteral("QZVReportsPreview"));
    preview.setWindowTitle(request.DocumentName);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) {
        // The preview's own PDF and print-to-file output open the chosen file as they draw into it.
        if (p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf && dao::DBEngine::HoldsFile(p->outputFileName())) {
            CannotWriteFile(p->outputFileName(), OpenDatabaseReason());
            return;
        }
        render(*p);
    });
    forms::Ui().ExecDialog(preview);
    return QString();
}

} // namespace forms
