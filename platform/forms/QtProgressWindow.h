#pragma once

#include "platform/forms/UiSeam.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;

namespace forms {

// The progress window of the real seam: shown once the work has taken a moment, so that a short
// printout does not flash it, or at once for work of a great many steps; it keeps the window
// answering and takes "Anuluj" while the work goes on.
class QtProgressWindow : public ProgressWindow {
public:
    // Below this a piece of work shows no window.
    static constexpr qint64 ShowAfterMs = 400;
    explicit QtProgressWindow(const QString& title, qint64 showAfterMs = ShowAfterMs);
    // Whether the window, not shown yet, shows at a step told that long after it was made, with that count.
    static bool ShowsAt(qint64 elapsedMs, int total, qint64 showAfterMs = ShowAfterMs);
    ~QtProgressWindow() override;
    bool Step(const QString& text, int done, int total) override;

private:
    QPointer<QProgressDialog> dialog_;
    QElapsedTimer started_;
    qint64 showAfter_;
    qint64 lastEvents_ = 0;
    bool arrow_ = false;   // the arrow pointer put over an hourglass while shown
};

} // namespace forms
