#pragma once

#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
#include "grid/modJanus.h"
#include "platform/archive/QZVArchApplication.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XNavigator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

// Shows the loaded main window and lets the event loop run until the navigator has logged on to
// the database or the program ended, at most timeoutMs.
inline void WaitForLogOn(XMDIForm& window, int timeoutMs) {
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!window.XNavi->IsLoggedOn() && !window.Ended() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

// Forgets what a run of the program left program-wide (its main window already gone): the
// connections, the employee and rights, the settings and the stand-ins' factories.
inline void ForgetProgramRun() {
    modJanus::Reset();
    modUprawnienia::Reset();
    MainModule::ResetProgramValues();
    MainModule::ForgetInstallationSettings();
    QZVArch::Application::SetFactory({});
    navigator::WorkspaceFactory::Set({});
    // A program that ended asked the application's loop to end; until a loop of the application has
    // run, every modal window of a later test would close as soon as it opened.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
