/*
 * Counts the pages drawn and the rows measured, and reports each count to the progress window;
 * when Step returns false it aborts the printer and throws PrintCancelled.
 */
#include "platform/forms/ProgressPrinter.h"

#include "platform/forms/UiSeam.h"

namespace forms {

ProgressPrinter::ProgressPrinter(ProgressWindow& progress, int expectedPages)
    : QPrinter(QPrinter::HighResolution), progress_(progress), expected_(expectedPages) {}

QString ProgressPrinter::StepText(int done, int total) {
    return total > 0 ? QStringLiteral("Strony gotowe: %1 z %2").arg(done).arg(total)
                     : QStringLiteral("Strony gotowe: %1").arg(done);
}

QString ProgressPrinter::RowsText(int done, int total) {
    return QStringLiteral("Wiersze przygotowane: %1 z %2").arg(done).arg(total);
}

void ProgressPrinter::RowsMeasured(int done, int total) {
    if (!progress_.Step(RowsText(done, total), done, total)) {
        abort();
        throw PrintCancelled();
    }
}

void ProgressPrinter::Tell() {
    // With 10 pages expected and 12 drawn, the total shown is 12; with none expected, 0 leaves the
    // total out of the text.
    const int total = expected_ > 0 ? qMax(expected_, done_) : 0;
    if (!progress_.Step(StepText(done_, total), done_, total)) {
        abort();
        throw PrintCancelled();
    }
}

bool ProgressPrinter::newPage() {
    // Counted before the break, so the page just drawn is included; Finish counts the last page,
    // which no newPage follows.
    ++done_;
    Tell();
    return QPrinter::newPage();
}

void ProgressPrinter::Finish() {
    ++done_;
    Tell();
}

} // namespace forms
