#include "platform/forms/PrintOutput.h"

#include "platform/forms/Ui.h"

#include <QDateTime>
#include <QDir>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace forms {
namespace {

void SetPage(QPrinter& printer, const OutputRequest& request) {
    printer.setPageSize(QPageSize(request.PageMm, QPageSize::Millimeter));
    printer.setPageOrientation(request.Orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);
    printer.setDocName(request.DocumentName);
}

QString ToPdf(const OutputRequest& request, const QString& file, const std::function<void(QPrinter&)>& render) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    SetPage(printer, request);
    render(printer);
    return file;
}

QString FreeName(const QString& folder, const QString& base) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = QDir(folder).filePath(base + u'_' + stamp + QStringLiteral(".pdf"));
    for (int n = 2; QFile::exists(name); ++n)
        name = QDir(folder).filePath(base + u'_' + stamp + u'_' + QString::number(n) + QStringLiteral(".pdf"));
    return name;
}

// A file name made only of characters every file system takes.
QString SafeBase(QString name) {
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    return name.isEmpty() ? QStringLiteral("wydruk") : name;
}

} // namespace

QString Output(const OutputRequest& request, const std::function<void(QPrinter&)>& render) {
    const QString base = SafeBase(request.DocumentName);
    if (!request.PdfFolder.isEmpty()) {
        QDir().mkpath(request.PdfFolder);
        return ToPdf(request, FreeName(request.PdfFolder, base), render);
    }
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        forms::FileDialogRequest ask;
        ask.Title = QStringLiteral("Zapisz wydruk jako plik PDF");
        ask.Filter = QStringLiteral("Pliki PDF (*.pdf)|*.pdf");
        ask.FileName = base + QStringLiteral(".pdf");
        ask.DefaultExt = QStringLiteral(".pdf");
        const auto file = forms::Ui().SaveFileName(ask);
        if (!file || file->isEmpty())
            return QString();
        return ToPdf(request, *file, render);
    }
    QPrinter printer(QPrinter::HighResolution);
    const QPrinterInfo named = QPrinterInfo::printerInfo(request.PrinterName);
    if (!request.PrinterName.isEmpty() && !named.isNull())
        printer.setPrinterName(named.printerName());
    SetPage(printer, request);
    if (request.StraightToPrinter) {
        render(printer);
        return QString();
    }
    QPrintPreviewDialog preview(&printer);
    preview.setObjectName(QStringLiteral("QZVReportsPreview"));
    preview.setWindowTitle(request.DocumentName);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) { render(*p); });
    forms::Ui().ExecDialog(preview);
    return QString();
}

} // namespace forms
