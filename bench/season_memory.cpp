// The resident memory of the program with the deposit list open: as it opens (the contracts not
// released), then showing all contracts with the last one current. Measured first in the run,
// before any plain side has touched the file.
#include "bench/SeasonBench.h"

#include "deposits/frmLista.h"
#include "platform/gridex/GridEX.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <cstdio>

namespace season {

void ListMemory(Program& program) {
    const double started = ResidentMb("VmRSS");
    const double startPeak = ResidentMb("VmHWM");
    frmLista* list = &OpenDepositList();
    QCoreApplication::processEvents();
    const int open = list->jgLista->RowCount();
    const double opened = ResidentMb("VmRSS");

    list->optWydane[0]->click(); // "Wszystkie"
    const int all = list->jgLista->RowCount();
    list->jgLista->SetRow(all);
    list->repaint();
    QCoreApplication::processEvents();
    const double atLast = ResidentMb("VmRSS");
    const double peak = ResidentMb("VmHWM");
    program.Close(list);

    std::printf("memory: started and logged on %.1f MB (peak %.1f MB); list open (%d rows) %.1f MB\n", started,
                startPeak, open, opened);
    // Anonymous memory is the program's own; file pages are the database and libraries mapped.
    std::printf("memory: at the last row %.1f MB anonymous, %.1f MB of files\n", ResidentMb("RssAnon"),
                ResidentMb("RssFile"));
    ReportMemory(QStringLiteral("memory: list of all %1, at the last").arg(all), atLast, peak, 80);
}

} // namespace season
