#include "frame/ProgramApplication.h"
#include "frame/ProgramClock.h"
#include "platform/forms/ControlHabits.h"
#include "platform/forms/DesignFont.h"
#include "platform/forms/FileModelGuard.h"
#include "platform/forms/FocusMarks.h"
#include "platform/forms/FocusReturn.h"
#include "platform/forms/MessageBoxTitles.h"
#include "platform/forms/PushButtonKeys.h"
#include "platform/forms/TextBoxKeyFilter.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test executable runs headless on the offscreen platform under the Polish locale, with the
// program's fonts, text-box and push-button keys, focus return, last guard over events and time-zone
// setting; what the program and Qt keep in the user's cache and settings folders goes to folders of the
// run's own, so no run reads what an earlier one left (a file dialog's columns, say).
int main(int argc, char** argv) {
    ProgramClock::PinSystemZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    ProgramApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    forms::UseDesignFont();
    forms::TextBoxKeyFilter::Install();
    forms::FocusReturn::Install();
    forms::FileModelGuard::Install();
    forms::PushButtonKeys::Install();
    forms::ControlHabits::Install();
    forms::MessageBoxTitles::Install();
    forms::FocusMarks::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
