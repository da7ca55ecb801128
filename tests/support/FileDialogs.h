#pragma once

#include "platform/forms/QtUiSeam.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// The widget `find` finds once it is up (a window shown from the event loop); null after the wait in vain.
template <class Find> auto WaitForShown(Find find, int ms) -> decltype(find()) {
    QElapsedTimer clock;
    clock.start();
    decltype(find()) shown = nullptr;
    while (!(shown = find()) && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return shown;
}

// The real file dialog once it is up (its modal loop running); null after the wait in vain.
inline QFileDialog* WaitForFileDialog(int ms = 10000) {
    return WaitForShown([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, ms);
}

// Waits until the dialog has listed the folder it shows (call it as soon as the dialog is up); false
// after the wait in vain.
inline bool WaitForListing(QFileDialog& dialog, int ms = 3000) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return false;
    const QString folder = model->rootPath();
    bool loaded = false;
    const auto watch = QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&](const QString& path) {
        loaded = loaded || QFileInfo(path) == QFileInfo(folder);
    });
    QElapsedTimer clock;
    clock.start();
    while (!loaded && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(watch);
    QCoreApplication::processEvents();
    return loaded || model->rowCount(model->index(folder)) > 0;
}

// Shows the seam's open or save dialog for the request until it closes.
inline void RunSeamFileDialog(bool save, const forms::FileDialogRequest& request) {
    forms::QtUiSeam seam;
    if (save)
        seam.SaveFileName(request);
    else
        seam.OpenFileName(request);
}

// Shows the seam's open or save dialog for the request and lets `act` do what a person does in it
// once it has listed its folder and has the keyboard; the dialog is closed after.
inline void InSeamFileDialog(bool save, const forms::FileDialogRequest& request,
                             const std::function<void(QFileDialog&)>& act) {
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = WaitForFileDialog();
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        EXPECT_TRUE(WaitForListing(*dialog));
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    RunSeamFileDialog(save, request);
}

// The popup menu once it is up (a right-click's); null after the wait in vain.
inline QMenu* WaitForPopupMenu(int ms = 3000) {
    return WaitForShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, ms);
}

// The view of the dialog on screen: the list or the details.
inline QAbstractItemView* ShownView(QFileDialog& dialog) {
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
        if ((view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView")) &&
            view->isVisible())
            return view;
    return nullptr;
}

// Answers every question Qt's own dialogs ask ("delete it?") with the given button while it lives.
class AnswerQtsQuestions {
public:
    explicit AnswerQtsQuestions(QMessageBox::StandardButton answer) {
        QObject::connect(&timer_, &QTimer::timeout, [answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* button = box->button(answer))
                    button->click();
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

} // namespace testsupport
