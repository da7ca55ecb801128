#pragma once

#include <QPrinter>
#include <QString>

namespace forms {

class ProgressWindow;

// Thrown out of a printout's drawing when "Anuluj" was pressed; the output router catches it.
struct PrintCancelled {};

// A printer that tells each page drawn to a progress window and stops the printout at "Anuluj":
// newPage then throws PrintCancelled, so whatever draws the pages ends there.
class ProgressPrinter : public QPrinter {
public:
    // expectedPages 0: not known.
    ProgressPrinter(ProgressWindow& progress, int expectedPages);

    bool newPage() override;
    // Before the first page: tells how many of the rows have been read and measured; throws
    // PrintCancelled when "Anuluj" was pressed.
    void RowsMeasured(int done, int total);
    // After the last page: tells it; throws PrintCancelled when "Anuluj" was pressed meanwhile.
    void Finish();
    int PagesDone() const { return done_; }

    // "Strony gotowe: 3 z 10".
    static QString StepText(int done, int total);
    // "Wiersze przygotowane: 2000 z 120008".
    static QString RowsText(int done, int total);

private:
    void Tell();

    ProgressWindow& progress_;
    int expected_;
    int done_ = 0;
};

} // namespace forms
