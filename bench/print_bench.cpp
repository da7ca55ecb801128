// Times the print preview and the printing of the program's own long lists as an employee prints
// them, against the plain way to the same pages. The program is started on installations that
// velmora-mkdb --demo makes: it prints the contract list of N contracts ("Wszystkie", every column of
// its design), and on one of N / 4 contracts the stored-items list of N items, which are given the
// demo's typical remarks, with its remark column wrapped; each through its print command: the
// preview window, then "Drukuj" to a PDF file. The plain way: raw sqlite3 runs the list's statement
// (the contract list's view written out in plain SQL) with the layer's collation, the values are
// formatted as the list shows them, wrapped with QTextLayout at the same column widths, and drawn
// with QPainter into a QPdfWriter, the same rows on the same pages under the same page header and
// footer. It is given the page, the font and the columns' places of the printout, so it measures no
// column; the program finds them from every row each time.
// Reports, for each list: when the progress window shows after the click, the longest time the program
// did not answer while it worked, the pages per second of each side and their ratio (target: within
// 3 times the plain way), the bytes the preview keeps per page and the resident memory.
//
//   print_bench --mkdb PATH-TO-velmora-mkdb [--rows N] [--dir DIR] [--only contracts|items]
//   (default 120,000 rows; DIR keeps the installations for the next run)

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "bench/PlainPrint.h"
#include "bench/SeasonBench.h"
#include "deposits/frmLista.h"
#include "deposits/frmPrzedmioty.h"
#include "frame/ProgramClock.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/jet/JetSql.h"
#include "platform/forms/QtProgressWindow.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GEXPreviewPages.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXColumns.h"
#include "platform/navigator/XForm.h"
#include "tests/support/ProgramRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>
#include <cstdio>
#include <malloc.h>

namespace {

// The demo's typical remarks on the stored items, alone and together, so that the remark column
// wraps.
void AddRemarks(const QString& dir) {
    dao::SqliteWorkspace ws(QStringLiteral("print"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = ws.OpenDatabase(QDir(dir).filePath(QStringLiteral("merwast.mdb")));
    QStringList remarks;
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT nazwa FROM TYPOWE_UWAGI ORDER BY nazwa"),
                                                 dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            remarks << rs->Fields(QStringLiteral("nazwa")).Value().toString();
    }
    remarks << remarks.join(QStringLiteral(", ")) << QString();
    ws.BeginTrans();
    for (int i = 0; i < remarks.size(); ++i)
        db->Execute(QStringLiteral("UPDATE POZYCJE SET uwagi = ? WHERE pozycja_id Mod %1 = %2").arg(remarks.size()).arg(i),
                    QVariantList{remarks[i]}, dao::dbFailOnError);
    ws.CommitTrans();
    db->Close();
}

// An installation as velmora-mkdb --demo makes it, printing to PDF files in its folder.
void MakeInstallation(const QString& mkdb, const QString& dir, int contracts) {
    season::MakeInstallation(mkdb, dir, contracts, {QStringLiteral("--demo")});
    QFile conf(QDir(dir).filePath(QStringLiteral("velmora.conf")));
    if (conf.open(QIODevice::Append))
        conf.write("PdfFolder=" + QFile::encodeName(QDir(dir).filePath(QStringLiteral("pdf"))) + "\n");
    QDir(dir).mkpath(QStringLiteral("pdf"));
}

// Starts counting the peak of resident memory anew (Linux: "5" into clear_refs).
void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A list printed as the employee prints it, and what the run saw of it.
struct Printed {
    int Rows = 0;
    int Pages = 0;
    double FirstAnswerMs = -1;   // from the print command to the first step of the progress window
    double MadeMs = -1;          // from the print command to the progress window made (not yet shown)
    double ShownMs = -1;         // from the print command to its first step once it would show
    double PrintMadeMs = -1;     // the same from "Drukuj"
    double PrintShownMs = -1;
    double WaitedMs = -1;        // from the command to its first step once it had been there 0.4 s:
    double PrintWaitedMs = -1;   // when the window would show if it only waited a moment
    double LongestSilenceMs = 0; // the longest time without a step, from the command to the window
    double PreviewMs = 0;        // from the print command to the preview window
    double PrintMs = 0;          // "Drukuj" to a PDF file
    double PrintSilenceMs = 0;
    double KeptKb = 0;           // the preview's bytes a page
    double PreviewPeakMb = 0;    // above what the list held before the command
    double PreviewHeldMb = 0;    // the same, with the preview window open
    double PrintPeakMb = 0;
    QString Pdf;
    bench::PlainPage Plain;      // the pages as the plain side draws them
};

Printed PrintAsAPerson(season::Program& program, CJanus& janus, gridex::GridEX& grid) {
    Printed run;
    run.Rows = grid.RowCount();
    QElapsedTimer clock;
    double last = 0;
    double* silence = &run.LongestSilenceMs;
    // The real window shows at the first step its rule lets it.
    double* made = &run.MadeMs;
    double* shown = &run.ShownMs;
    double* waited = &run.WaitedMs;
    program.Seam().ProgressMade = [&] {
        if (*made < 0)
            *made = clock.nsecsElapsed() / 1e6;
    };
    program.Seam().Stepped = [&](int total) {
        const double now = clock.nsecsElapsed() / 1e6;
        if (run.FirstAnswerMs < 0)
            run.FirstAnswerMs = now;
        if (*shown < 0 && *made >= 0 && forms::QtProgressWindow::ShowsAt(qint64(now - *made), total))
            *shown = now;
        if (*waited < 0 && *made >= 0 && now - *made >= forms::QtProgressWindow::ShowAfterMs)
            *waited = now;
        *silence = std::max(*silence, now - last);
        last = now;
    };
    program.Seam().Steps = [&](QDialog& dialog) {
        run.PreviewMs = clock.nsecsElapsed() / 1e6;
        run.LongestSilenceMs = std::max(run.LongestSilenceMs, run.PreviewMs - last);
        run.PreviewPeakMb = season::ResidentMb("VmHWM");
        malloc_trim(0);
        run.PreviewHeldMb = season::ResidentMb("VmRSS");
        auto* preview = dialog.findChild<gridex::GEXPreview*>(QStringLiteral("jgPreview"));
        if (!preview)
            return 0;
        run.Pages = preview->PageCount();
        run.KeptKb = preview->Pages() ? preview->Pages()->Bytes() / 1024.0 / std::max(1, run.Pages) : 0;
        // What the plain side needs to draw the same pages, taken outside the times.
        run.Plain = bench::PlainPageOf(grid);
        malloc_trim(0);
        const double before = season::ResidentMb("VmRSS");
        ResetPeak();
        silence = &run.PrintSilenceMs;
        made = &run.PrintMadeMs;
        shown = &run.PrintShownMs;
        waited = &run.PrintWaitedMs;
        clock.restart();
        last = 0;
        preview->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))->click();
        run.PrintMs = clock.nsecsElapsed() / 1e6;
        run.PrintSilenceMs = std::max(run.PrintSilenceMs, run.PrintMs - last);
        run.PrintPeakMb = season::ResidentMb("VmHWM") - before;
        run.Pdf = preview->LastPdf();
        return 0;
    };
    malloc_trim(0);
    const double before = season::ResidentMb("VmRSS");
    ResetPeak();
    clock.start();
    janus.Command(QStringLiteral("print"));
    run.PreviewPeakMb -= before;
    run.PreviewHeldMb -= before;
    program.Seam().Steps = [](QDialog&) { return 0; };
    program.Seam().Stepped = nullptr;
    program.Seam().ProgressMade = nullptr;
    return run;
}

