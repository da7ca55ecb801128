// Times the print preview and the printing of a long list, and holds the preview's memory, against
// the plain way to the same pages: raw sqlite3 reading the same rows, each row's values drawn with
// QPainter at fixed places into a QPdfWriter, as many rows to a page as the program's printout has.
// The list is the contracts with their client, four columns, in the default print font, its
// pages as the print preview window makes them (repeated headers, fitted to the page).
// Reports pages per second and milliseconds per 1,000 pages of each, the bytes the preview keeps
// per page, and the resident memory while the preview is built and while it is shown. Targets: the
// preview and the printing within 3 times the plain way; the shown preview's live memory under
// 50 MB above the list's rows, whatever the number of pages.
//
//   print_bench [--rows N]      (default 120,032 contracts)

#include "bench/BenchSeam.h"
#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "platform/dao/DBEngine.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GEXPreviewPages.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXColumns.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString ListSql = QStringLiteral(
    "SELECT MERWASTY.numer, MERWASTY.wystawienie_data, KLIENCI.nazwa, MERWASTY.samochod_rejestracja, "
    "MERWASTY.miejsce_przechowywania FROM MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id "
    "ORDER BY MERWASTY.merwast_id");

// A line of /proc/self/status in MB (VmRSS now, VmHWM the peak).
double StatusMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts counting the peak anew (Linux: "5" into clear_refs).
void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The plain side: every row read with sqlite3 and drawn, rowsPerPage to a page, under a title.
int PlainPages(sqlite3* raw, const QString& file, const QPageLayout& layout, int rowsPerPage) {
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const double width = writer.width();
    const double line = painter.fontMetrics().lineSpacing() * 1.3;
    const double columns[] = {0, 0.15, 0.3, 0.65, 0.8};
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, ListSql.toUtf8().constData(), -1, &st, nullptr);
    int pages = 1;
    int onPage = 0;
    double y = 2 * line;
    painter.drawText(QPointF(0, line), QStringLiteral("Lista prac"));
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (onPage == rowsPerPage) {
            writer.newPage();
            ++pages;
            onPage = 0;
            y = 2 * line;
            painter.drawText(QPointF(0, line), QStringLiteral("Lista prac"));
        }
        for (int c = 0; c < 5; ++c)
            painter.drawText(QPointF(columns[c] * width, y),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        y += line;
        ++onPage;
    }
    sqlite3_finalize(st);
    return pages;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 120032;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--rows"))
            rows = qMax(1, args[++i].toInt());
    bench::BenchSeam& seam = bench::InstallBenchSeam();
    try {
        QTemporaryDir dir;
        const QString path = bench::PrepareDepositDatabase(dir, rows);
        auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("print"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
        auto db = ws->OpenDatabase(path);

        // The plain way first, while nothing else is held.
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, bench::JetCollation);
        gridex::GEXPreview preview;
        preview.resize(1000, 800);
        preview.PdfFolder = dir.filePath(QStringLiteral("pdf"));
        bench::ShowExposed(preview);
        const double idle = StatusMb("VmRSS:");

        gridex::GridEX grid;
        grid.SetRecordset(db->OpenRecordset(ListSql, dao::dbOpenDynaset));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        grid.SetFont(font);
        gridex::GridEXPrinterSettings& settings = grid.PrinterProperties();
        settings.SetHeaderString(1, QStringLiteral("Lista prac"));
        settings.RepeatHeaders = true;
        settings.FitColumnsToPage = 1;

        // The list's rows read through the grid, as every printout reads them.
        const double readMs = bench::TimedMs([&] {
            constexpr int Chunk = 500;
            for (int row = 1; row <= grid.RowCount(); row += Chunk) {
                grid.ReadAhead(row, Chunk);
                for (int r = row; r < row + Chunk && r <= grid.RowCount(); ++r) {
                    const gridex::GridEXRowData data = grid.GetRowData(r);
                    for (int c = 1; c <= grid.Columns().Count(); ++c)
                        data.Text(c);
                }
            }
        });
        const double rowsRead = StatusMb("VmRSS:");

        // The pages of the plain side: as many rows to a page as the printout has, found by a
        // first preview.
        const double coldMs = bench::TimedMs([&] { grid.PrintPreview(preview); });
        const int pages = preview.PageCount();
        const int perPage = qMax(1, (rows + qMax(1, pages) - 1) / qMax(1, pages));
        gridex::GridEX empty;
        empty.PrintPreview(preview);   // the first preview's pages let go
        int plainPages = 0;
        const double beforePlain = StatusMb("VmRSS:");
        ResetPeak();
        const double plainMs = bench::TimedMs(
            [&] { plainPages = PlainPages(raw, dir.filePath(QStringLiteral("plain.pdf")), settings.PageLayout(), perPage); });
        const double plainPeak = StatusMb("VmHWM:");
        sqlite3_close(raw);

        // The preview: built, then shown page by page through the list, its memory held meanwhile.
        const double kept = StatusMb("VmRSS:");
        malloc_trim(0);   // what the first runs freed but the heap kept is not the list's
        const double read = StatusMb("VmRSS:");
        ResetPeak();
        const double previewMs = bench::TimedMs([&] { grid.PrintPreview(preview); });
        const double builtPeak = StatusMb("VmHWM:") - read;
        const double keptMb = preview.Pages() ? preview.Pages()->Bytes() / (1024.0 * 1024.0) : 0;
        ResetPeak();
        for (int page = 0; page < pages; page += qMax(1, pages / 50)) {
            preview.SetStartPage(page);
            preview.repaint();
        }
        const double shownPeak = StatusMb("VmHWM:") - read;
        const double heldMb = StatusMb("VmRSS:") - read;
        malloc_trim(0);
        const double liveMb = StatusMb("VmRSS:") - read;

        // Printing to a PDF file, from the preview as the employee prints.
        ResetPeak();
        const double printMs = bench::TimedMs([&] { preview.Print(); });
        const double printPeak = StatusMb("VmHWM:") - read;
        const QString pdf = preview.LastPdf();

        const auto rate = [](int n, double ms) { return ms > 0 ? n * 1000.0 / ms : 0; };
        std::printf("Rows: %d, pages of the printout: %d (plain: %d)\n", rows, pages, plainPages);
        std::printf("First preview, the rows already read: %.2f s\n", coldMs / 1000);
        std::printf("Preview built:        %8.2f s  %7.1f pages/s  %8.0f ms per 1,000 pages\n", previewMs / 1000,
                    rate(pages, previewMs), pages ? previewMs * 1000 / pages : 0);
        std::printf("Printed to PDF:       %8.2f s  %7.1f pages/s  %8.0f ms per 1,000 pages\n", printMs / 1000,
                    rate(pages, printMs), pages ? printMs * 1000 / pages : 0);
        std::printf("Plain QPdfWriter:     %8.2f s  %7.1f pages/s  %8.0f ms per 1,000 pages\n", plainMs / 1000,
                    rate(plainPages, plainMs), plainPages ? plainMs * 1000 / plainPages : 0);
        std::printf("Ratio printing / plain: %.2f (target within 3), preview / plain: %.2f (target within 3)\n",
                    printMs / plainMs, previewMs / plainMs);
        std::printf("Resident memory: the idle window %.1f MB; the list's rows read through the grid (%.2f s) add %.1f MB;\n"
                    "  after a first preview and the plain run %.1f MB more, %.1f MB once the heap gave back what was freed\n",
                    idle, readMs / 1000, rowsRead - idle, kept - rowsRead, read - rowsRead);
        std::printf("Preview keeps %.1f MB of pages (%.1f kB a page); above the rows read: peak %.1f MB while built,\n"
                    "  %.1f MB while shown page by page, %.1f MB held, %.1f MB of it live once the heap gave back\n"
                    "  what was freed (target: live under 50 MB, kept pages under 10 kB a page)\n",
                    keptMb, pages ? keptMb * 1024 / pages : 0, builtPeak, shownPeak, heldMb, liveMb);
        std::printf("Peak while printing, above the rows read: %.1f MB; plain QPdfWriter's peak: %.1f MB\n",
                    printPeak, plainPeak - beforePlain);
        if (pdf.isEmpty() || pages == 0) {
            std::fprintf(stderr, "print_bench: no printout (%s)\n", seam.Messages.join(u' ').toUtf8().constData());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "print_bench: %s\n", e.what());
        return 1;
    }
}
