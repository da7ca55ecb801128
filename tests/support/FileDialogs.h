#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>

namespace testsupport {

// The real file dialog once it is up (its modal loop running); null after the wait in vain.
inline QFileDialog* WaitForFileDialog(int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    QFileDialog* dialog = nullptr;
    while (!(dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return dialog;
}

} // namespace testsupport
