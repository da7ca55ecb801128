#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace testsupport {

// Answers the next real modal dialog, once it is open: the step gets it and closes it (a dialog
// the step leaves open is rejected, so that a test never waits on it).
inline void AnswerNextModal(std::function<void(QDialog&)> step, int tries = 200) {
    QTimer::singleShot(10, [step = std::move(step), tries] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0) AnswerNextModal(step, tries - 1);
            return;
        }
        step(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

} // namespace testsupport