// The plain side's pages, time and peak memory above what was held before it.
struct PlainRun {
    int Pages = 0;
    double Ms = 0;
    double PeakMb = 0;
};

void Report(const char* list, const Printed& ours, const PlainRun& plain) {
    const auto rate = [](int pages, double ms) { return ms > 0 ? pages * 1000.0 / ms : 0; };
    std::printf("\n%s: %d rows, %d pages (plain: %d pages)\n", list, ours.Rows, ours.Pages, plain.Pages);
    std::printf("  first step of the progress after %.2f s; the longest time without an answer: %.2f s while\n"
                "  the preview was drawn, %.2f s while printing\n",
                ours.FirstAnswerMs / 1000, ours.LongestSilenceMs / 1000, ours.PrintSilenceMs / 1000);
    std::printf("  from the click to the progress window (made / shown, target: within 1 s): preview %.2f / %.2f s,\n"
                "  \"Drukuj\" %.2f / %.2f s\n",
                ours.MadeMs / 1000, ours.ShownMs / 1000, ours.PrintMadeMs / 1000, ours.PrintShownMs / 1000);
    std::printf("  (shown only once it had been there 0.4 s: preview %.2f s, \"Drukuj\" %.2f s)\n", ours.WaitedMs / 1000,
                ours.PrintWaitedMs / 1000);
    std::printf("  preview (command to window): %8.2f s  %7.1f pages/s\n", ours.PreviewMs / 1000,
                rate(ours.Pages, ours.PreviewMs));
    std::printf("  printed to PDF:              %8.2f s  %7.1f pages/s\n", ours.PrintMs / 1000, rate(ours.Pages, ours.PrintMs));
    std::printf("  plain QPainter to PDF:       %8.2f s  %7.1f pages/s\n", plain.Ms / 1000, rate(plain.Pages, plain.Ms));
    std::printf("  ratio to the plain way: preview %.2f, printing %.2f (target: within 3)\n", ours.PreviewMs / plain.Ms,
                ours.PrintMs / plain.Ms);
    std::printf("  memory above the list's: peak %.1f MB while the preview was drawn, %.1f MB held with it open,\n"
                "  peak %.1f MB while printing (plain: %.1f MB); the preview keeps %.1f kB a page\n",
                ours.PreviewPeakMb, ours.PreviewHeldMb, ours.PrintPeakMb, plain.PeakMb, ours.KeptKb);
}

