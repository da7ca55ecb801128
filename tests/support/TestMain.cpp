#include "frame/ProgramClock.h"
#include "platform/forms/DesignFont.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test executable runs headless on the offscreen platform under the Polish locale, with the
// program's fonts and its time-zone setting.
int main(int argc, char** argv) {
    ProgramClock::PinSystemZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    forms::UseDesignFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
