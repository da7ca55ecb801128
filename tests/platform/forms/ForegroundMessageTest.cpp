/*
 * Shows a message box through QtUiSeam once per style row, with the main window already active. A
 * zero-delay timer reads the box from inside its modal loop, records its stays-on-top flag,
 * whether it becomes active, its title and first button text, then clicks that button so MsgBox
 * returns.
 */
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The archiver program's result box (system modal) comes to the front, active, and stays above
// the main window of the program that started it; an ordinary box is not kept on top.
TEST(ForegroundMessage, ASystemModalBoxComesToTheFrontAndStaysOnTop) {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Velmora"));
    mainWindow.show();
    mainWindow.activateWindow();
    // The main window must be active first, so the box has a window to come in front of.
    QTRY_VERIFY(mainWindow.isActiveWindow());
    forms::QtUiSeam seam;
    const struct {
        int style;
        bool onTop;
    } rows[] = {{forms::vbInformation | forms::vbSystemModal, true}, {forms::vbInformation, false}};
    for (const auto& row : rows) {
        // onTop starts opposite to the expected value, so a timer that finds no box fails the
        // check.
        bool onTop = !row.onTop, active = false;
        QString title, button;
        // Runs once MsgBox's modal loop spins, when the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            active = QTest::qWaitFor([box] { return box->isActiveWindow(); });
            title = box->windowTitle();
            button = box->buttons().value(0) ? box->buttons().value(0)->text() : QString();
            // Clicking the first button ends the modal loop, so MsgBox returns vbOK.
            box->buttons().value(0)->click();
        });
        EXPECT_EQ(seam.MsgBox(QStringLiteral("Kopia bazy danych została zapisana w pliku:\n/dane/kopia.mdb"), row.style,
                              QStringLiteral("Skarbol")),
                  forms::vbOK);
        EXPECT_EQ(onTop, row.onTop) << row.style;
        // Activeness is expected only of the system-modal row.
        if (row.onTop) {
            EXPECT_TRUE(active);
        }
        EXPECT_EQ(title, QStringLiteral("Skarbol"));
        EXPECT_EQ(button, QStringLiteral("OK"));
    }
}
