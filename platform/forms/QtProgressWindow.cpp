#include "platform/forms/QtProgressWindow.h"

#include "platform/forms/TitleBarWidth.h"

#include <QApplication>
#include <QProgressDialog>
#include <limits>

namespace forms {

namespace {
// The window answers at least this often.
constexpr qint64 EventsEveryMs = 50;
// Work counted in this many steps or more (the rows of a long list) never takes only a moment: its
// window shows at once, before the first long step (reading a run of rows) keeps it from showing.
constexpr int LongCount = 10000;
} // namespace

QtProgressWindow::QtProgressWindow(const QString& title, qint64 showAfterMs)
    : dialog_(new QProgressDialog(QString(), QStringLiteral("Anuluj"), 0, 0, QApplication::activeWindow())),
      showAfter_(showAfterMs) {
    dialog_->setObjectName(QStringLiteral("Postep"));
    dialog_->setWindowTitle(title);
    dialog_->setMinimumWidth(TitleBarWidth(*dialog_, title));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // Shown by Step, not by the dialog's own timer.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->reset();
    dialog_->hide();
    started_.start();
}

bool QtProgressWindow::ShowsAt(qint64 elapsedMs, int total, qint64 showAfterMs) {
    return elapsedMs >= showAfterMs || total >= LongCount;
}

QtProgressWindow::~QtProgressWindow() {
    if (arrow_)
        QApplication::restoreOverrideCursor();
    delete dialog_;
}

bool QtProgressWindow::Step(const QString& text, int done, int total) {
    if (!dialog_)
        return true;
    if (total > 0) {
        dialog_->setMaximum(total);
        dialog_->setValue(qMin(done, total));
    } else if (dialog_->maximum() != 0) {
        dialog_->setRange(0, 0);
    }
    dialog_->setLabelText(text);
    const qint64 now = started_.elapsed();
    bool shown = false;
    if (ShowsAt(now, total, showAfter_) && !dialog_->isVisible() && !dialog_->wasCanceled()) {
        dialog_->show();
        shown = true;
        // "Anuluj" is there to be pressed: no hourglass over it.
        if (!arrow_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            arrow_ = true;
        }
    }
    // Just shown, it is drawn before the work goes on.
    if (shown || now - lastEvents_ >= EventsEveryMs) {
        lastEvents_ = now;
        QApplication::processEvents();
    }
    return !dialog_->wasCanceled();
}

} // namespace forms