bool Run(const char* name, season::Program& program, CJanus& janus, gridex::GridEX& grid, const QString& rawSql) {
    const Printed ours = PrintAsAPerson(program, janus, grid);
    if (ours.Pdf.isEmpty() || ours.Pages == 0) {
        std::fprintf(stderr, "print_bench: %s printed nothing (%s)\n", name,
                     program.Seam().Messages.join(u' ').toUtf8().constData());
        return false;
    }
    QString mismatch;
    PlainRun plain;
    malloc_trim(0);
    const double before = season::ResidentMb("VmRSS");
    ResetPeak();
    plain.Ms = bench::TimedMs([&] {
        plain.Pages = bench::PlainPrint(program.Raw(), rawSql, ours.Plain,
                                        QDir(program.Dir()).filePath(QStringLiteral("plain.pdf")), &mismatch);
    });
    plain.PeakMb = season::ResidentMb("VmHWM") - before;
    if (!mismatch.isEmpty()) {
        std::fprintf(stderr, "print_bench: %s: the plain side's texts differ from the list's: %s\n", name,
                     qPrintable(mismatch));
        return false;
    }
    Report(name, ours, plain);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ProgramClock::PinSystemZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const season::Arguments run = season::ReadArguments(argc, argv, 120000);
    const QString& only = run.Only;
    // The contract list of the given rows, its contracts with the demo's four stored items each; the
    // stored-items list of the given rows, on an installation of a quarter as many contracts.
    QTemporaryDir temporary;
    const QDir folder(run.Dir.isEmpty() ? temporary.path() : run.Dir);
    const QString contracts = folder.filePath(QStringLiteral("umowy"));
    const QString items = folder.filePath(QStringLiteral("przedmioty"));
    const bool both = only.isEmpty();
    for (const auto& [dir, count, wanted] : {std::tuple{contracts, run.Rows, both || only == QLatin1String("contracts")},
                                             std::tuple{items, std::max(1, run.Rows / 4), both || only == QLatin1String("items")}}) {
        if (!wanted || QFile::exists(dir + QStringLiteral("/merwast.mdb")))
            continue;
        if (run.Mkdb.isEmpty()) {
            std::fprintf(stderr, "usage: print_bench --mkdb PATH-TO-velmora-mkdb [--rows N] [--dir DIR] [--only LIST]\n");
            return 2;
        }
        MakeInstallation(run.Mkdb, dir, count);
        if (dir == items)
            AddRemarks(dir);
    }
    bool ok = true;
    if (both || only == QLatin1String("contracts")) {
        season::Program program(contracts);
        frmLista& list = season::OpenDepositList();
        list.optWydane[0]->click();   // "Wszystkie"
        // The list's view written for a raw connection, in the list's order.
        QString sql = QString::fromLatin1(bench::RawDepositListSql);
        sql.replace(QStringLiteral(" WHERE MERWASTY.odbior_data IS NULL"), QStringLiteral(" ORDER BY MERWASTY.numer"));
        ok = Run("contract list", program, *list.Janus(), *list.jgLista, sql) && ok;
        program.Close(&list);
    }
    // The first program's run forgotten, as a new start of the program knows nothing of it.
    ForgetProgramRun();
    if (both || only == QLatin1String("items")) {
        season::Program program(items);
        modActions::DoAction(QStringLiteral("przedmioty"));
        frmPrzedmioty* list = modActions::frmPrzedmiotyRef().Get();
        if (!list) {
            std::fprintf(stderr, "print_bench: the stored-items list did not open\n");
            return 1;
        }
        list->cmdSzukaj->click();   // the list opens empty: "Wszystkie" at once
        // "Zawijaj tekst" of the columns dialog on the remark column.
        list->jgLista->Columns().Item(QStringLiteral("uwagi")).SetWordWrap(true);
        // The list's own statement, which needs nothing but the collation.
        ok = Run("stored-items list", program, *list->Janus(), *list->jgLista,
                 dao::jet::Translate(list->jgLista->Recordset()->Name())) &&
             ok;
        program.Close(list);
    }
    ForgetProgramRun();
    return ok ? 0 : 1;
}
